// comandos - launching a drop and duplicating the selected body
#pragma once

#include "model/escena.h"

/// Appends a copy of bola to lp, leaving the selected body towards the pointer.
void lanzar_bola(Escena& escena);

/// Inserts a copy of the selected body, velocity reversed, right after it in lc.
void duplicar_cuerpo(Escena& escena);
