// escenas - the scenes the tests and the benchmarks share
#pragma once

#include <string>
#include <vector>

#include "base/circulo.h"
#include "harness/azar.h"
#include "model/cuerpo.h"
#include "model/escena.h"

/// The bodies of lc at start-up, in order, without their sprites.
std::vector<Cuerpo> cuerpos_iniciales();

/// The circles of the start-up playfield, in the order they are placed.
std::vector<Circulo> circulos_iniciales();

/// The start-up scene without video: every value as start-up leaves it, the bodies and the
/// drop template without sprites, the start-up circles in l1 but painted nowhere.
void montar_escena_inicial(Escena& escena);

/// The start-up circles, then n circles in whole pixels anywhere in the window: one in four a
/// solid rock of radius 5 to 34, the others open regions of radius 20 to 139.
std::vector<Circulo> campo_de_regiones_y_rocas(Azar& azar, int n);

/// The start-up circles, then circulos - 2 craters of a drop's radius scattered inside the
/// border of the playfield.
std::vector<Circulo> campo_de_crateres(Azar& azar, int circulos);

/// n bodies of the start-up bodies' make, in turn, each within half a crater's radius of the
/// centre of a crater of the field (one past the start-up circles); the field needs one.
std::vector<Cuerpo> cuerpos_en_crateres(Azar& azar, const std::vector<Circulo>& campo, int n);

/// The start-up circles, then `crateres` craters of a drop's radius in chains of 40, each
/// dug into the last one, that run from the window down and out to the left, as a long
/// drop session leaves them.
std::vector<Circulo> campo_de_sesion_de_gotas(Azar& azar, int crateres);

/// n drops as the program launches them, each within 30 pixels of the centre of a crater of
/// the field (one past the start-up circles) and moving at up to 150 pixels a unit of time.
std::vector<Cuerpo> gotas_en_crateres(Azar& azar, const std::vector<Circulo>& campo, int n);

/// The start-up circles, then n open regions of radius 800 to 1,600 centred where the pointer
/// can press in the window, as drawn with the mouse.
std::vector<Circulo> campo_de_regiones_dibujadas(Azar& azar, int n);

/// The script of a long drop session for sandbox-replay: C armed, then `gotas` drops, one
/// every 3 passes, each towards a point of the window, then 200 passes more; no reset.
std::string guion_de_gotas(Azar& azar, int gotas);

/// The script of a drawing session for sandbox-replay: `regiones` open regions dragged out
/// with the mouse, centred at points of the window, of radius radio_min to radio_max, one
/// every 12 passes (a drag spans a composed picture, which measures its radius).
std::string guion_de_regiones(Azar& azar, int regiones, int radio_min, int radio_max);

// ---- Circles and points for comparing the index with the full scan ------------------

/// A value no playfield holds: not finite, negative, signed zero, tiny or huge.
float valor_raro(Azar& s);

/// Rounded to float; beyond its range, infinity (a conversion from there would be undefined).
float a_float(double v);

/// Whole pixels as the editor and the craters place them, now and then a fraction, a copy
/// of an earlier circle (a tie), a circle off the window or bigger than it, a rare field.
Circulo circulo_al_azar(Azar& s, const std::vector<Circulo>& previos);

/// Points where the choice is close: on rims and at 1.2 or 10 radii (and a few units in the
/// last place either side), on centres, anywhere around the window, far away, not finite.
Vector punto_al_azar(Azar& s, const std::vector<Circulo>& circulos);

/// Circles on a coarse lattice with a few radii, and points on whole pixels: many points
/// lie at exactly the same ratio from two circles, so the older must win.
Circulo circulo_en_red(Azar& s);
Vector punto_en_red(Azar& s);

/// What a long session leaves anywhere in the float range: chains of craters dug into one
/// another far below and beside the window, circles drawn from the pointer's whole 16-bit
/// range and regions of radius 800 to 1,600 over the window, large circles on a lattice
/// (ties between them), copies of earlier circles, now and then a rare field.
Circulo circulo_de_sesion(Azar& s, const std::vector<Circulo>& previos);

/// Points around a long session's circles, and far below the window.
Vector punto_de_sesion(Azar& s, const std::vector<Circulo>& circulos);
