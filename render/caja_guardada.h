// caja_guardada - a box painted over the picture, kept and put back where nothing under it
// changed
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

/// A box painted over the picture (glass, frame, text), kept with the pixels it was painted
/// over: the next picture takes the painted rows back wherever the rows under them are the
/// same, and paints afresh only the others. Presentation only: nothing else reads it, and a
/// new key (the box's text) or another place or surface repaints it whole.
struct CajaGuardada {
  std::string clave;                        ///< what the box showed, as its painter names it
  SDL_Rect zona{};                          ///< where, clipped to the surface
  const SDL_Surface* superficie = nullptr;  ///< the surface it was painted on
  std::vector<Uint32> debajo;               ///< the pixels under the box, row after row
  std::vector<Uint32> encima;               ///< the same pixels once the box was painted
};

/// Paints the whole box over a strip of the surface: a surface whose row 0 is the surface's
/// row dy, as wide as it, sharing its pixels.
using PintorCaja = std::function<void(SDL_Surface* franja, int dy)>;

/// Paints the box of that key over zona on a locked 32-bit surface, as pintar(s, 0) would:
/// the rows whose pixels under the box match the kept ones are copied back, the others are
/// painted by pintar over strips of their rows, and kept.
void pintar_guardada(SDL_Surface* s, CajaGuardada& caja, const SDL_Rect& zona,
                     const std::string& clave, const PintorCaja& pintar);
