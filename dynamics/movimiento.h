// movimiento - one body's step against the circle that governs it
#pragma once

#include "base/circulo.h"
#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

/// The circle of l1 that governs the body at its position, or Circulo() when none does.
/// Found through the index; the same circle that buscar_circulo_lineal finds.
Circulo buscar_circulo(Obstaculos& l1, const Cuerpo& cuerpo);

/// The same search by a scan of the whole list, oldest circle first.
Circulo buscar_circulo_lineal(Lista<Circulo>& l1, const Cuerpo& cuerpo);

/// Advances the body by one time step; true when it lay in the contact band at the start.
bool mover_cuerpo(Obstaculos& l1, Cuerpo& cuerpo);
