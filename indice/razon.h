// razon - the ratio a search compares, its limits, and the one margin that bounds it from afar
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/vector.h"

// Starting best ratio of the search: open regions ten radii away or more never govern.
inline constexpr float kMejorInicial = 10.0f;
// Best ratio once a solid disc contains the point: only a nearby later circle takes over.
inline constexpr float kMejorSolido = 1.2f;
// A solid disc governs a point inside it, rim included.
inline constexpr double kLimiteSolido = 1.0;

/// The distance from p to the centre (x, y) over the radius: the float length of the float
/// offset, divided in double and stored as float. Radius 0 gives infinity or NaN, and both
/// fail every test of the search.
inline float razon(const Vector& p, float x, float y, float radio) {
  const float d = longitud(p.x - x, p.y - y);
  return static_cast<float>(double(d) / double(radio));
}

/// A solid disc of this ratio at p contains p.
inline bool contiene(float razon) {
  return double(razon) <= kLimiteSolido;
}

// The margin of every bound. A ratio as razon computes it (a rounded difference, a sum of
// squares rounded to double and then to float, a rounded root and a rounded quotient) is
// within five float roundings, 3e-7 relatively, of the exact one while the numbers stay
// normal. The relative margin gives away thirty times that. Where they do not stay normal
// (a length below 1e-19 whose square underflows, a quotient below 1.2e-38 that loses
// relative precision), the absolute margin of a hundredth of a pixel answers: a centre more
// than that beyond the bound has a ratio above it by at least 0.01 / radius, more than the
// 1.4e-45 a float quotient can lose for any finite float radius. Overflow only makes a
// ratio infinite, which fails every test.
inline constexpr double kMargenRelativo = 1e-5;
inline constexpr double kMargenAbsoluto = 0.01;

/// True when every circle of radius at most `radio` whose centre lies at a squared distance
/// of at least d2 (exact, in double) from p has a ratio at p, as razon computes it, above
/// `razon`: it can neither beat nor tie a ratio of `razon`.
inline bool mas_alla(double d2, double radio, double razon) {
  const double alcance = razon * radio * (1 + kMargenRelativo) + kMargenAbsoluto;
  return d2 > alcance * alcance;
}

/// The least squared distance from p to the box [x0, x1] x [y0, y1], in double.
inline double distancia2(const Vector& p, float x0, float y0, float x1, float y1) {
  const double px = p.x;
  const double py = p.y;
  // Written as maxima, which compile to no branch: a search takes this at every box.
  const double dx = std::max(std::max(double(x0) - px, px - double(x1)), 0.0);
  const double dy = std::max(std::max(double(y0) - py, py - double(y1)), 0.0);
  return dx * dx + dy * dy;
}

/// The squared distance from p to an entry's centre, exact but for one rounding in double.
template <typename E>
double distancia2(const Vector& p, const E& e) {
  const double dx = double(p.x) - double(e.x);
  const double dy = double(p.y) - double(e.y);
  return dx * dx + dy * dy;
}

/// The solid test of one entry (centre x, y, radius): the squared distance rules most out
/// before their ratio.
template <typename E>
bool contiene_solido(const Vector& p, const E& e) {
  return !mas_alla(distancia2(p, e), e.radio, kLimiteSolido) &&
         contiene(razon(p, e.x, e.y, e.radio));
}

/// What the search of the open regions has found so far: the least ratio and its circle.
struct Mejor {
  float razon;
  std::int64_t numero = -1;  ///< -1 while nothing is found: the bound is then strict

  /// Takes circle n, of ratio r, when it beats the best, or ties it and is older.
  void tomar(float r, std::uint32_t n) {
    if (r < razon || (r == razon && numero >= 0 && n < numero)) {
      razon = r;
      numero = n;
    }
  }
};

/// The open test of one entry numbered above k: the squared distance rules most out before
/// their ratio.
template <typename E>
void probar_abierto(const Vector& p, const E& e, std::int64_t k, Mejor& m) {
  if (std::int64_t{e.numero} > k && !mas_alla(distancia2(p, e), e.radio, m.razon)) {
    m.tomar(razon(p, e.x, e.y, e.radio), e.numero);
  }
}
