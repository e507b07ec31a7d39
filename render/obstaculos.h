// obstaculos - placing a circle: appended to the list and painted into the layer
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "base/circulo.h"
#include "model/obstaculos.h"

/// Raw pixel values of the two kinds of circle.
inline constexpr Uint32 kColorSolido = 0xE5E5E5;
inline constexpr Uint32 kColorAbierto = 0x906090;

/// The raw colour a circle of that kind is painted in.
inline constexpr Uint32 color_obstaculo(bool solido) {
  return solido ? kColorSolido : kColorAbierto;
}

/// Appends the circle to the list and paints its disc into surface (which must be unlocked).
void agregar_obstaculo(Obstaculos& lista, int x, int y, int r, bool solido, SDL_Surface* surface,
                       Uint32 colour);

/// Paints n circles into surface (which must be unlocked) in order, as agregar_obstaculo
/// painted them: at the whole numbers they were placed with, in the colour of their kind.
/// With a box, only the pixels inside it; the circles that miss it cost a test each.
void pintar_obstaculos(const Circulo* circulos, std::size_t n, SDL_Surface* surface,
                       const SDL_Rect* caja = nullptr);

/// The boxes of a layer w by h that these circles painted, merged on a grid of squares of
/// `lado` pixels (each box a run of whole squares along one row of them, clipped to the
/// layer). Circles that paint nothing in the layer give none.
std::vector<SDL_Rect> cajas_pintadas(const Circulo* circulos, std::size_t n, int w, int h,
                                     int lado = 32);

/// Gives each box of the layer back the pixels of base (a plain layer of the same size and
/// format), then paints into it, cut to the box, every one of the n circles that meets it, in
/// order: there the layer is as if these circles were the only ones ever painted.
void repintar_cajas(SDL_Surface* lienzo, SDL_Surface* base, const Circulo* circulos, std::size_t n,
                    const std::vector<SDL_Rect>& cajas);
