// eventos_sdl - the one builder of the SDL events that drive the program: a script's, a test's
#pragma once

#include <SDL.h>

/// Where a button event happens unless told: far from any pointer a test sets, so that a
/// program that read it instead of the last motion would show.
inline constexpr Uint16 kBotonLejosX = 777;
inline constexpr Uint16 kBotonLejosY = 555;

/// An event's kind: 8 bits in SDL 1.2's headers, 32 in those of the 1.3 interface (the web
/// build's).
using TipoSuceso = decltype(SDL_Event::type);

/// A key press or release of any symbol, as SDL delivers it.
SDL_Event tecla(TipoSuceso tipo, SDLKey sym);

/// A key press.
SDL_Event pulsar(SDLKey sym);

/// A key release.
SDL_Event soltar(SDLKey sym);

/// The pointer moved to (x, y), by (xrel, yrel), with the given buttons held.
SDL_Event mover(Uint16 x, Uint16 y, Sint16 xrel = 0, Sint16 yrel = 0, Uint8 botones = 0);

/// A button press or release of button cual at (x, y).
SDL_Event boton(TipoSuceso tipo, Uint8 cual = SDL_BUTTON_LEFT, Uint16 x = kBotonLejosX,
                Uint16 y = kBotonLejosY);

/// A press of the button, away from the pointer.
SDL_Event apretar_boton(Uint8 cual = SDL_BUTTON_LEFT);

/// A release of the button, away from the pointer.
SDL_Event soltar_boton(Uint8 cual = SDL_BUTTON_LEFT);

/// The window's close request.
SDL_Event cierre();

/// An event of the kind given and nothing more, as the kinds the program ignores.
SDL_Event suceso(TipoSuceso tipo);
