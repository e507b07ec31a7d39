// mostrar - the composed picture shown in the window, scaled or full screen, and the
// pointer's positions taken back to the playfield's pixels
#pragma once

#include <SDL.h>

#include "render/muestra.h"

/// The key that turns full screen on and off; the simulation never sees it.
inline constexpr SDLKey kTeclaPantallaCompleta = SDLK_F11;

/// ancho x alto made as large as fits the screen, keeping its shape, and centred on it: the
/// full screen's picture, with black bars beside it. Worked in integers, so that a side the
/// screen limits is the screen's exactly.
SDL_Rect rectangulo_centrado(int ancho, int alto, int ancho_pantalla, int alto_pantalla);

/// A side at factor times its length, to the nearest pixel and at least one.
int lado_escalado(int lado, double factor);

/// Opens the window for a picture of ancho x alto at muestra's size, with the given bits and
/// flags; full screen if muestra asks for it and knows the screen's size. Returns the surface to compose into: the window's own at the picture's size, else a
/// new one of ancho x alto in the window's format, scaled into the window as it is shown.
/// Null when SDL cannot open the window or the surface cannot be made.
SDL_Surface* abrir_muestra(Muestra& muestra, int ancho, int alto, int bits, Uint32 modo);

/// Shows what is on pantalla (the surface the passes compose into): flips the window, or
/// scales the picture into it first.
void presentar(Muestra& muestra, SDL_Surface* pantalla);

/// Full screen on or off; the picture composed last is shown again. False, with a line on
/// standard error, when the screen's size is unknown or SDL refuses the mode (the window is
/// then as it was, where SDL allows).
bool alternar_pantalla_completa(Muestra& muestra, SDL_Surface*& pantalla);

/// The next event of SDL's queue, as SDL_PollEvent gives it, with the pointer's position in
/// the playfield's pixels; the full-screen key acts here and is passed over.
int leer_evento(Muestra& muestra, SDL_Surface*& pantalla, SDL_Event& evento);

/// The pointer's positions of a motion or a button event taken from the window's pixels to
/// the picture's.
void llevar_al_cuadro(const Muestra& muestra, SDL_Event& evento);

/// Releases the scaled picture at the tear-down: pantalla is the window's surface again.
void cerrar_muestra(Muestra& muestra, SDL_Surface*& pantalla);
