// letras - the font the program writes its help with, white ink on black
#pragma once

#include "tools/bitmaps/dibujo.h"

/// Every printable ASCII character in its cell, laid out as render/letras.h reads them.
Dibujo dibujar_letras();
