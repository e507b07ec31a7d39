// raster - pixels, lines, circle outlines and discs in a locked 32-bit surface
#include "render/raster.h"

#include <cstdint>

#include "model/entero.h"
#include "model/vector.h"

namespace {

// r * r and i * i in 64 bits: a 32-bit product overflows for radii beyond 46340,
// which a drag far outside the window can produce.
float cuadrado(std::int64_t v) {
  return static_cast<float>(v * v);
}

// Half-length of the chord at offset i, in single precision.
float semicuerda(float r2, std::int64_t i) {
  return raiz(static_cast<float>(double(r2) - double(i * i)));
}

}  // namespace

void poner_pixel(int x, int y, SDL_Surface* surface, Uint32 colour) {
  if (x < 0 || x >= kAnchoRecorte || y < 0 || y >= kAltoRecorte) {
    return;
  }
  if (x >= surface->w || y >= surface->h) {
    return;
  }
  auto* fila =
      static_cast<Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  reinterpret_cast<Uint32*>(fila)[x] = colour;
}

void dibujar_linea(int x0, int y0, int x1, int y1, SDL_Surface* surface, Uint32 colour, int n) {
  if (n == 0) {
    // A line of no steps is its start point; 0 / 0 must not reach a pixel.
    poner_pixel(x0, y0, surface, colour);
    return;
  }
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<float>(double(i) / n);
    const int x = entero_truncado(x1 * t + (1 - t) * x0);
    const int y = entero_truncado(y1 * t + (1 - t) * y0);
    poner_pixel(x, y, surface, colour);
  }
}

void dibujar_circunferencia(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour) {
  const float r2 = cuadrado(r);
  // 0.71 lies a little above 1/sqrt(2): the two passes overlap around the diagonals.
  for (std::int64_t i = 0; i < 0.71 * r; ++i) {
    const float h = semicuerda(r2, i);
    const int abajo = entero_truncado(cy + double(h));
    const int arriba = entero_truncado(cy - double(h));
    poner_pixel(static_cast<int>(cx + i), abajo, surface, colour);
    poner_pixel(static_cast<int>(cx - i), abajo, surface, colour);
    poner_pixel(static_cast<int>(cx + i), arriba, surface, colour);
    poner_pixel(static_cast<int>(cx - i), arriba, surface, colour);
  }
  for (std::int64_t j = 0; j < 0.71 * r; ++j) {
    const float h = semicuerda(r2, j);
    const int derecha = entero_truncado(cx + double(h));
    const int izquierda = entero_truncado(cx - double(h));
    poner_pixel(derecha, static_cast<int>(cy + j), surface, colour);
    poner_pixel(izquierda, static_cast<int>(cy + j), surface, colour);
    poner_pixel(derecha, static_cast<int>(cy - j), surface, colour);
    poner_pixel(izquierda, static_cast<int>(cy - j), surface, colour);
  }
}

void dibujar_circulo(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour) {
  const float r2 = cuadrado(r);
  for (std::int64_t i = 0; i < r; ++i) {
    const float h = semicuerda(r2, i);
    const int yb = entero_truncado(cy + double(h));
    const int yt = entero_truncado(cy - double(h));
    const int xd = static_cast<int>(cx + i);
    const int xi = static_cast<int>(cx - i);
    poner_pixel(xd, yb, surface, colour);
    poner_pixel(xi, yb, surface, colour);
    poner_pixel(xd, yt, surface, colour);
    poner_pixel(xi, yt, surface, colour);
    // About two samples per pixel of each half-column.
    const int n = entero_truncado(double(h) + double(h));
    dibujar_linea(xd, cy, xd, yb, surface, colour, n);
    dibujar_linea(xi, cy, xi, yb, surface, colour, n);
    dibujar_linea(xd, cy, xd, yt, surface, colour, n);
    dibujar_linea(xi, cy, xi, yt, surface, colour, n);
  }
}
