// cargar_bmp - loading a bitmap file, with the one start-up error line
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

/// The window's area in pixels: no piece or sprite can show more of itself than this.
inline constexpr std::int64_t kPixelesVentana = std::int64_t{1400} * 600;

/// Most pixels the background may claim: a picture made for a larger screen still loads.
inline constexpr std::int64_t kPixelesFondo = 4 * kPixelesVentana;

/// Most pixels any other piece or sprite may claim.
inline constexpr std::int64_t kPixelesPieza = kPixelesVentana;

/// Longest side any bitmap may claim.
inline constexpr std::int64_t kLadoMaximo = 8192;

/// The path of a bitmap of the data folder: the name as it is for the working folder (an empty
/// folder), else the folder and the name joined.
std::string en_datos(const std::string& datos, const char* nombre);

/// Loads a BMP file relative to the working directory. A path that is not a regular file, or
/// a header that claims more than pixeles_maximos pixels or a side longer than kLadoMaximo,
/// is refused before a single pixel is read. The file is read once, into memory, up to the most
/// bytes a picture within the caps can need; SDL decodes those very bytes, so a file rewritten
/// meanwhile cannot slip a larger picture past the check.
/// On failure prints "sandbox: cannot load PATH: the reason" on stderr and returns null.
SDL_Surface* cargar_bmp(const char* ruta, std::int64_t pixeles_maximos);
