// cotas - boxes of points and the bound that rules a circle out of a search over one
#pragma once

#include <cmath>

#include "model/vector.h"

/// A box of points, edges included; a point is a box of no size.
struct Caja {
  double x0, y0, x1, y1;

  static Caja punto(const Vector& p) { return Caja{p.x, p.y, p.x, p.y}; }
  bool finita() const {
    return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
  }
};

/// The square of the least distance between the box q and the box [x0, x1] x [y0, y1].
inline double distancia2(const Caja& q, double x0, double y0, double x1, double y1) {
  const double dx = q.x1 < x0 ? x0 - q.x1 : (q.x0 > x1 ? q.x0 - x1 : 0.0);
  const double dy = q.y1 < y0 ? y0 - q.y1 : (q.y0 > y1 ? q.y0 - y1 : 0.0);
  return dx * dx + dy * dy;
}

/// The square of the greatest distance from (x, y) to a point of the box q.
inline double distancia2_lejana(const Caja& q, double x, double y) {
  const double dx = std::fmax(std::fabs(x - q.x0), std::fabs(x - q.x1));
  const double dy = std::fmax(std::fabs(y - q.y0), std::fabs(y - q.y1));
  return dx * dx + dy * dy;
}

/// True when a circle of the given radius whose centre lies d2 (squared) away is surely
/// farther than `razon` radii, however its ratio is rounded: the bound is widened by a
/// relative margin, far above the rounding, and by a hundredth of a pixel, so that no
/// square in a ratio's length can underflow where the bound rules a circle out.
inline bool mas_alla(double d2, double radio, double razon) {
  const double alcance = razon * radio * (1 + 1e-5) + 0.01;
  return d2 > alcance * alcance;
}
