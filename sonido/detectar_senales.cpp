// detectar_senales - the sounds of a pass, told from the scene before and after it
#include "sonido/detectar_senales.h"

#include <algorithm>

namespace {

float fraccion(float valor, float pleno) {
  return std::clamp(valor / pleno, 0.0f, 1.0f);
}

// The blasts of the pass: a drop that meets a rim leaves the list of drops and adds its
// crater, radius its power, at the back of the circles. Only the last `n` circles are read,
// newest first, and the cursor is left on the newest, as the pass leaves it after a blast.
int estallidos(Escena& escena, std::int32_t n, Senal* out, int cabida) {
  int hechas = 0;
  escena.l1.ir_ultimo();
  for (std::int32_t i = 0; i < n && hechas < cabida && !escena.l1.fin(); ++i) {
    const Circulo* c = escena.l1.actual();
    if (!c->solido) {
      out[hechas++] = Senal{TipoSenal::estallido, fraccion(c->radio, kPotenciaPlena)};
    }
    escena.l1.retroceder();
  }
  escena.l1.ir_ultimo();
  return hechas;
}

}  // namespace

void Detector::antes(Escena& escena) {
  cuerpos_.clear();
  for (escena.lc.ir_primero(); !escena.lc.fin(); escena.lc.avanzar()) {
    const Cuerpo& b = *escena.lc.actual();
    cuerpos_.push_back(Estado{b.velocidad, b.contacto});
  }
  gotas_ = escena.lp.cantidad();
  circulos_ = escena.l1.cantidad();
  vaciados_ = escena.l1.vaciados();
  visto_ = true;
}

int Detector::despues(Escena& escena, Senal* out, int cabida) {
  if (!visto_ || cabida <= 0) {
    return 0;
  }
  visto_ = false;
  if (escena.l1.vaciados() != vaciados_ || escena.l1.cantidad() < circulos_) {
    // The scene was made again: nothing it did is a sound.
    return 0;
  }
  int hechas = 0;
  // Drops gone with as many circles added: their craters are the newest circles. (A circle
  // the user drew in the same pass came before them.)
  const std::int32_t idas =
      std::min(gotas_ - escena.lp.cantidad(), escena.l1.cantidad() - circulos_);
  if (idas > 0) {
    hechas += estallidos(escena, idas, out, cabida);
  }
  if (escena.lc.cantidad() != static_cast<std::int32_t>(cuerpos_.size())) {
    return hechas;
  }
  std::size_t i = 0;
  for (escena.lc.ir_primero(); !escena.lc.fin(); escena.lc.avanzar(), ++i) {
    const Cuerpo& b = *escena.lc.actual();
    const Estado& a = cuerpos_[i];
    // A rim met in this pass, not one the body already touched: resting and sliding are
    // silent.
    if (!b.contacto || a.contacto || hechas >= cabida) {
      continue;
    }
    const float cambio = (b.velocidad - a.velocidad).modulo;
    const float umbral = b.apoyado ? kCambioAterrizaje : kCambioGolpe;
    if (cambio >= umbral) {
      out[hechas++] = Senal{b.apoyado ? TipoSenal::aterrizaje : TipoSenal::golpe,
                            fraccion(cambio, kCambioPleno)};
    }
  }
  return hechas;
}
