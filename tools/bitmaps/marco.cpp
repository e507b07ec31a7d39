// marco - the brushed-steel border: four edge pieces and four riveted corners
#include "tools/bitmaps/marco.h"

#include <cmath>

#include "tools/bitmaps/medidas.h"

namespace {

// Brushed steel with a raised profile: an outer bevel, a flat top with a fine groove, and an
// inner bevel that falls towards the playfield. Lit from the upper left, so the top and left
// pieces show light on their outer bevel and the bottom and right ones on their inner bevel.
// lejos is the distance from the window's edge (0 outermost), largo the position along it.
Color color_marco(const Ruido& cepillado, Lado lado, int largo, int lejos) {
  // Outward direction of the piece against the light: +1 facing the light, -1 away from it.
  double hacia_luz = 0;
  int semilla = 0;
  switch (lado) {
    case Lado::norte:
      hacia_luz = 0.8;
      semilla = 0;
      break;
    case Lado::oeste:
      hacia_luz = 0.6;
      semilla = 60;
      break;
    case Lado::sur:
      hacia_luz = -0.8;
      semilla = 120;
      break;
    case Lado::este:
      hacia_luz = -0.6;
      semilla = 180;
      break;
  }
  const double t = (lejos + 0.5) / kMarco;
  // Slope of the profile: +1 where it faces outward, -1 where it faces the playfield.
  const double pendiente = 1.0 - suave((t - 0.22) / 0.08) - suave((t - 0.70) / 0.08);
  double luz = 1.0 + 0.42 * pendiente * hacia_luz;
  // A groove along the middle of the flat top: a dark line with a lit lower lip.
  if (lejos == kMarco / 2 - 1) {
    luz *= 0.80;
  } else if (lejos == kMarco / 2) {
    luz *= 1.0 + 0.10 * hacia_luz;
  }
  // Dark outlines at the window's edge and where the frame meets the playfield.
  if (lejos == 0) {
    luz *= 0.55;
  } else if (lejos == kMarco - 1) {
    luz *= 0.45;
  } else if (lejos == kMarco - 2) {
    luz *= 0.85;
  }
  const Color acero{142, 152, 168};
  // Streaks run along the piece: fine across it, long along it.
  const double veta = cepillado.capas(largo / 90.0, lejos * 0.9 + semilla, 3) - 0.5;
  return escalar(acero, luz * (1.0 + 0.16 * veta));
}

// A small domed rivet, drawn over a corner at (cx, cy) with radius r.
void dibujar_remache(Dibujo& d, double cx, double cy, double r) {
  const Color cabeza{170, 178, 192};
  const Color sombra{40, 44, 52};
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      Color suma;
      const int dentro = muestrear(x, y, [&](double px, double py) {
        const double dx = px - cx;
        const double dy = py - cy;
        const double q = (dx * dx + dy * dy) / (r * r);
        if (q > 1.0) {
          return false;
        }
        const double nz = std::sqrt(1.0 - q);
        const double difusa = acotar((-dx / r) * 0.45 + (-dy / r) * 0.6 + nz * 0.66, 0.0, 1.0);
        Color c = escalar(cabeza, 0.35 + 0.8 * difusa);
        c = mezclar(c, {255, 255, 255}, std::pow(difusa, 16.0) * 0.8);
        suma = sumar(suma, mezclar(c, sombra, std::pow(q, 4.0) * 0.6));
        return true;
      });
      if (dentro > 0) {
        const Color media = escalar(suma, 1.0 / dentro);
        // The partly covered rim pixels blend into a thin shadow, then into the frame.
        const Color borde = mezclar(d.en(x, y), sombra, 0.6);
        d.en(x, y) = mezclar(borde, media, dentro / double(kMuestras));
      }
    }
  }
}

}  // namespace

Dibujo dibujar_borde_horizontal(const Ruido& cepillado, Lado lado) {
  Dibujo d(kAncho, kMarco);
  for (int y = 0; y < kMarco; ++y) {
    const int lejos = lado == Lado::norte ? y : kMarco - 1 - y;
    for (int x = 0; x < kAncho; ++x) {
      d.en(x, y) = color_marco(cepillado, lado, x, lejos);
    }
  }
  return d;
}

Dibujo dibujar_borde_vertical(const Ruido& cepillado, Lado lado) {
  Dibujo d(kMarco, kAlto);
  for (int y = 0; y < kAlto; ++y) {
    for (int x = 0; x < kMarco; ++x) {
      const int lejos = lado == Lado::oeste ? x : kMarco - 1 - x;
      d.en(x, y) = color_marco(cepillado, lado, y, lejos);
    }
  }
  return d;
}

// A corner square: each pixel belongs to the edge it is nearer to the outside of, which
// draws the mitre along the diagonal. x0 and y0 place the square in the window, so the
// streaks carry on from the edge pieces.
Dibujo dibujar_esquina(const Ruido& cepillado, Lado vertical, Lado horizontal, int x0, int y0) {
  Dibujo d(kMarco, kMarco);
  for (int y = 0; y < kMarco; ++y) {
    for (int x = 0; x < kMarco; ++x) {
      const int lejos_h = horizontal == Lado::norte ? y : kMarco - 1 - y;
      const int lejos_v = vertical == Lado::oeste ? x : kMarco - 1 - x;
      d.en(x, y) = lejos_h <= lejos_v ? color_marco(cepillado, horizontal, x0 + x, lejos_h)
                                      : color_marco(cepillado, vertical, y0 + y, lejos_v);
    }
  }
  dibujar_remache(d, kMarco / 2.0, kMarco / 2.0, 4.2);
  return d;
}
