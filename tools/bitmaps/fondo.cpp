// fondo - the playfield's background
#include "tools/bitmaps/fondo.h"

#include <cmath>

#include "tools/bitmaps/medidas.h"

// A deep blue slate, dark enough for the purple regions and the light grey discs to stand
// out, lit softly from the upper left, with a faint cloudy texture, a faint grid and a
// fine grain.
Dibujo dibujar_fondo() {
  const Color arriba{44, 60, 84};
  const Color abajo{20, 27, 42};
  const Color luz{16, 18, 22};
  constexpr int kCuadricula = 50;
  const Ruido nubes(0x5EED0001u);
  AzarDibujo grano(0x5EED0002u);
  Dibujo d(kAncho, kAlto);
  for (int y = 0; y < kAlto; ++y) {
    for (int x = 0; x < kAncho; ++x) {
      Color c = mezclar(arriba, abajo, suave(y / double(kAlto - 1)));
      const double dist = std::hypot(x - 380.0, y + 120.0) / 1250.0;
      const double brillo = 1.0 - acotar(dist, 0.0, 1.0);
      c = sumar(c, escalar(luz, brillo * brillo));
      const double n = nubes.capas(x / 170.0, y / 170.0, 4) - 0.5;
      c = escalar(c, 1.0 + 0.40 * n);
      // A faint ruled grid, a shade lighter, brighter where its lines cross.
      const bool linea_x = x % kCuadricula == kCuadricula / 2;
      const bool linea_y = y % kCuadricula == kCuadricula / 2;
      if (linea_x && linea_y) {
        c = escalar(c, 1.16);
      } else if (linea_x || linea_y) {
        c = escalar(c, 1.06);
      }
      const double g = (grano.siguiente() - 0.5) * 3.0;
      d.en(x, y) = sumar(c, {g, g, g});
    }
  }
  return d;
}
