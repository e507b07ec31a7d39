// control - steering the selected body
#include "dynamics/control.h"

Cuerpo* cuerpo_seleccionado(Lista<Cuerpo>& lc, std::int32_t sel) {
  lc.ir_primero();
  for (std::int32_t i = 0; i < sel; ++i) {
    lc.avanzar();
  }
  return lc.actual();
}

void controlar_cuerpo(Escena& escena) {
  Cuerpo& b = *cuerpo_seleccionado(escena.lc, escena.sel);

  if (escena.tecla_g && escena.g_libre) {
    // A body without gravity falls down when flipped.
    b.gravedad = b.gravedad.y > 0 ? Vector(0.0f, -9.8f) : Vector(0.0f, 9.8f);
  }

  // One jump per press, and only from a rim that carries the body's weight.
  if (b.apoyado && escena.tecla_arriba && escena.arriba_libre) {
    escena.arriba_libre = false;
    b.fuerza = b.fuerza - escena.S;
  }

  if (escena.tecla_izquierda) {
    b.fuerza = b.fuerza - escena.D;
  }
  if (escena.tecla_derecha) {
    b.fuerza = b.fuerza + escena.D;
  }
}
