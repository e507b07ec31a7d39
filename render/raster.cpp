// raster - pixels, lines, circle outlines and discs in a locked 32-bit surface
#include "render/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/entero.h"
#include "base/vector.h"

namespace {

// Pixels of a row painted one by one before the row is copied over itself: a disc of radius
// 50 is all such rows, where the copies' calls would cost as much as the pixels.
constexpr std::size_t kPixelesSueltos = 128;

// r * r and i * i in 64 bits: a 32-bit product overflows for radii beyond 46340,
// which a drag far outside the window can produce.
float cuadrado(std::int64_t v) {
  return static_cast<float>(v * v);
}

// Half-length of the chord at offset i, in single precision.
float semicuerda(float r2, std::int64_t i) {
  return raiz(static_cast<float>(double(r2) - double(i * i)));
}

// The part of a surface that the primitives may write. The walk of a disc bounds itself by
// ancho and alto; a row is painted only within the box of columns x_min..x_max and rows
// y_min..y_max, which is the whole window unless a caller narrows it.
struct Recorte {
  Uint8* pixels;
  std::ptrdiff_t pitch;
  std::int64_t ancho;
  std::int64_t alto;
  std::int64_t x_min = 0;
  std::int64_t y_min = 0;
  std::int64_t x_max = ancho - 1;
  std::int64_t y_max = alto - 1;
};

Recorte recorte_de(SDL_Surface* s) {
  return {static_cast<Uint8*>(s->pixels), s->pitch, std::min(kAnchoRecorte, s->w),
          std::min(kAltoRecorte, s->h)};
}

// Pixels x0..x1 of row y, clipped.
void pintar_fila(const Recorte& r, std::int64_t y, std::int64_t x0, std::int64_t x1,
                 Uint32 colour) {
  if (y < r.y_min || y > r.y_max) {
    return;
  }
  x0 = std::max(x0, r.x_min);
  x1 = std::min(x1, r.x_max);
  if (x0 > x1) {
    return;
  }
  // The first pixels one by one, then the row copies itself over, doubling: the sanitizers
  // check every pixel of a loop but a copy once, and a short row is all loop anyway.
  Uint32* p = reinterpret_cast<Uint32*>(r.pixels + y * r.pitch) + x0;
  const std::size_t n = static_cast<std::size_t>(x1 - x0 + 1);
  std::size_t hechos = std::min<std::size_t>(n, kPixelesSueltos);
  std::fill(p, p + hechos, colour);
  while (hechos < n) {
    const std::size_t k = std::min(hechos, n - hechos);
    std::memcpy(p + hechos, p, k * sizeof(Uint32));
    hechos += k;
  }
}

// Offsets i >= 0, from desde to hasta, for which c + i or c - i lies in [0, extension):
// the smallest range holding both.
struct Tramo {
  std::int64_t desde;
  std::int64_t hasta;
};

Tramo a_la_vista(std::int64_t c, std::int64_t extension) {
  Tramo t{INT64_MAX, -1};
  if (c < extension) {  // c + i for i from -c to extension - 1 - c
    t.desde = std::max<std::int64_t>(0, -c);
    t.hasta = extension - 1 - c;
  }
  if (c >= 0) {  // c - i for i from c - extension + 1 to c
    t.desde = std::min(t.desde, std::max<std::int64_t>(0, c - extension + 1));
    t.hasta = std::max(t.hasta, c);
  }
  return t;
}

// A disc is painted row by row, each row spanning the columns of the widest half-column
// that reaches it. Each half-column is sampled at steps shorter than a pixel from the centre
// row to its end, so the disc is exactly its columns' full spans. That holds while every
// half-column is a pixel long or more, for radii up to some 2^24; the widest drag the
// 16-bit pointer allows is about 92,700.
// Column i reaches down to row abajo(i) and up to row arriba(i); both move away from the
// centre row as i falls, so a row is first reached, walking i downward, by its widest
// column. Each half is walked on its own, starting at the first column that reaches the
// window and stopping once the window is passed: a disc far larger than the window costs
// about its visible rows, not its radius.
struct Disco {
  std::int64_t cx, cy, r;
  float r2;
  Uint32 colour;

