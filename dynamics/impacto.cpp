// impacto - a drop's explosion: a crater and a blast
#include "dynamics/impacto.h"

#include <cstdint>

#include "base/entero.h"
#include "render/obstaculos.h"

namespace {

// Bodies nearer than this many pixels per unit of power are pushed.
constexpr std::int64_t kAlcance = 300;
// The push on a body at distance d is this times the power, over d.
constexpr std::int64_t kFuerza = 5000;
// The law grows without bound towards the point: nearer than this, its push would throw a
// body out of the float range within a few steps, so such a body is pushed as if it stood
// kDistanciaSustituta away. Bodies at playfield coordinates are never this near but on it.
constexpr float kDistanciaMinima = 1e-6f;
constexpr float kDistanciaSustituta = 1.0f;

}  // namespace

void impacto(Obstaculos& l1, Lista<Cuerpo>& lc, const Cuerpo& proyectil, SDL_Surface* lienzo) {
  const Vector c(proyectil.posicion.x, proyectil.posicion.y);
  // The crater sits on whole pixels; the blast is measured from the exact point.
  agregar_obstaculo(l1, entero_truncado(proyectil.posicion.x),
                    entero_truncado(proyectil.posicion.y), proyectil.potencia, false, lienzo,
                    kColorAbierto);

  // In 64 bits the products equal the 32-bit ones for every power that fits them.
  const double alcance = double(kAlcance * proyectil.potencia);
  const double fuerza = double(kFuerza * proyectil.potencia);
  lc.ir_primero();
  while (!lc.fin()) {
    Cuerpo& b = *lc.actual();
    const Vector cp = b.posicion - c;
    if (double(cp.modulo) < alcance) {
      if (cp.modulo >= kDistanciaMinima) {
        const float k = static_cast<float>(fuerza / double(cp.modulo));
        // Replaced, not added: of two blasts in one pass the later one holds.
        b.fuerza = (k * cp) / cp.modulo;
      } else {
        const float k = static_cast<float>(fuerza / double(kDistanciaSustituta));
        // On the point itself there is no direction away from it: push straight up.
        const Vector dir = cp.modulo > 0.0f ? cp : Vector(0.0f, -1.0f);
        b.fuerza = (k * dir) / dir.modulo;
      }
    }
    lc.avanzar();
  }
}
