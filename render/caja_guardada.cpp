// caja_guardada - a box painted over the picture, kept and put back where nothing under it
// changed
#include "render/caja_guardada.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

Uint32* fila(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch);
}

SDL_Rect recortar(const SDL_Rect& r, const SDL_Surface* s) {
  const int x0 = std::max(0, int{r.x});
  const int y0 = std::max(0, int{r.y});
  const int x1 = std::min(s->w, r.x + int{r.w});
  const int y1 = std::min(s->h, r.y + int{r.h});
  if (x1 <= x0 || y1 <= y0) {
    return SDL_Rect{0, 0, 0, 0};
  }
  return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0),
                  static_cast<Uint16>(y1 - y0)};
}

bool misma_zona(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Rows y0 to y1 of the surface, with its pixels: what a painter paints a strip on.
SDL_Surface* franja(SDL_Surface* s, int y0, int y1) {
  const SDL_PixelFormat* f = s->format;
  return SDL_CreateRGBSurfaceFrom(fila(s, y0), s->w, y1 - y0, 32, s->pitch, f->Rmask, f->Gmask,
                                  f->Bmask, f->Amask);
}

// Rows y0 to y1 of the box painted afresh, and kept with what lay under them. False when no
// strip can be made; nothing is painted then.
bool pintar_filas(SDL_Surface* s, CajaGuardada& caja, int y0, int y1, const PintorCaja& pintar) {
  SDL_Surface* f = franja(s, y0, y1);
  if (f == nullptr) {
    return false;
  }
  const SDL_Rect& z = caja.zona;
  const std::size_t bytes = std::size_t(z.w) * 4;
  for (int y = y0; y < y1; ++y) {
    std::memcpy(&caja.debajo[std::size_t(y - z.y) * z.w], fila(s, y) + z.x, bytes);
  }
  pintar(f, y0);
  SDL_FreeSurface(f);
  for (int y = y0; y < y1; ++y) {
    std::memcpy(&caja.encima[std::size_t(y - z.y) * z.w], fila(s, y) + z.x, bytes);
  }
  return true;
}

void olvidar(CajaGuardada& caja) {
  caja.clave.clear();
  caja.superficie = nullptr;
  caja.zona = SDL_Rect{0, 0, 0, 0};
}

}  // namespace

void pintar_guardada(SDL_Surface* s, CajaGuardada& caja, const SDL_Rect& zona,
                     const std::string& clave, const PintorCaja& pintar) {
  const SDL_Rect z = recortar(zona, s);
  if (z.w == 0 || z.h == 0) {
    // Nothing of it shows here (a stand-in nobody sees): what is kept stays for the screen.
    pintar(s, 0);
    return;
  }
  const bool nueva = caja.superficie != s || !misma_zona(caja.zona, z) || caja.clave != clave;
  if (nueva) {
    caja.clave = clave;
    caja.superficie = s;
    caja.zona = z;
    caja.debajo.resize(std::size_t(z.w) * z.h);
    caja.encima.resize(caja.debajo.size());
  }
  const std::size_t bytes = std::size_t(z.w) * 4;
  int y = z.y;
  const int fin = z.y + z.h;
  while (y < fin) {
    // A run of rows whose pixels under the box are not the kept ones.
    int y1 = y;
    while (y1 < fin &&
           (nueva || std::memcmp(fila(s, y1) + z.x, &caja.debajo[std::size_t(y1 - z.y) * z.w],
                                 bytes) != 0)) {
      ++y1;
    }
    if (y1 > y && !pintar_filas(s, caja, y, y1, pintar)) {
      // Without a strip the rows cannot be painted alone: the whole box on the surface.
      olvidar(caja);
      pintar(s, 0);
      return;
    }
    for (y = y1; y < fin && std::memcmp(fila(s, y) + z.x, &caja.debajo[std::size_t(y - z.y) * z.w],
                                        bytes) == 0;
         ++y) {
      std::memcpy(fila(s, y) + z.x, &caja.encima[std::size_t(y - z.y) * z.w], bytes);
    }
  }
}