  std::int64_t abajo(std::int64_t i) const {
    return entero_truncado(cy + double(semicuerda(r2, i)));
  }
  std::int64_t arriba(std::int64_t i) const {
    return entero_truncado(cy - double(semicuerda(r2, i)));
  }
};

// The largest i in [0, r) for which alcanza(i) holds, or -1: alcanza holds from 0 up to
// some i and fails beyond it.
template <typename F>
std::int64_t ultima_que_alcanza(std::int64_t r, F alcanza) {
  if (!alcanza(0)) {
    return -1;
  }
  std::int64_t lo = 0;
  std::int64_t hi = r - 1;
  while (lo < hi) {
    const std::int64_t medio = lo + (hi - lo + 1) / 2;
    if (alcanza(medio)) {
      lo = medio;
    } else {
      hi = medio - 1;
    }
  }
  return lo;
}

// The centre row and the rows below it.
void pintar_mitad_inferior(const Recorte& recorte, const Disco& d) {
  const std::int64_t desde =
      ultima_que_alcanza(d.r, [&](std::int64_t i) { return d.abajo(i) >= 0; });
  // Rows up to `hecho` are done: those of the wider columns lie above the window.
  std::int64_t hecho = desde == d.r - 1 ? d.cy - 1 : d.abajo(desde + 1);
  for (std::int64_t i = desde; i >= 0 && hecho < recorte.alto - 1; --i) {
    const std::int64_t yb = d.abajo(i);
    for (std::int64_t y = std::max<std::int64_t>(hecho + 1, 0); y <= std::min(yb, recorte.alto - 1);
         ++y) {
      pintar_fila(recorte, y, d.cx - i, d.cx + i, d.colour);
    }
    hecho = std::max(hecho, yb);
  }
}

// The rows above the centre row.
void pintar_mitad_superior(const Recorte& recorte, const Disco& d) {
  const std::int64_t desde =
      ultima_que_alcanza(d.r, [&](std::int64_t i) { return d.arriba(i) < recorte.alto; });
  // Rows down to `hecho` are done: those of the wider columns lie below the window.
  std::int64_t hecho = desde == d.r - 1 ? d.cy : d.arriba(desde + 1);
  for (std::int64_t i = desde; i >= 0 && hecho > 0; --i) {
    const std::int64_t yt = d.arriba(i);
    for (std::int64_t y = std::min(hecho - 1, recorte.alto - 1); y >= std::max<std::int64_t>(yt, 0);
         --y) {
      pintar_fila(recorte, y, d.cx - i, d.cx + i, d.colour);
    }
    hecho = std::min(hecho, yt);
  }
}

void pintar_disco(const Recorte& recorte, int cx, int cy, int r, Uint32 colour) {
  if (r <= 0) {
    return;
  }
  const CajaDisco caja = caja_de_disco(cx, cy, r);
  if (caja.x1 < recorte.x_min || caja.x0 > recorte.x_max || caja.y1 < recorte.y_min ||
      caja.y0 > recorte.y_max) {
    return;
  }
  const Disco d{cx, cy, r, cuadrado(r), colour};
  pintar_mitad_inferior(recorte, d);
  pintar_mitad_superior(recorte, d);
}

}  // namespace

void poner_pixel(int x, int y, SDL_Surface* surface, Uint32 colour) {
  if (x < 0 || x >= kAnchoRecorte || y < 0 || y >= kAltoRecorte) {
    return;
  }
  if (x >= surface->w || y >= surface->h) {
    return;
  }
  auto* fila =
      static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  reinterpret_cast<Uint32*>(fila)[x] = colour;
}

void dibujar_linea(int x0, int y0, int x1, int y1, SDL_Surface* surface, Uint32 colour, int n) {
  if (n == 0) {
    // A line of no steps is its start point; 0 / 0 must not reach a pixel.
    poner_pixel(x0, y0, surface, colour);
    return;
  }
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<float>(double(i) / n);
    const int x = entero_truncado(x1 * t + (1 - t) * x0);
    const int y = entero_truncado(y1 * t + (1 - t) * y0);
    poner_pixel(x, y, surface, colour);
  }
}

void dibujar_circunferencia(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour) {
  const Recorte recorte = recorte_de(surface);
  const float r2 = cuadrado(r);
  // 0.71 lies a little above 1/sqrt(2): the two passes overlap around the diagonals.
  // Offsets whose two columns (or rows) both fall outside the clip window are skipped: a
  // drag far outside the window makes a ring of tens of thousands of points otherwise.
  const Tramo columnas = a_la_vista(cx, recorte.ancho);
  for (std::int64_t i = columnas.desde; i <= columnas.hasta && i < 0.71 * r; ++i) {
    const float h = semicuerda(r2, i);
    const int abajo = entero_truncado(cy + double(h));
    const int arriba = entero_truncado(cy - double(h));
    poner_pixel(static_cast<int>(cx + i), abajo, surface, colour);
    poner_pixel(static_cast<int>(cx - i), abajo, surface, colour);
    poner_pixel(static_cast<int>(cx + i), arriba, surface, colour);
    poner_pixel(static_cast<int>(cx - i), arriba, surface, colour);
  }
  const Tramo filas = a_la_vista(cy, recorte.alto);
  for (std::int64_t j = filas.desde; j <= filas.hasta && j < 0.71 * r; ++j) {
    const float h = semicuerda(r2, j);
    const int derecha = entero_truncado(cx + double(h));
    const int izquierda = entero_truncado(cx - double(h));
    poner_pixel(derecha, static_cast<int>(cy + j), surface, colour);
    poner_pixel(izquierda, static_cast<int>(cy + j), surface, colour);
    poner_pixel(derecha, static_cast<int>(cy - j), surface, colour);
    poner_pixel(izquierda, static_cast<int>(cy - j), surface, colour);
  }
}

CajaDisco caja_de_disco(int cx, int cy, int r) {
  return {std::int64_t{cx} - r, std::int64_t{cy} - r - 1, std::int64_t{cx} + r,
          std::int64_t{cy} + r + 1};
}

void dibujar_circulo(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour) {
  const Recorte recorte = recorte_de(surface);
  pintar_disco(recorte, cx, cy, r, colour);
}

void dibujar_circulo_en(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour,
                        const SDL_Rect& caja) {
  Recorte recorte = recorte_de(surface);
  // The walk stays the window's; only the rows it paints are cut down to the box.
  recorte.x_min = std::max<std::int64_t>(recorte.x_min, caja.x);
  recorte.y_min = std::max<std::int64_t>(recorte.y_min, caja.y);
  recorte.x_max = std::min<std::int64_t>(recorte.x_max, std::int64_t{caja.x} + caja.w - 1);
  recorte.y_max = std::min<std::int64_t>(recorte.y_max, std::int64_t{caja.y} + caja.h - 1);
  if (recorte.x_min > recorte.x_max || recorte.y_min > recorte.y_max) {
    return;
  }
  pintar_disco(recorte, cx, cy, r, colour);
}
