// cargar_bmp - loading a bitmap file, with the one start-up error line
#pragma once

#include <SDL.h>

/// Loads a BMP file relative to the working directory.
/// On failure prints "sandbox: cannot load PATH: SDL's error" on stderr and returns null.
SDL_Surface* cargar_bmp(const char* ruta);
