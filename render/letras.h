// letras - the bitmap font the build draws, and text written with it on a locked surface
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "render/rejilla_letras.h"

/// The font as ink coverage, 0 (none) to 255 (full), one byte per pixel of the file.
struct Letras {
  std::vector<std::uint8_t> tinta;  ///< kLetrasAncho x kLetrasAlto, row by row; empty if unloaded
};

/// Reads the font file from the data folder (empty: the working folder); false after one error
/// line naming it when it is missing, cannot be decoded or has other sizes than the font's.
bool cargar_letras(Letras& letras, const std::string& datos = {});

/// Width in pixels of a line of text.
int ancho_texto(std::string_view texto);

/// Writes one line of text with its top-left corner at (x, y) on a locked 32-bit surface,
/// blending colour (0x00RRGGBB) by the ink's coverage; clipped to the surface. A character
/// outside the font is drawn as '?'; nothing is drawn with an unloaded font.
void escribir(SDL_Surface* s, const Letras& letras, int x, int y, std::string_view texto,
              Uint32 color);

/// colour blended over a raw 0x00RRGGBB pixel value by alpha, 0 (none) to 255 (all).
Uint32 mezclar_pixel(Uint32 fondo, Uint32 color, int alfa);
