// disco_literal - the disc as its rule states it, point by point: the reference for the fast one
#include "support/disco_literal.h"

#include <cstdint>

#include "base/entero.h"
#include "base/vector.h"
#include "render/raster.h"

// Draws a filled disc by columns: for each offset i below r, the circle equation gives the
// half-height h, then both columns cx + i and cx - i get their boundary points and lines from the
// centre row; r of 0 or less draws nothing.
void dibujar_circulo_literal(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour) {
  const std::int64_t r64 = r;
  // Squared in 64 bits, since an int product overflows from r = 46341.
  const float r2 = static_cast<float>(r64 * r64);
  for (std::int64_t i = 0; i < r; ++i) {
    const float h = raiz(static_cast<float>(double(r2) - double(i * i)));
    const int yb = entero_truncado(cy + double(h));
    const int yt = entero_truncado(cy - double(h));
    const int xd = static_cast<int>(cx + i);
    const int xi = static_cast<int>(cx - i);
    poner_pixel(xd, yb, surface, colour);
    poner_pixel(xi, yb, surface, colour);
    poner_pixel(xd, yt, surface, colour);
    poner_pixel(xi, yt, surface, colour);
    // With r = 5 and i = 3, h is 4 and n is 8.
    const int n = entero_truncado(double(h) + double(h));
    dibujar_linea(xd, cy, xd, yb, surface, colour, n);
    dibujar_linea(xi, cy, xi, yb, surface, colour, n);
    dibujar_linea(xd, cy, xd, yt, surface, colour, n);
    dibujar_linea(xi, cy, xi, yt, surface, colour, n);
  }
}
