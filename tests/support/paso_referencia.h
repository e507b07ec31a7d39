// paso_referencia - the motion rules redone with bare floats, as an oracle for exactness
//
// Written from the rules alone, without Vector, Circulo or Lista: every product, sum and
// square root is spelled out with its precision, and the one cached length that can differ
// from a fresh one (the velocity's) is carried by hand. The step must agree with
// mover_cuerpo to the bit.
#pragma once

#include <cmath>
#include <vector>

namespace ref {

struct Circ {
  float cx, cy, r;
  bool solido;
};

struct Cuerpo {
  float px, py;
  float vx, vy, vm;  ///< velocity and its cached length
  float ax, ay;
  float fx, fy;
  float gx, gy;
  float mu, e, m, vf;
  bool contacto = false, apoyado = false;
};

/// How often each branch of the step was taken, so a scene can show what it exercised.
struct Ramas {
  long rebote = 0, parada = 0, frenada = 0, normal = 0, sostenida = 0, arrastrada = 0;
  long al_borde = 0, fuera_de_roca = 0, desde_el_centro = 0, a_otro_circulo = 0, vuelta_atras = 0;
};

// Sum of the squares in double, rounded to float, then the float square root.
inline float largo(float x, float y) {
  const float s = static_cast<float>(double(x) * double(x) + double(y) * double(y));
  return static_cast<float>(std::sqrt(double(s)));
}

inline float punto(float ax, float ay, float bx, float by) {
  return static_cast<float>(double(ax) * double(bx) + double(ay) * double(by));
}

inline Circ buscar(const std::vector<Circ>& l1, float px, float py) {
  float mejor = 10.0f;
  Circ ret{0.0f, 0.0f, 0.0f, false};
  for (const Circ& c : l1) {
    const float dx = px - c.cx;
    const float dy = py - c.cy;
    const float razon = static_cast<float>(double(largo(dx, dy)) / double(c.r));
    if (c.solido) {
      if (double(razon) <= 1.0) {
        ret = c;
        mejor = 1.2f;
      }
    } else if (razon < mejor) {
      ret = c;
      mejor = razon;
    }
  }
  return ret;
}

inline void frenar(Cuerpo& b, Ramas& ramas) {
  if (b.vm > b.vf) {
    ++ramas.frenada;
    // The scalar scales each component first, then each is divided by the cached length.
    const float qx = (b.vx * b.vf) / b.vm;
    const float qy = (b.vy * b.vf) / b.vm;
    b.vx = b.vx - qx;
    b.vy = b.vy - qy;
    b.vm = largo(b.vx, b.vy);
  } else {
    ++ramas.parada;
    b.vx = 0.0f;
    b.vy = 0.0f;
    b.vm = 0.0f;
  }
}

inline bool paso(const std::vector<Circ>& l1, Cuerpo& b, Ramas& ramas) {
  const float t = 0.04f;
  const Circ cir = buscar(l1, b.px, b.py);
  const float pos_x = b.px, pos_y = b.py;
  const float cpx = b.px - cir.cx, cpy = b.py - cir.cy;
  const float cpm = largo(cpx, cpy);
  const float cpcp = punto(cpx, cpy, cpx, cpy);
  const float wx = b.gx * b.m, wy = b.gy * b.m;
  float Fx = b.fx + wx, Fy = b.fy + wy;
  bool hit = false;

  const bool banda =
      cir.solido ? double(cir.r) >= double(cpm) - 2.0 : double(cir.r) <= double(cpm) + 2.0;
  if (banda) {
    hit = true;
    const float vc = punto(b.vx, b.vy, cpx, cpy);
    if (cpm > 0.0f && (cir.solido ? vc < 0.0f : vc > 0.0f)) {
      ++ramas.rebote;
      const float k = static_cast<float>(double(vc) / double(cpcp));
      const float ue = static_cast<float>(1.0 + double(b.e));
      b.vx = b.vx - (cpx * k) * ue;
      b.vy = b.vy - (cpy * k) * ue;
      b.vm = largo(b.vx, b.vy);
      frenar(b, ramas);
    }
    const float fc = punto(Fx, Fy, cpx, cpy);
    if (cpm > 0.0f && (cir.solido ? fc < 0.0f : fc > 0.0f)) {
      ++ramas.normal;
      const float k2 = static_cast<float>(double(fc) / double(cpcp));
      const float fnx = cpx * k2, fny = cpy * k2;
      const float fnm = std::fabs(k2) * cpm;
      const float f = std::fabs(b.mu) * fnm;
      Fx = Fx - fnx;
      Fy = Fy - fny;
      const float Fm = largo(Fx, Fy);
      if (double(Fm) > double(f) + 1.0) {
        ++ramas.arrastrada;
        Fx = Fx + (Fx / Fm) * -f;
        Fy = Fy + (Fy / Fm) * -f;
      } else {
        ++ramas.sostenida;
        Fx = 0.0f;
        Fy = 0.0f;
      }
      frenar(b, ramas);
    }
  }

  b.ax = Fx / b.m;
  b.ay = Fy / b.m;
  b.fx = 0.0f;
  b.fy = 0.0f;
  b.vx = b.vx + b.ax * t;
  b.vy = b.vy + b.ay * t;
  b.vm = largo(b.vx, b.vy);
  const float h = static_cast<float>(double(t) * double(t) * 0.5);
  b.px = (b.px + b.vx * t) + b.ax * h;
  b.py = (b.py + b.vy * t) + b.ay * h;

  b.contacto = hit;
  const float wc = punto(wx, wy, cpx, cpy);
  b.apoyado = hit && (cir.solido ? wc < 0.0f : wc > 0.0f);

  const float dx = b.px - cir.cx, dy = b.py - cir.cy;
  const float dm = largo(dx, dy);
  if (!cir.solido) {
    if (dm > cir.r) {
      ++ramas.al_borde;
      b.px = cir.cx + (dx / dm) * cir.r;
      b.py = cir.cy + (dy / dm) * cir.r;
    }
  } else if (dm < cir.r) {
    if (dm > 0.0f) {
      ++ramas.fuera_de_roca;
      b.px = cir.cx + (dx / dm) * cir.r;
      b.py = cir.cy + (dy / dm) * cir.r;
    } else {
      ++ramas.desde_el_centro;
      b.px = cir.cx + 0.0f;
      b.py = cir.cy + -cir.r;
    }
    const Circ cir2 = buscar(l1, b.px, b.py);
    if (cir2.cx != cir.cx || cir2.cy != cir.cy || cir2.r != cir.r) {
      ++ramas.a_otro_circulo;
      const float m2 = largo(b.px - cir2.cx, b.py - cir2.cy);
      if (cir2.solido ? m2 < cir2.r : m2 > cir2.r) {
        ++ramas.vuelta_atras;
        b.px = pos_x;
        b.py = pos_y;
        b.vx = 0.0f;
        b.vy = 0.0f;
        b.vm = 0.0f;
      }
    }
  }
  return hit;
}

}  // namespace ref
