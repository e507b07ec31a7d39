// raster - pixels, lines, circle outlines and discs in a locked 32-bit surface
#include "render/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "model/entero.h"
#include "model/vector.h"

namespace {

// r * r and i * i in 64 bits: a 32-bit product overflows for radii beyond 46340,
// which a drag far outside the window can produce.
float cuadrado(std::int64_t v) {
  return static_cast<float>(v * v);
}

// Half-length of the chord at offset i, in single precision.
float semicuerda(float r2, std::int64_t i) {
  return raiz(static_cast<float>(double(r2) - double(i * i)));
}

// The part of a surface that the primitives may write.
struct Recorte {
  Uint8* pixels;
  std::ptrdiff_t pitch;
  std::int64_t ancho;
  std::int64_t alto;
};

Recorte recorte_de(SDL_Surface* s) {
  return {static_cast<Uint8*>(s->pixels), s->pitch, std::min(kAnchoRecorte, s->w),
          std::min(kAltoRecorte, s->h)};
}

// Pixels x0..x1 of row y, clipped.
void pintar_fila(const Recorte& r, std::int64_t y, std::int64_t x0, std::int64_t x1,
                 Uint32 colour) {
  if (y < 0 || y >= r.alto) {
    return;
  }
  x0 = std::max<std::int64_t>(x0, 0);
  x1 = std::min(x1, r.ancho - 1);
  if (x0 > x1) {
    return;
  }
  Uint32* fila = reinterpret_cast<Uint32*>(r.pixels + y * r.pitch);
  std::fill(fila + x0, fila + x1 + 1, colour);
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

void dibujar_circulo(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour) {
  if (r <= 0) {
    return;
  }
  const Recorte recorte = recorte_de(surface);
  // A disc reaches at most one row past its radius either way.
  if (std::int64_t{cx} + r < 0 || std::int64_t{cx} - r >= recorte.ancho ||
      std::int64_t{cy} + r + 1 < 0 || std::int64_t{cy} - r - 1 >= recorte.alto) {
    return;
  }
  const float r2 = cuadrado(r);
  // Each half-column is sampled at steps shorter than a pixel from the centre row to its
  // end, so the disc is exactly its columns' full spans. That holds while every half-column
  // is a pixel long or more, for radii up to some 2^24; the widest drag the 16-bit pointer
  // allows is about 92,700.
  // Column i reaches from row yt(i) to row yb(i); both move toward the centre row as i grows.
  // Walking i downward, each row of the lower half is first reached by its widest column,
  // and likewise for the upper half: that column's offset is the half-width of the row.
  std::int64_t abajo = std::int64_t{cy} - 1;  // last row painted below the centre row
  std::int64_t arriba = cy;                   // last row painted above it
  for (std::int64_t i = r - 1; i >= 0; --i) {
    const float h = semicuerda(r2, i);
    const std::int64_t yb = entero_truncado(cy + double(h));
    const std::int64_t yt = entero_truncado(cy - double(h));
    for (std::int64_t y = abajo + 1; y <= yb; ++y) {
      pintar_fila(recorte, y, cx - i, cx + i, colour);
    }
    for (std::int64_t y = arriba - 1; y >= yt; --y) {
      pintar_fila(recorte, y, cx - i, cx + i, colour);
    }
    abajo = std::max(abajo, yb);
    arriba = std::min(arriba, yt);
  }
}
