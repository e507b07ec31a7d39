// pixeles - reading back what was drawn into a 32-bit surface
#pragma once

#include <SDL.h>

#include <set>
#include <utility>
#include <vector>

/// The raw 32-bit value at (x, y); the surface is locked around the read.
Uint32 leer_pixel(SDL_Surface* s, int x, int y);

/// The bytes of every row, without the padding: what two pictures are compared by.
std::vector<Uint8> pixeles(SDL_Surface* s);

/// Every (x, y) whose raw value is not 0, in the surface's own w by h.
std::set<std::pair<int, int>> pixeles_pintados(SDL_Surface* s);
