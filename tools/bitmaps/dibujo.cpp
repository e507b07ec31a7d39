// dibujo - colours, pictures in plain colours, noise and the 4 x 4 supersampling the
// generator draws with
#include "tools/bitmaps/dibujo.h"

#include <algorithm>
#include <cmath>

#include "base/entero.h"

// Works on colours as unclamped doubles, so drawing code can add light past 255 and lose nothing
// until empaquetar clamps and packs the result. Noise is built in layers: AzarDibujo fills the
// lattice of a Ruido, valor interpolates between four of its points, and capas sums valor at
// several scales. The same seed gives the same lattice, which keeps the drawings repeatable.
Color mezclar(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color escalar(Color a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}

Color sumar(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}

double acotar(double v, double lo, double hi) {
  return std::min(std::max(v, lo), hi);
}

double suave(double t) {
  t = acotar(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

namespace {

// A colour channel rounded to the nearest level and kept within a byte.
std::uint32_t canal(double v) {
  // Clamping comes before the 0.5 is added, so the largest value is 255.5, which truncates to 255
  // and cannot spill into the neighbouring channel.
  return static_cast<std::uint32_t>(entero_truncado(acotar(v, 0.0, 255.0) + 0.5));
}

}  // namespace

std::uint32_t empaquetar(Color c) {
  return (canal(c.r) << 16) | (canal(c.g) << 8) | canal(c.b);
}

double AzarDibujo::siguiente() {
  // These shifts never turn a nonzero state into zero, where the sequence would stick; the
  // constructor replaces a zero seed with 1.
  estado_ ^= estado_ << 13;
  estado_ ^= estado_ >> 17;
  estado_ ^= estado_ << 5;
  // The top 24 bits divided by 2^24, so the largest result is 16777215/16777216, just under 1.
  return (estado_ >> 8) * (1.0 / 16777216.0);
}

Ruido::Ruido(std::uint32_t semilla) : red_(kLado * kLado) {
  AzarDibujo azar(semilla);
  for (double& v : red_) {
    v = azar.siguiente();
  }
}

double Ruido::valor(double x, double y) const {
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  // The mask wraps negative cells too, -1 becoming 255, but works only while kLado is a power of
  // two.
  const int ix = entero_truncado(fx) & (kLado - 1);
  const int iy = entero_truncado(fy) & (kLado - 1);
  const int jx = (ix + 1) & (kLado - 1);
  const int jy = (iy + 1) & (kLado - 1);
  const double tx = suave(x - fx);
  const double ty = suave(y - fy);
  const double arriba =
      red_[iy * kLado + ix] + (red_[iy * kLado + jx] - red_[iy * kLado + ix]) * tx;
  const double abajo = red_[jy * kLado + ix] + (red_[jy * kLado + jx] - red_[jy * kLado + ix]) * tx;
  return arriba + (abajo - arriba) * ty;
}

double Ruido::capas(double x, double y, int octavas) const {
  double suma = 0;
  double peso = 1;
  double total = 0;
  for (int i = 0; i < octavas; ++i) {
    // The offset keeps the octaves from sharing the lattice's origin.
    suma += valor(x + 17.3 * i, y + 31.7 * i) * peso;
    total += peso;
    peso *= 0.5;
    x *= 2;
    y *= 2;
  }
  // Dividing by the weights keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75. octavas
  // must be at least 1, or this is 0/0.
  return suma / total;
}
