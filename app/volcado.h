// volcado - the exact state of a scene in text, every float in hexadecimal
#pragma once

#include <ostream>

#include "app/bucle.h"
#include "model/escena.h"

/// Writes frame, sel, then one line per body, drop and circle, in list order.
/// Walks the lists with their cursors, which it leaves past the end.
void volcar_estado(std::ostream& salida, const Bucle& bucle, Escena& escena);
