// bolas - shaded spheres: the ball sprites and the palettes they share with the badge
#pragma once

#include "tools/bitmaps/dibujo.h"

struct Paleta {
  Color base;
  Color oscuro;
};

/// The ball colours, shared with the emblem on the badge.
inline const Paleta kNaranja{{246, 150, 38}, {92, 40, 8}};
inline const Paleta kVerde{{96, 206, 92}, {16, 64, 28}};
inline const Paleta kAzul{{72, 146, 240}, {14, 34, 92}};
inline const Paleta kAmarillo{{255, 232, 110}, {128, 86, 14}};

/// Shaded sphere colour at offset (dx, dy) from the centre of a ball of radius r; the light
/// comes from the upper left and a little from the front.
Color sombrear_esfera(double dx, double dy, double r, Color base, Color oscuro);

/// A ball filling a square sprite of the given side, on the sprites' transparent red.
Dibujo dibujar_bola(int lado, const Paleta& p);
