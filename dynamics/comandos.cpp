// comandos - launching a drop and duplicating the selected body
#include "dynamics/comandos.h"

#include "dynamics/control.h"

namespace {

// A drop starts this many pixels from the shooter along each axis, on the pointer's side.
constexpr float kSalida = 3.0f;
// The launch speed is the pointer's offset over this.
constexpr float kDivisorVelocidad = 5.0f;

}  // namespace

void lanzar_bola(Escena& escena) {
  const Cuerpo& b = *cuerpo_seleccionado(escena.lc, escena.sel);
  Cuerpo& bola = escena.bola;
  bola.posicion = b.posicion;
  escena.v_aux = Vector(static_cast<float>(double(escena.mx) - double(bola.posicion.x)),
                        static_cast<float>(double(escena.my) - double(bola.posicion.y)));
  // An offset of 0 counts as not positive: the drop leaves to the left or upward.
  if (escena.v_aux.x > 0) {
    bola.posicion = bola.posicion + Vector(kSalida, 0.0f);
  } else {
    bola.posicion = bola.posicion + Vector(-kSalida, 0.0f);
  }
  if (escena.v_aux.y > 0) {
    bola.posicion = bola.posicion + Vector(0.0f, kSalida);
  } else {
    bola.posicion = bola.posicion + Vector(0.0f, -kSalida);
  }
  bola.velocidad = escena.v_aux / kDivisorVelocidad;
  bola.actualizar_rect();
  // Every walk of lp ends on its sentinel, so this appends at the back.
  escena.lp.insertar_antes(bola);
}

void duplicar_cuerpo(Escena& escena) {
  // The cursor of lc stays on the selected body, so the copy lands right after it.
  const Cuerpo& b = *cuerpo_seleccionado(escena.lc, escena.sel);
  escena.crp_aux = b;
  escena.crp_aux.velocidad = escena.crp_aux.velocidad * -1.0f;
  escena.lc.insertar_despues(escena.crp_aux);
}
