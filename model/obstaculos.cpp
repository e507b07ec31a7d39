// obstaculos - the obstacle circles in the order they were added, with a grid over them
#include "model/obstaculos.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "model/entero.h"

namespace {

// The grid covers the 1400 x 600 window and a band around it where bodies still move;
// off it the full scan serves. A power-of-two cell side keeps a point's cell exact.
constexpr double kX0 = -200.0;
constexpr double kY0 = -200.0;
constexpr double kLado = 16.0;
constexpr int kColumnas = 113;
constexpr int kFilas = 63;

// A ratio as the search computes it (float differences, a float length, a float quotient)
// stays within a few units in the last place of the exact one. The bounds give away far more
// than that, so no circle within reach is left out. Every cell is widened a little too: a
// centre that is not in the widened cell is at least that far from every point of the cell,
// so no square in the ratio's length can underflow where a bound is not 0.
constexpr double kHolguraRelativa = 1e-5;
constexpr double kHolguraCelda = 0.01;

// Beyond these sizes the rounding argument above no longer holds (tiny radii, squares
// that overflow or underflow); such circles are candidates everywhere.
constexpr float kRadioMinimo = 1e-3f;
constexpr float kMagnitudMaxima = 1e15f;

bool situable(const Circulo& c) {
  const auto acotado = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMagnitudMaxima; };
  return acotado(c.centro.x) && acotado(c.centro.y) && acotado(c.radio) && c.radio >= kRadioMinimo;
}

// The nearest the circle's centre comes to the widened cell (col, fila).
double distancia_a_celda(const Circulo& c, int col, int fila) {
  const double x0 = kX0 + col * kLado - kHolguraCelda;
  const double y0 = kY0 + fila * kLado - kHolguraCelda;
  const double x1 = x0 + kLado + 2 * kHolguraCelda;
  const double y1 = y0 + kLado + 2 * kHolguraCelda;
  const double cx = c.centro.x;
  const double cy = c.centro.y;
  const double dx = std::max({x0 - cx, 0.0, cx - x1});
  const double dy = std::max({y0 - cy, 0.0, cy - y1});
  return std::sqrt(dx * dx + dy * dy);
}

// The first and last cell (clamped to the grid) of the span [a - alcance, a + alcance].
void tramo(double a, double alcance, double origen, int n, int& primera, int& ultima) {
  const double desde = std::floor((a - alcance - origen) / kLado) - 1;
  const double hasta = std::floor((a + alcance - origen) / kLado) + 1;
  primera = entero_truncado(std::clamp(desde, 0.0, double(n - 1)));
  ultima = entero_truncado(std::clamp(hasta, 0.0, double(n - 1)));
}

}  // namespace

bool Obstaculos::agregar(const Circulo& c) {
  lista_.ir_ultimo();
  if (!lista_.insertar_despues(c)) {
    return false;
  }
  if (!roto_ && !sin_rejilla_) {
    // The list holds the circle whatever happens to the grid: without memory for the grid,
    // the search falls back to scanning the list, which is always right.
    try {
      circulos_.push_back(c);
      indexar(static_cast<std::uint32_t>(circulos_.size() - 1));
    } catch (const std::bad_alloc&) {
      roto_ = true;
    }
  }
  return true;
}

void Obstaculos::vaciar() {
  lista_.vaciar();
  circulos_.clear();
  for (Celda& celda : celdas_) {
    celda.solidos.clear();
    celda.abiertos.clear();
  }
  en_todas_.clear();
  roto_ = false;
}

void Obstaculos::indexar(std::uint32_t i) {
  const Circulo& c = circulos_[i];
  if (!situable(c)) {
    en_todas_.push_back(i);
    return;
  }
  if (celdas_.empty()) {
    celdas_.resize(std::size_t{kColumnas} * kFilas);
  }
  const double r = c.radio;
  const double alcance = (c.solido ? 1.0 : double(kAlcanceAbierto)) * r * (1 + kHolguraRelativa);
  int col0 = 0, col1 = 0, fila0 = 0, fila1 = 0;
  tramo(c.centro.x, alcance, kX0, kColumnas, col0, col1);
  tramo(c.centro.y, alcance, kY0, kFilas, fila0, fila1);
  for (int fila = fila0; fila <= fila1; ++fila) {
    for (int col = col0; col <= col1; ++col) {
      // Shrunk by the margin, the bound stays below every ratio the search can compute.
      const double cota = distancia_a_celda(c, col, fila) / r * (1 - kHolguraRelativa);
      if (cota >= alcance / r) {
        continue;
      }
      Celda& celda = celdas_[std::size_t(fila) * kColumnas + col];
      if (c.solido) {
        celda.solidos.push_back(i);
      } else {
        // After every equal bound: those are older, and ties go to the older circle.
        const Candidato nuevo{static_cast<float>(cota), i};
        const auto donde = std::upper_bound(
            celda.abiertos.begin(), celda.abiertos.end(), nuevo,
            [](const Candidato& a, const Candidato& b) { return a.cota < b.cota; });
        celda.abiertos.insert(donde, nuevo);
      }
    }
  }
}

const Obstaculos::Celda* Obstaculos::celda(const Vector& p) const {
  if (roto_ || sin_rejilla_ || celdas_.empty()) {
    return nullptr;
  }
  // Exact in double: a float less a whole number, over a power of two.
  const double fx = (double(p.x) - kX0) / kLado;
  const double fy = (double(p.y) - kY0) / kLado;
  // Written so that NaN fails too.
  if (!(fx >= 0 && fx < kColumnas && fy >= 0 && fy < kFilas)) {
    return nullptr;
  }
  return &celdas_[std::size_t(entero_truncado(fy)) * kColumnas + std::size_t(entero_truncado(fx))];
}
