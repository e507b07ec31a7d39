// movimiento - one body's step against the circle that governs it
#include "dynamics/movimiento.h"

namespace {

// The time step, in the simulation's own unit.
constexpr float kT = 0.04f;
// Half-width of the contact band at a rim, pixels.
constexpr double kBanda = 2.0;
// The tangential force must exceed the friction limit by this much to drive a body.
constexpr double kMargenFriccion = 1.0;

/// True when the wall lies on the side of d that the circle's kind presses against.
bool hacia_la_pared(const Circulo& cir, float d) {
  return cir.solido ? d < 0 : d > 0;
}

/// Takes v_freno off the speed, or stops the body when it is not faster than that.
void frenar(Cuerpo& cuerpo) {
  Vector& v = cuerpo.velocidad;
  if (v.modulo > cuerpo.v_freno) {
    // The scalar scales the vector before the division by the length, as the rounding demands.
    v = v - (cuerpo.v_freno * v) / v.modulo;
  } else {
    v = Vector(0.0f, 0.0f);
  }
}

/// Contact is judged on the start-of-step offset cp from the centre, in double.
bool en_banda(const Circulo& cir, const Vector& cp) {
  return cir.solido ? double(cir.radio) >= double(cp.modulo) - kBanda
                    : double(cir.radio) <= double(cp.modulo) + kBanda;
}

/// Bounce and speed loss, only when the body moves into the wall.
void rebotar(Cuerpo& cuerpo, const Circulo& cir, const Vector& cp) {
  const float vc = cuerpo.velocidad.producto_punto(cp);
  if (hacia_la_pared(cir, vc)) {
    const float k = static_cast<float>(double(vc) / double(cp.producto_punto(cp)));
    const Vector vy = cp * k;
    const float uno_mas_e = static_cast<float>(1.0 + double(cuerpo.elasticidad));
    cuerpo.velocidad = cuerpo.velocidad - vy * uno_mas_e;
    frenar(cuerpo);
  }
}

/// The force left once the wall takes up the normal force and friction holds the rest, when
/// F presses into the wall; F itself otherwise.
Vector apoyar(Cuerpo& cuerpo, const Circulo& cir, const Vector& cp, Vector F) {
  const float fc = F.producto_punto(cp);
  if (!hacia_la_pared(cir, fc)) {
    return F;
  }
  const float k2 = static_cast<float>(double(fc) / double(cp.producto_punto(cp)));
  const Vector Fn = cp * k2;
  const Vector Ft = F - Fn;
  // The friction limit is the cached length that Fn scaled by -friccion carries.
  const float f = (Fn * -cuerpo.friccion).modulo;
  F = Ft;
  if (double(F.modulo) > double(f) + kMargenFriccion) {
    const Vector Fr = (F / F.modulo) * -f;
    F = F + Fr;
  } else {
    F = Vector(0.0f, 0.0f);
  }
  frenar(cuerpo);
  return F;
}

/// Semi-implicit: the velocity first, then the position with the new velocity.
void integrar(Cuerpo& cuerpo, const Vector& F) {
  cuerpo.aceleracion = F / cuerpo.masa;
  cuerpo.fuerza = Vector(0.0f, 0.0f);
  cuerpo.velocidad = cuerpo.velocidad + cuerpo.aceleracion * kT;
  const float h = static_cast<float>(double(kT) * double(kT) * 0.5);
  cuerpo.posicion = (cuerpo.posicion + cuerpo.velocidad * kT) + cuerpo.aceleracion * h;
  cuerpo.actualizar_centro();
}

/// Back onto the rim of the same circle; no new search unless pushed out of rock, and back
/// to pos, stopped, when the circle found there forbids the new place.
void volver_al_borde(Obstaculos& l1, Cuerpo& cuerpo, const Circulo& cir, const Vector& pos) {
  Vector cp = cuerpo.posicion - cir.centro;
  if (!cir.solido) {
    if (cp.modulo > cir.radio) {
      cuerpo.posicion = cir.centro + (cp / cp.modulo) * cir.radio;
    }
    return;
  }
  if (!(cp.modulo < cir.radio)) {
    return;
  }
  if (cp.modulo > 0.0f) {
    cuerpo.posicion = cir.centro + (cp / cp.modulo) * cir.radio;
  } else {
    // On the centre there is no outward direction: leave straight up, towards the top.
    cuerpo.posicion = cir.centro + Vector(0.0f, -cir.radio);
  }
  const Circulo cir2 = buscar_circulo(l1, cuerpo);
  if (cir2 != cir) {
    cp = cuerpo.posicion - cir2.centro;
    const bool prohibido = cir2.solido ? cp.modulo < cir2.radio : cp.modulo > cir2.radio;
    if (prohibido) {
      cuerpo.posicion = pos;
      cuerpo.velocidad = Vector(0.0f, 0.0f);
    }
  }
}

}  // namespace

Circulo buscar_circulo(Obstaculos& l1, const Cuerpo& cuerpo) {
  return l1.buscar(cuerpo.posicion);
}

Circulo buscar_circulo_lineal(Lista<Circulo>& l1, const Cuerpo& cuerpo) {
  return buscar_recorriendo(l1, cuerpo.posicion);
}

bool mover_cuerpo(Obstaculos& l1, Cuerpo& cuerpo) {
  const Circulo cir = l1.buscar(cuerpo.posicion, cuerpo.pista);
  // Field by field, as the search copies the circle it hands back: the sanitizers turn a
  // whole-struct copy into a checked call.
  const Vector pos(cuerpo.posicion.x, cuerpo.posicion.y, cuerpo.posicion.modulo);
  const Vector cp = cuerpo.posicion - cir.centro;
  const Vector W = cuerpo.masa * cuerpo.gravedad;
  Vector F = cuerpo.fuerza + W;

  const bool hit = en_banda(cir, cp);
  // A zero length (cp at the centre, or so small that cp . cp underflows) gives no wall
  // direction: the divisions by cp . cp would make infinities and NaN.
  if (hit && cp.modulo > 0.0f) {
    rebotar(cuerpo, cir, cp);
    F = apoyar(cuerpo, cir, cp, F);
  }
  integrar(cuerpo, F);

  // Supported when in contact and the weight presses into the wall at the start offset.
  cuerpo.contacto = hit;
  cuerpo.apoyado = hit && hacia_la_pared(cir, W.producto_punto(cp));

  volver_al_borde(l1, cuerpo, cir, pos);
  return hit;
}
