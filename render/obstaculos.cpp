// obstaculos - placing a circle: appended to the list and painted into the layer
#include "render/obstaculos.h"

#include <algorithm>
#include <cstdint>

#include "base/entero.h"
#include "render/raster.h"

// The caller chooses the colour here, while pintar_obstaculos derives it from solido, so a later
// repaint matches only if colour was color_obstaculo(solido).
void agregar_obstaculo(Obstaculos& lista, int x, int y, int r, bool solido, SDL_Surface* surface,
                       Uint32 colour) {
  const Circulo circulo(static_cast<float>(x), static_cast<float>(y), static_cast<float>(r),
                        solido);
  // A circle that could not be listed is not painted: the picture shows what the bodies meet.
  if (!lista.agregar(circulo)) {
    return;
  }
  // The circle stays listed even when the lock fails, so a later repaint from the list can still
  // draw it.
  if (SDL_LockSurface(surface) != 0) {
    return;
  }
  dibujar_circulo(x, y, r, surface, colour);
  SDL_UnlockSurface(surface);
}

void pintar_obstaculos(const Circulo* circulos, std::size_t n, SDL_Surface* surface,
                       const SDL_Rect* caja) {
  // n is tested before locking, so an empty list returns with no lock to release.
  if (n == 0 || SDL_LockSurface(surface) != 0) {
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Circulo& c = circulos[i];
    // Placed from whole numbers, so the floats give them back: a drawn circle lies within the
    // 16-bit pointer's reach and a crater's far centre paints nothing in the window anyway.
    const int x = entero_truncado(c.centro.x);
    const int y = entero_truncado(c.centro.y);
    const int r = entero_truncado(c.radio);
    const Uint32 colour = color_obstaculo(c.solido);
    if (caja == nullptr) {
      dibujar_circulo(x, y, r, surface, colour);
    } else {
      dibujar_circulo_en(x, y, r, surface, colour, *caja);
    }
  }
  SDL_UnlockSurface(surface);
}

namespace {

// The disc's box as painted: from the whole numbers it was placed with.
CajaDisco caja_de(const Circulo& c) {
  return caja_de_disco(entero_truncado(c.centro.x), entero_truncado(c.centro.y),
                       entero_truncado(c.radio));
}

// The disc's x1 and y1 are inclusive, the box's far edges exclusive: a box with x 32 and w 32
// meets a disc starting at 63 but not one starting at 64.
bool se_tocan(const CajaDisco& d, const SDL_Rect& r) {
  return d.x1 >= r.x && d.x0 < std::int64_t{r.x} + r.w && d.y1 >= r.y &&
         d.y0 < std::int64_t{r.y} + r.h;
}

}  // namespace

std::vector<SDL_Rect> cajas_pintadas(const Circulo* circulos, std::size_t n, int w, int h,
                                     int lado) {
  // Rounded up so a partial square at the edge counts: w 100 with lado 32 gives 4 columns, the
  // last 4 pixels wide. lado must be positive.
  const int columnas = (w + lado - 1) / lado;
  const int filas = (h + lado - 1) / lado;
  std::vector<bool> sucia(static_cast<std::size_t>(columnas) * filas, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (circulos[i].radio <= 0) {
      continue;
    }
    const CajaDisco d = caja_de(circulos[i]);
    if (d.x1 < 0 || d.y1 < 0 || d.x0 >= w || d.y0 >= h) {
      continue;
    }
    // Clamping to the layer before dividing keeps the indices inside sucia: x from -5 to 40 with
    // lado 32 marks columns 0 and 1.
    const std::int64_t c0 = std::max<std::int64_t>(d.x0, 0) / lado;
    const std::int64_t c1 = std::min<std::int64_t>(d.x1, w - 1) / lado;
    const std::int64_t f0 = std::max<std::int64_t>(d.y0, 0) / lado;
    const std::int64_t f1 = std::min<std::int64_t>(d.y1, h - 1) / lado;
    for (std::int64_t f = f0; f <= f1; ++f) {
      for (std::int64_t c = c0; c <= c1; ++c) {
        sucia[static_cast<std::size_t>(f * columnas + c)] = true;
      }
    }
  }
  std::vector<SDL_Rect> cajas;
  for (int f = 0; f < filas; ++f) {
    // The loop has no step of its own: the body moves c past one unmarked square or past a whole
    // run.
    for (int c = 0; c < columnas;) {
      if (!sucia[static_cast<std::size_t>(f * columnas + c)]) {
        ++c;
        continue;
      }
      int fin = c;
      while (fin < columnas && sucia[static_cast<std::size_t>(f * columnas + fin)]) {
        ++fin;
      }
      // With w 100 and lado 32, a run over columns 2 and 3 gives x 64 and width min(128, 100) - 64
      // = 36.
      const int x = c * lado;
      const int y = f * lado;
      cajas.push_back(SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                               static_cast<Uint16>(std::min(fin * lado, w) - x),
                               static_cast<Uint16>(std::min(y + lado, h) - y)});
      c = fin;
    }
  }
  return cajas;
}

void repintar_cajas(SDL_Surface* lienzo, SDL_Surface* base, const Circulo* circulos, std::size_t n,
                    const std::vector<SDL_Rect>& cajas) {
  // The blits come before the lock because SDL does not blit to a locked surface. Each takes
  // copies of the box, since SDL writes the clipped rectangle back into the destination one.
  for (const SDL_Rect& caja : cajas) {
    SDL_Rect desde = caja;
    SDL_Rect hasta = caja;
    SDL_BlitSurface(base, &desde, lienzo, &hasta);
  }
  if (cajas.empty() || n == 0 || SDL_LockSurface(lienzo) != 0) {
    return;
  }
  // Circles form the outer loop, so every box receives them in list order and overlaps come out as
  // first painted.
  for (std::size_t i = 0; i < n; ++i) {
    const Circulo& c = circulos[i];
    const CajaDisco d = caja_de(c);
    for (const SDL_Rect& caja : cajas) {
      if (se_tocan(d, caja)) {
        dibujar_circulo_en(entero_truncado(c.centro.x), entero_truncado(c.centro.y),
                           entero_truncado(c.radio), lienzo, color_obstaculo(c.solido), caja);
      }
    }
  }
  SDL_UnlockSurface(lienzo);
}
