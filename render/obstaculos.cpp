// obstaculos - placing a circle: appended to the list and painted into the layer
#include "render/obstaculos.h"

#include "model/entero.h"
#include "render/raster.h"

void agregar_obstaculo(Obstaculos& lista, int x, int y, int r, bool solido, SDL_Surface* surface,
                       Uint32 colour) {
  const Circulo circulo(static_cast<float>(x), static_cast<float>(y), static_cast<float>(r),
                        solido);
  // A circle that could not be listed is not painted: the picture shows what the bodies meet.
  if (!lista.agregar(circulo)) {
    return;
  }
  if (SDL_LockSurface(surface) != 0) {
    return;
  }
  dibujar_circulo(x, y, r, surface, colour);
  SDL_UnlockSurface(surface);
}

void pintar_obstaculos(const Circulo* circulos, std::size_t n, SDL_Surface* surface,
                       const SDL_Rect* caja) {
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
