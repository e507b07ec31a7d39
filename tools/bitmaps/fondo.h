// fondo - the playfield's background
#pragma once

#include "tools/bitmaps/dibujo.h"

/// The window-sized slate behind everything.
Dibujo dibujar_fondo();
