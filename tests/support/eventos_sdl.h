// eventos_sdl - building the SDL events that the tests feed to the program
#pragma once

#include <SDL.h>

#include <cstdint>

// Builds SDL events by value for keys, pointer motion, buttons and quitting, setting just the
// fields named in each builder. pulsar and soltar go through tecla, and the two button shortcuts
// through boton, so the press or release state is derived from the event type in one place per
// device.
inline SDL_Event tecla(Uint8 tipo, SDLKey sym) {
  SDL_Event e{};
  e.type = tipo;
  e.key.type = tipo;
  e.key.state = tipo == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}

inline SDL_Event pulsar(SDLKey sym) {
  return tecla(SDL_KEYDOWN, sym);
}

inline SDL_Event soltar(SDLKey sym) {
  return tecla(SDL_KEYUP, sym);
}

// Fills in the absolute position only; the relative motion is not derived from it.
inline SDL_Event mover(Uint16 x, Uint16 y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

/// A button event; its position is deliberately not the pointer's by default.
inline SDL_Event boton(Uint8 tipo, Uint8 cual = SDL_BUTTON_LEFT, Uint16 x = 777, Uint16 y = 555) {
  SDL_Event e{};
  e.type = tipo;
  e.button.type = tipo;
  e.button.button = cual;
  e.button.state = tipo == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Gives no position, so the event carries boton's 777, 555.
inline SDL_Event apretar_boton(Uint8 cual = SDL_BUTTON_LEFT) {
  return boton(SDL_MOUSEBUTTONDOWN, cual);
}

inline SDL_Event soltar_boton(Uint8 cual = SDL_BUTTON_LEFT) {
  return boton(SDL_MOUSEBUTTONUP, cual);
}

inline SDL_Event cierre() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  e.quit.type = SDL_QUIT;
  return e;
}
