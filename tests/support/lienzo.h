// lienzo - an off-screen obstacle layer of the window's size for the tests
#pragma once

#include <SDL.h>

#include "bucle/pasada.h"

/// A 32-bit software surface of the window's size, released with the fixture.
struct Lienzo {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, kAnchoVentana, kAltoVentana, 32, 0xFF0000,
                                        0x00FF00, 0x0000FF, 0);

  Lienzo() = default;
  Lienzo(const Lienzo&) = delete;
  Lienzo& operator=(const Lienzo&) = delete;
  ~Lienzo() { SDL_FreeSurface(s); }

  /// The raw pixel value at (x, y).
  Uint32 pixel(int x, int y) const {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  }
};
