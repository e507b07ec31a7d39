// obstaculos - placing a circle: appended to the list and painted into the layer
#include "render/obstaculos.h"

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
