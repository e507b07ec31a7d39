// escenas_largas - the scenes a long session leaves, built directly from a fixed seed
#pragma once

#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

/// The start-up circles, then `crateres` craters of radius 50 in chains that run from the
/// window down and out to the left, as a long drop session digs them, and `gotas` drops
/// inside them, moving, spread below and around the window. The drops go into `cuerpos`:
/// stepped as bodies, none explodes, and every pass meets the same kind of scene.
void montar_sesion_de_gotas(Obstaculos& l1, Lista<Cuerpo>& cuerpos, int crateres, int gotas);

/// The start-up circles, then `regiones` open regions of radius 800 to 1,600 centred at
/// pointer positions in the window, as drawn with the mouse, and the three start-up bodies.
void montar_regiones_dibujadas(Obstaculos& l1, Lista<Cuerpo>& cuerpos, int regiones);
