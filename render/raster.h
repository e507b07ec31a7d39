// raster - pixels, lines, circle outlines and discs in a locked 32-bit surface
#pragma once

#include <SDL.h>

#include <cstdint>

/// Clip window of every primitive, whatever the surface's size.
inline constexpr int kAnchoRecorte = 1400;
inline constexpr int kAltoRecorte = 600;

/// Stores one raw pixel value if (x, y) lies inside the clip window and the surface.
void poner_pixel(int x, int y, SDL_Surface* surface, Uint32 colour);

/// Plots n + 1 interpolated points from (x0, y0) to (x1, y1), both included.
void dibujar_linea(int x0, int y0, int x1, int y1, SDL_Surface* surface, Uint32 colour, int n);

/// Draws the outline of the circle of radius r around (cx, cy).
void dibujar_circunferencia(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour);

/// Fills the disc of radius r around (cx, cy).
void dibujar_circulo(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour);

/// Fills exactly the pixels of that disc that dibujar_circulo would fill and the box holds.
void dibujar_circulo_en(int cx, int cy, int r, SDL_Surface* surface, Uint32 colour,
                        const SDL_Rect& caja);

/// The pixels dibujar_circulo may paint for a disc, before clipping: columns x0 to x1 and
/// rows y0 to y1, both included. A disc reaches at most one row past its radius either way.
struct CajaDisco {
  std::int64_t x0, y0, x1, y1;
};
CajaDisco caja_de_disco(int cx, int cy, int r);
