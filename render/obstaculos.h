// obstaculos - placing a circle: appended to the list and painted into the layer
#pragma once

#include <SDL.h>

#include "model/circulo.h"
#include "model/obstaculos.h"

/// Raw pixel values of the two kinds of circle.
inline constexpr Uint32 kColorSolido = 0xE5E5E5;
inline constexpr Uint32 kColorAbierto = 0x906090;

/// Appends the circle to the list and paints its disc into surface (which must be unlocked).
void agregar_obstaculo(Obstaculos& lista, int x, int y, int r, bool solido, SDL_Surface* surface,
                       Uint32 colour);
