// dibujar_bitmaps - every bitmap the program reads, drawn into a folder
#pragma once

#include <string>

/// Writes the four sprites into salida and the eleven playfield pieces and the font into
/// salida/Fondo, the same bytes every time; false (with a message on standard error) when a
/// folder or a file cannot be written.
bool dibujar_bitmaps(const std::string& salida);
