// paso_fisico - one time step of every body, then of every drop
#pragma once

#include <SDL.h>

#include "base/circulo.h"
#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

/// Steps the bodies of lc, then the drops of lp; a drop in contact explodes and is removed.
void paso_fisico(Obstaculos& l1, Lista<Cuerpo>& lc, Lista<Cuerpo>& lp, SDL_Surface* lienzo);
