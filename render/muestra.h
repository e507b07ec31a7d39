// muestra - how the window shows the composed picture: straight, scaled, or full screen
#pragma once

#include <SDL.h>

#include "render/escalar.h"

/// The window's side of the picture. The passes compose at the playfield's size into
/// Video::pantalla; while ventana is null that is the window's own surface (nothing added),
/// otherwise it is cuadro, ours, which presentar scales into ventana.
struct Muestra {
  int ancho = 0;  ///< the window's size out of full screen; 0 for the picture's own
  int alto = 0;
  int escritorio_ancho = 0;  ///< the screen's size as the program found it; 0 when unknown
  int escritorio_alto = 0;
  bool completa = false;           ///< full screen, letterboxed; asked for before the window opens
  SDL_Surface* ventana = nullptr;  ///< SDL's window surface while the picture is scaled
  SDL_Surface* cuadro = nullptr;   ///< the picture at the playfield's size, while scaled
  Escala escala;                   ///< cuadro into ventana
  Uint32 modo = 0;                 ///< the window's flags out of full screen
  int bits = 32;                   ///< and its bits a pixel
};
