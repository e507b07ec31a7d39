// control - steering the selected body
#pragma once

#include <cstdint>

#include "model/cuerpo.h"
#include "model/escena.h"
#include "model/lista.h"

/// The body at index sel of lc, in place; leaves the cursor of lc on it.
Cuerpo* cuerpo_seleccionado(Lista<Cuerpo>& lc, std::int32_t sel);

/// Gravity flip, jump and sideways pushes of the selected body, from the keys held.
void controlar_cuerpo(Escena& escena);
