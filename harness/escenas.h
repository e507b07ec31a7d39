// escenas - the scenes the tests and the benchmarks share
#pragma once

#include <vector>

#include "harness/azar.h"
#include "model/circulo.h"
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
