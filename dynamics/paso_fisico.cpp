// paso_fisico - one time step of every body, then of every drop
#include "dynamics/paso_fisico.h"

#include "dynamics/impacto.h"
#include "dynamics/movimiento.h"

void paso_fisico(Obstaculos& l1, Lista<Cuerpo>& lc, Lista<Cuerpo>& lp, SDL_Surface* lienzo) {
  // Bodies first: their forces are spent before any drop's blast sets new ones.
  lc.ir_primero();
  while (!lc.fin()) {
    mover_cuerpo(l1, *lc.actual());
    lc.avanzar();
  }

  lp.ir_primero();
  while (!lp.fin()) {
    Cuerpo& d = *lp.actual();
    if (mover_cuerpo(l1, d)) {
      impacto(l1, lc, d, lienzo);
      // The removal leaves the cursor on the next drop, which is stepped without advancing.
      lp.eliminar();
    } else {
      lp.avanzar();
    }
  }
}
