// logo - the badge in the bottom-right corner, plain and lit for the pointer's hover
#include "tools/bitmaps/logo.h"

#include <algorithm>
#include <cmath>

#include "tools/bitmaps/bolas.h"
#include "tools/bitmaps/medidas.h"

namespace {

// Signed distance from a point to a rounded rectangle (negative inside).
double distancia_rectangulo(double x, double y, double x0, double y0, double x1, double y1,
                            double radio) {
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  const double qx = std::fabs(x - cx) - ((x1 - x0) / 2 - radio);
  const double qy = std::fabs(y - cy) - ((y1 - y0) / 2 - radio);
  const double fuera = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return fuera + std::min(std::max(qx, qy), 0.0) - radio;
}

// Paints a small antialiased disc of a given colour function over a picture.
template <typename F>
void pintar_disco(Dibujo& d, double cx, double cy, double r, F color) {
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      const int dentro = muestrear(x, y, [&](double px, double py) {
        const double dx = px - cx;
        const double dy = py - cy;
        return dx * dx + dy * dy <= r * r;
      });
      if (dentro > 0) {
        d.en(x, y) =
            mezclar(d.en(x, y), color(x + 0.5 - cx, y + 0.5 - cy), dentro / double(kMuestras));
      }
    }
  }
}

}  // namespace

// A steel plate with rounded corners and a bevelled rim, holding a dark window with a tiny
// picture of the playfield: a purple region, a grey disc over its left part, and the three
// balls. The corners outside the plate repeat the background under the badge, since the
// badge is copied as a full rectangle. The hover variant is lit warmer, with a gold rim and
// a brighter window.
Dibujo dibujar_logo(const Dibujo& fondo, bool resaltado) {
  Dibujo d(kLogoAncho, kLogoAlto);
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      d.en(x, y) = fondo.en(kLogoX + x, kLogoY + y);
    }
  }
  const double m = 3.0;
  const double x0 = m;
  const double y0 = m;
  const double x1 = d.w - m;
  const double y1 = d.h - m;
  const double radio = 10.0;
  const Color placa_arriba = resaltado ? Color{214, 200, 160} : Color{176, 184, 198};
  const Color placa_abajo = resaltado ? Color{150, 132, 90} : Color{112, 120, 136};
  const Color aro = resaltado ? Color{255, 214, 96} : Color{40, 44, 54};
  const Color ventana_arriba = resaltado ? Color{40, 52, 80} : Color{22, 28, 42};
  const Color ventana_abajo = resaltado ? Color{62, 80, 116} : Color{34, 44, 64};
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      Color suma;
      const int dentro = muestrear(x, y, [&](double px, double py) {
        const double sd = distancia_rectangulo(px, py, x0, y0, x1, y1, radio);
        if (sd > 0) {
          return false;
        }
        Color c = mezclar(placa_arriba, placa_abajo, (py - y0) / (y1 - y0));
        if (sd > -1.2) {
          c = aro;
        } else if (sd > -4.0) {
          // The bevel: the side of the rim facing the light is lit, the other shaded.
          const double e = 0.01;
          const double gx = distancia_rectangulo(px + e, py, x0, y0, x1, y1, radio) -
                            distancia_rectangulo(px - e, py, x0, y0, x1, y1, radio);
          const double gy = distancia_rectangulo(px, py + e, x0, y0, x1, y1, radio) -
                            distancia_rectangulo(px, py - e, x0, y0, x1, y1, radio);
          const double largo = std::hypot(gx, gy);
          const double hacia_luz = largo > 0 ? (-gx * 0.6 - gy * 0.8) / largo : 0;
          c = escalar(c, 1.0 + 0.35 * hacia_luz);
        }
        // The window, sunk into the plate: its upper rim casts a shadow into it.
        const double sv = distancia_rectangulo(px, py, x0 + 8, y0 + 6, x1 - 8, y1 - 6, 6.0);
        if (sv <= 0) {
          c = mezclar(ventana_arriba, ventana_abajo, (py - y0 - 6) / (y1 - y0 - 12));
          if (sv > -1.5) {
            c = escalar(c, 0.6);
          }
        } else if (sv < 1.2) {
          c = escalar(c, py < (y0 + y1) / 2 ? 0.7 : 1.25);
        }
        suma = sumar(suma, c);
        return true;
      });
      if (dentro > 0) {
        d.en(x, y) = mezclar(d.en(x, y), escalar(suma, 1.0 / dentro), dentro / double(kMuestras));
      }
    }
  }
  // The emblem, centred in the window.
  const double cx = d.w / 2.0;
  const double cy = d.h / 2.0;
  const Color purpura = resaltado ? Color{176, 120, 176} : Color{144, 96, 144};
  const Color gris = resaltado ? Color{250, 250, 250} : Color{229, 229, 229};
  pintar_disco(d, cx + 4, cy, 13.0, [&](double, double) { return purpura; });
  pintar_disco(d, cx - 12, cy, 9.5, [&](double, double) { return gris; });
  const Paleta bolas[] = {kNaranja, kVerde, kAzul};
  for (int i = 0; i < 3; ++i) {
    const double bx = cx - 2.0 + 6.5 * i;
    const double by = cy + 5.5 - 2.5 * (i == 1);
    const Paleta p = bolas[i];
    pintar_disco(d, bx, by, 3.2, [&](double dx, double dy) {
      return sombrear_esfera(dx, dy, 3.2, p.base, p.oscuro);
    });
  }
  return d;
}
