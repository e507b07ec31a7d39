// disco_literal - the disc as its rule states it, point by point: the reference for the fast one
#pragma once

#include <SDL.h>

/// Four boundary points and four sampled half-columns for every column offset below r.
void dibujar_circulo_literal(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour);
