// marco - the brushed-steel border: four edge pieces and four riveted corners
#pragma once

#include "tools/bitmaps/dibujo.h"

enum class Lado { norte, sur, este, oeste };

/// The top or bottom edge piece.
Dibujo dibujar_borde_horizontal(const Ruido& cepillado, Lado lado);

/// The left or right edge piece.
Dibujo dibujar_borde_vertical(const Ruido& cepillado, Lado lado);

/// A corner square; x0 and y0 place it in the window, so the streaks carry on from the edges.
Dibujo dibujar_esquina(const Ruido& cepillado, Lado vertical, Lado horizontal, int x0, int y0);
