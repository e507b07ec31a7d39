// mostrar_pantalla - handing the composed picture to the window, only where it changed
#pragma once

#include <SDL.h>

#include <vector>

/// The picture the window was last given, kept so that the next one hands over only the tiles
/// that differ. Presentation only: nothing else reads it.
struct Mostrado {
  std::vector<Uint32> pixeles;            ///< the last picture given, row after row, w x h
  const SDL_Surface* pantalla = nullptr;  ///< the surface it was taken from
  int w = 0, h = 0;
};

/// Shows the picture on pantalla in the window. The first picture, one on another surface or
/// size, and one where every tile changed go over whole (SDL_Flip); after that only the tiles
/// that differ from the last picture given do (SDL_UpdateRects), none when nothing changed. A
/// surface that is not the window's (a stand-in) is flipped as it is, which shows nothing.
void mostrar_pantalla(SDL_Surface* pantalla, Mostrado& mostrado);

/// Forgets the last picture: the next mostrar_pantalla hands its picture over whole. For
/// whatever puts pixels in the window some other way.
void olvidar_mostrado(Mostrado& mostrado);
