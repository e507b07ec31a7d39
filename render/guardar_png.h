// guardar_png - a surface written to a PNG file through libpng
#pragma once

#include <SDL.h>

#include <string>

/// Writes the surface's pixels, as 8-bit RGB, to a PNG file at ruta. With nuevo the file must
/// not exist yet (a screenshot never overwrites one). False with the reason on any failure,
/// and no partial file is left behind.
bool guardar_png(SDL_Surface* superficie, const std::string& ruta, bool nuevo, std::string& error);
