// archivo_bmp - writing a picture as a 32-bit BMP file, and the folders the files go in
#pragma once

#include <string>

#include "tools/bitmaps/dibujo.h"

/// Creates the folder unless it exists; false after one error line on stderr.
bool crear_carpeta(const std::string& ruta);

/// Writes the picture as a 32-bit BMP in the screen's layout; false after one error line.
bool guardar(const Dibujo& d, const std::string& ruta);
