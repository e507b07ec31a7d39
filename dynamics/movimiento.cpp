// movimiento - one body's step against the circle that governs it
#include "dynamics/movimiento.h"

#include <cstdint>
#include <vector>

namespace {

// The time step, in the simulation's own unit.
constexpr float kT = 0.04f;
// Half-width of the contact band at a rim, pixels.
constexpr double kBanda = 2.0;
// The tangential force must exceed the friction limit by this much to drive a body.
constexpr double kMargenFriccion = 1.0;
// Starting best ratio of the search: open regions ten radii away or more never govern.
constexpr float kMejorInicial = 10.0f;
// Best ratio once a solid disc contains the body: only a nearby later circle takes over.
constexpr float kMejorSolido = 1.2f;
// A solid disc governs a body inside it, rim included.
constexpr double kLimiteSolido = 1.0;

// The grid lists open regions out to the reach that a containing solid disc leaves them.
static_assert(kMejorSolido == kAlcanceAbierto);

/// The distance from p to the circle's centre over its radius: the freshly computed length
/// of the offset, in double, stored as float. Radius 0 gives infinity or NaN, and both fail
/// every test of the search.
float razon(const Vector& p, const Circulo& cir) {
  const Vector d = p - cir.centro;
  return static_cast<float>(double(d.modulo) / double(cir.radio));
}

/// A solid disc contains the point, rim included.
bool contiene(float razon) {
  return double(razon) <= kLimiteSolido;
}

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

}  // namespace

Circulo buscar_circulo_lineal(Lista<Circulo>& l1, const Cuerpo& cuerpo) {
  float mejor = kMejorInicial;
  Circulo ret;
  Circulo cir;
  l1.ir_primero();
  while (l1.obtener(cir)) {
    const float r = razon(cuerpo.posicion, cir);
    if (cir.solido) {
      // A containing solid disc overrides everything before it, whatever the best so far.
      if (contiene(r)) {
        ret = cir;
        mejor = kMejorSolido;
      }
    } else if (r < mejor) {
      ret = cir;
      mejor = r;
    }
    l1.avanzar();
  }
  return ret;
}

// The scan above keeps the last containing solid disc k, and after it the open region with
// the smallest ratio below 1.2, the older on a tie; with no such k, the smallest ratio
// below 10. The grid lists every solid disc that can contain a point of the cell and every
// open region that can come within 1.2 radii, so the same choice is made among them alone,
// except when no k exists and nothing comes within 1.2: then the list is scanned.
Circulo buscar_circulo(Obstaculos& l1, const Cuerpo& cuerpo) {
  const Vector& p = cuerpo.posicion;
  const Obstaculos::Celda* celda = l1.celda(p);
  if (celda == nullptr) {
    return buscar_circulo_lineal(l1.lista(), cuerpo);
  }
  const std::vector<std::uint32_t>& en_todas = l1.en_todas();

  // The newest containing solid disc, from the cell and from the circles of every cell.
  std::int64_t k = -1;
  for (auto i = celda->solidos.rbegin(); i != celda->solidos.rend(); ++i) {
    if (contiene(razon(p, l1.circulo(*i)))) {
      k = *i;
      break;
    }
  }
  for (auto i = en_todas.rbegin(); i != en_todas.rend() && std::int64_t{*i} > k; ++i) {
    const Circulo& c = l1.circulo(*i);
    if (c.solido && contiene(razon(p, c))) {
      k = *i;
    }
  }

  // The open regions after k, nearest bound first: a bound above the best ratio found
  // rules out its circle and every one after it.
  float mejor = kMejorSolido;
  std::int64_t ret = -1;
  const auto probar = [&](std::uint32_t i) {
    const float r = razon(p, l1.circulo(i));
    if (r < mejor || (r == mejor && ret >= 0 && i < ret)) {
      mejor = r;
      ret = i;
    }
  };
  for (const Obstaculos::Candidato& c : celda->abiertos) {
    if (c.cota > mejor) {
      break;
    }
    if (std::int64_t{c.indice} > k && l1.puede_bajar_de(p, c.indice, mejor)) {
      probar(c.indice);
    }
  }
  for (const std::uint32_t i : en_todas) {
    if (std::int64_t{i} > k && !l1.circulo(i).solido) {
      probar(i);
    }
  }

  // The scan leaves the cursor past the end; so does this search.
  l1.ir_ultimo();
  l1.avanzar();
  if (ret >= 0) {
    return l1.circulo(static_cast<std::uint32_t>(ret));
  }
  if (k >= 0) {
    return l1.circulo(static_cast<std::uint32_t>(k));
  }
  return buscar_circulo_lineal(l1.lista(), cuerpo);
}

bool mover_cuerpo(Obstaculos& l1, Cuerpo& cuerpo) {
  const Circulo cir = buscar_circulo(l1, cuerpo);
  const Vector pos = cuerpo.posicion;
  Vector cp = cuerpo.posicion - cir.centro;
  const Vector g = cuerpo.gravedad;
  const Vector W = cuerpo.masa * g;
  Vector F = cuerpo.fuerza + W;
  bool hit = false;

  // A zero length (cp at the centre, or so small that cp . cp underflows) gives no wall
  // direction: the divisions by cp . cp below would make infinities and NaN.
  const bool con_direccion = cp.modulo > 0.0f;

  // Contact is judged on the start-of-step position, in double.
  const bool en_banda = cir.solido ? double(cir.radio) >= double(cp.modulo) - kBanda
                                   : double(cir.radio) <= double(cp.modulo) + kBanda;
  if (en_banda) {
    hit = true;

    // Bounce and speed loss, only when the body moves into the wall.
    const float vc = cuerpo.velocidad.producto_punto(cp);
    if (con_direccion && hacia_la_pared(cir, vc)) {
      const float k = static_cast<float>(double(vc) / double(cp.producto_punto(cp)));
      const Vector vy = cp * k;
      const float uno_mas_e = static_cast<float>(1.0 + double(cuerpo.elasticidad));
      cuerpo.velocidad = cuerpo.velocidad - vy * uno_mas_e;
      frenar(cuerpo);
    }

    // The wall takes up the normal force and friction holds the rest, when it presses in.
    const float fc = F.producto_punto(cp);
    if (con_direccion && hacia_la_pared(cir, fc)) {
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
    }
  }

  // Semi-implicit: the velocity first, then the position with the new velocity.
  cuerpo.aceleracion = F / cuerpo.masa;
  cuerpo.fuerza = Vector(0.0f, 0.0f);
  cuerpo.velocidad = cuerpo.velocidad + cuerpo.aceleracion * kT;
  const float h = static_cast<float>(double(kT) * double(kT) * 0.5);
  cuerpo.posicion = (cuerpo.posicion + cuerpo.velocidad * kT) + cuerpo.aceleracion * h;
  cuerpo.actualizar_centro();

  // Supported when in contact and the weight presses into the wall at the start offset.
  cuerpo.contacto = hit;
  cuerpo.apoyado = hit && hacia_la_pared(cir, W.producto_punto(cp));

  // Back onto the rim of the same circle; no new search unless pushed out of rock.
  cp = cuerpo.posicion - cir.centro;
  if (!cir.solido) {
    if (cp.modulo > cir.radio) {
      cuerpo.posicion = cir.centro + (cp / cp.modulo) * cir.radio;
    }
  } else if (cp.modulo < cir.radio) {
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

  return hit;
}
