// bolas - shaded spheres: the ball sprites and the palettes they share with the badge
#include "tools/bitmaps/bolas.h"

#include <algorithm>
#include <cmath>

Color sombrear_esfera(double dx, double dy, double r, Color base, Color oscuro) {
  const double nx = dx / r;
  const double ny = dy / r;
  const double q = std::min(nx * nx + ny * ny, 1.0);
  const double nz = std::sqrt(1.0 - q);
  const double lx = -0.45;
  const double ly = -0.62;
  const double lz = 0.64;
  const double difusa = std::max(0.0, nx * lx + ny * ly + nz * lz);
  // Light bounced from below keeps the shadowed side from going flat.
  const double rebote = std::max(0.0, ny) * std::max(0.0, 1.0 - nz) * 0.35;
  Color c = mezclar(oscuro, base, acotar(0.15 + 0.95 * difusa + rebote, 0.0, 1.2));
  // Specular highlight: the reflection of the light towards the viewer.
  const double rz = 2.0 * difusa * nz - lz;
  const double brillo = std::pow(std::max(0.0, rz), 24.0) * 0.9;
  c = mezclar(c, {255, 255, 255}, brillo);
  // The limb darkens towards the rim colour.
  return mezclar(c, oscuro, std::pow(q, 6.0) * 0.7);
}

namespace {

// The transparent colour of the sprites.
const Color kRojo{255, 0, 0};

// A sprite pixel must not be mistaken for, or look like, the transparent red.
Color lejos_del_rojo(Color c) {
  if (c.r > 200 && c.g < 60 && c.b < 60) {
    c.g = 60;
  }
  return c;
}

}  // namespace

// Pixels that the ball covers by at least a half are drawn, their colour blended towards the
// rim colour by the part they miss, so the outline is smooth against any background without
// any red in it; the others are pure red.
Dibujo dibujar_bola(int lado, const Paleta& p) {
  Dibujo d(lado, lado);
  const double c = lado / 2.0;
  // A little under half the side, so no single pixel pokes out at the four extremes.
  const double r = lado / 2.0 - 0.8;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      const int dentro = muestrear(x, y, [&](double px, double py) {
        const double dx = px - c;
        const double dy = py - c;
        return dx * dx + dy * dy <= r * r;
      });
      if (dentro < kMuestras / 2) {
        d.en(x, y) = kRojo;
        continue;
      }
      const Color color = sombrear_esfera(x + 0.5 - c, y + 0.5 - c, r, p.base, p.oscuro);
      d.en(x, y) = lejos_del_rojo(mezclar(p.oscuro, color, dentro / double(kMuestras)));
    }
  }
  return d;
}
