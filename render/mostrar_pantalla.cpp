// mostrar_pantalla - handing the composed picture to the window, only where it changed
#include "render/mostrar_pantalla.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

// A tile is the unit handed over: wide enough that a row of it is one good copy, small
// enough that a ball moving marks little around it.
constexpr int kAnchoTesela = 140;
constexpr int kAltoTesela = 40;

const Uint32* fila(const SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                         std::ptrdiff_t{y} * s->pitch);
}

// Only a 32-bit picture of the window's own surface, which SDL shows as a single buffer, is
// handed over by parts: with a true double buffer the other page holds an older picture.
bool por_partes(const SDL_Surface* pantalla) {
  return pantalla == SDL_GetVideoSurface() && pantalla->format->BytesPerPixel == 4 &&
         (pantalla->flags & SDL_DOUBLEBUF) == 0;
}

void tomar_todo(const SDL_Surface* pantalla, Mostrado& m) {
  m.pantalla = pantalla;
  m.w = pantalla->w;
  m.h = pantalla->h;
  m.pixeles.resize(std::size_t(m.w) * m.h);
  for (int y = 0; y < m.h; ++y) {
    std::memcpy(&m.pixeles[std::size_t(y) * m.w], fila(pantalla, y), std::size_t(m.w) * 4);
  }
}

// Whether the tile at columns x0..x0+w and rows y0..y1 differs from the kept picture; if it
// does, the kept picture takes it.
bool renovar_tesela(const SDL_Surface* pantalla, Mostrado& m, int x0, int w, int y0, int y1) {
  const std::size_t bytes = std::size_t(w) * 4;
  int y = y0;
  while (y < y1 &&
         std::memcmp(&m.pixeles[std::size_t(y) * m.w + x0], fila(pantalla, y) + x0, bytes) == 0) {
    ++y;
  }
  if (y == y1) {
    return false;
  }
  for (; y < y1; ++y) {
    std::memcpy(&m.pixeles[std::size_t(y) * m.w + x0], fila(pantalla, y) + x0, bytes);
  }
  return true;
}

SDL_Rect rectangulo(int x, int y, int w, int h) {
  return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
}

// The changed tiles of each band, neighbours joined into one rectangle.
std::vector<SDL_Rect> teselas_cambiadas(const SDL_Surface* pantalla, Mostrado& m) {
  std::vector<SDL_Rect> cambios;
  for (int y0 = 0; y0 < m.h; y0 += kAltoTesela) {
    const int y1 = std::min(m.h, y0 + kAltoTesela);
    int inicio = -1;  // the first column of the run of changed tiles, if one is open
    for (int x0 = 0; x0 < m.w; x0 += kAnchoTesela) {
      const int w = std::min(kAnchoTesela, m.w - x0);
      if (renovar_tesela(pantalla, m, x0, w, y0, y1)) {
        inicio = inicio < 0 ? x0 : inicio;
      } else if (inicio >= 0) {
        cambios.push_back(rectangulo(inicio, y0, x0 - inicio, y1 - y0));
        inicio = -1;
      }
    }
    if (inicio >= 0) {
      cambios.push_back(rectangulo(inicio, y0, m.w - inicio, y1 - y0));
    }
  }
  return cambios;
}

}  // namespace

void mostrar_pantalla(SDL_Surface* pantalla, Mostrado& mostrado) {
  // The pixels are read under the lock (the classic library may still be blitting to them),
  // and SDL is handed them once it is released.
  if (!por_partes(pantalla) || SDL_LockSurface(pantalla) != 0) {
    if (pantalla == SDL_GetVideoSurface()) {
      olvidar_mostrado(mostrado);
    }
    SDL_Flip(pantalla);
    return;
  }
  if (mostrado.pantalla != pantalla || mostrado.w != pantalla->w || mostrado.h != pantalla->h) {
    tomar_todo(pantalla, mostrado);
    SDL_UnlockSurface(pantalla);
    SDL_Flip(pantalla);
    return;
  }
  std::vector<SDL_Rect> cambios = teselas_cambiadas(pantalla, mostrado);
  SDL_UnlockSurface(pantalla);
  const bool todo = cambios.size() == std::size_t((mostrado.h + kAltoTesela - 1) / kAltoTesela) &&
                    std::all_of(cambios.begin(), cambios.end(),
                                [&](const SDL_Rect& r) { return r.x == 0 && r.w == mostrado.w; });
  if (todo) {
    SDL_Flip(pantalla);
  } else if (!cambios.empty()) {
    SDL_UpdateRects(pantalla, static_cast<int>(cambios.size()), cambios.data());
  }
}

void olvidar_mostrado(Mostrado& mostrado) {
  mostrado.pantalla = nullptr;
  mostrado.w = 0;
  mostrado.h = 0;
  mostrado.pixeles.clear();
}
