// logo - the badge in the bottom-right corner, plain and lit for the pointer's hover
#pragma once

#include "tools/bitmaps/dibujo.h"

/// The badge over its patch of the background; resaltado draws the hover variant.
Dibujo dibujar_logo(const Dibujo& fondo, bool resaltado);
