// eventos_sdl - the one builder of the SDL events that drive the program: a script's, a test's
#include "formatos/eventos_sdl.h"

// Fills in SDL events and returns them by value, leaving SDL's queue alone; the press and release
// shorthands go through tecla and boton, which derive the state field from the kind.
SDL_Event tecla(TipoSuceso tipo, SDLKey sym) {
  SDL_Event e{};
  e.key.type = tipo;
  e.key.state = tipo == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = KMOD_NONE;
  return e;
}

SDL_Event pulsar(SDLKey sym) {
  return tecla(SDL_KEYDOWN, sym);
}

SDL_Event soltar(SDLKey sym) {
  return tecla(SDL_KEYUP, sym);
}

SDL_Event mover(Uint16 x, Uint16 y, Sint16 xrel, Sint16 yrel, Uint8 botones) {
  SDL_Event e{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.state = botones;
  e.motion.x = x;
  e.motion.y = y;
  // Taken as given, never worked out from x and y.
  e.motion.xrel = xrel;
  e.motion.yrel = yrel;
  return e;
}

SDL_Event boton(TipoSuceso tipo, Uint8 cual, Uint16 x, Uint16 y) {
  SDL_Event e{};
  e.button.type = tipo;
  e.button.button = cual;
  e.button.state = tipo == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event apretar_boton(Uint8 cual) {
  // No position is passed, so the declaration's defaults apply: 777, 555.
  return boton(SDL_MOUSEBUTTONDOWN, cual);
}

SDL_Event soltar_boton(Uint8 cual) {
  return boton(SDL_MOUSEBUTTONUP, cual);
}

SDL_Event cierre() {
  return suceso(SDL_QUIT);
}

// Sets the kind alone; an event with a key, position or button needs its own builder.
SDL_Event suceso(TipoSuceso tipo) {
  SDL_Event e{};
  e.type = tipo;
  return e;
}
