// volcado - the exact state of a scene in text, every float in hexadecimal
#pragma once

#include <ostream>
#include <string>

#include "bucle/bucle.h"
#include "model/escena.h"

/// A float in C's %a notation of its value widened to double: exact, and the same text on
/// every build, so that two states compare bit for bit.
std::string flotante_exacto(float v);

/// Writes frame, sel, then one line per body, drop and circle, in list order.
/// Walks the lists with their cursors, which it leaves past the end.
void volcar_estado(std::ostream& salida, const Bucle& bucle, Escena& escena);
