// movimiento - one body's step against the circle that governs it
#pragma once

#include "model/circulo.h"
#include "model/cuerpo.h"
#include "model/lista.h"

/// The circle of l1 that governs the body at its position, or Circulo() when none does.
Circulo buscar_circulo(Lista<Circulo>& l1, const Cuerpo& cuerpo);

/// Advances the body by one time step; true when it lay in the contact band at the start.
bool mover_cuerpo(Lista<Circulo>& l1, Cuerpo& cuerpo);
