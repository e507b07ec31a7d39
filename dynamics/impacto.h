// impacto - a drop's explosion: a crater and a blast
#pragma once

#include <SDL.h>

#include "base/circulo.h"
#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

/// Digs a crater at the drop into l1 and lienzo and replaces the force of every body in range.
void impacto(Obstaculos& l1, Lista<Cuerpo>& lc, const Cuerpo& proyectil, SDL_Surface* lienzo);
