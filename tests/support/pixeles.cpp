// pixeles - reading back what was drawn into a 32-bit surface
#include "support/pixeles.h"

namespace {

// Reads raw pixels back from a surface: one value, the set of painted coordinates, or the packed
// bytes of the rows. The public functions hold the surface's lock around the access; en counts on
// that and checks no bounds.
Uint32 en(const SDL_Surface* s, int x, int y) {
  // Rows lie pitch bytes apart, possibly more than w * 4, so the row is found in bytes first.
  const auto* fila = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const Uint32*>(fila)[x];
}

}  // namespace

Uint32 leer_pixel(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  const Uint32 v = en(s, x, y);
  SDL_UnlockSurface(s);
  return v;
}

std::set<std::pair<int, int>> pixeles_pintados(SDL_Surface* s) {
  std::set<std::pair<int, int>> pintados;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (en(s, x, y) != 0) {
        pintados.insert({x, y});
      }
    }
  }
  SDL_UnlockSurface(s);
  return pintados;
}

std::vector<Uint8> pixeles(SDL_Surface* s) {
  std::vector<Uint8> v;
  SDL_LockSurface(s);
  const auto* p = static_cast<const Uint8*>(s->pixels);
  const std::size_t fila = static_cast<std::size_t>(s->w) * s->format->BytesPerPixel;
  for (int y = 0; y < s->h; ++y) {
    v.insert(v.end(), p + y * s->pitch, p + y * s->pitch + fila);
  }
  SDL_UnlockSurface(s);
  return v;
}
