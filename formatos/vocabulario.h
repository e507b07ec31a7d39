// vocabulario - the words of a script's and a recording's events, written once for both
#pragma once

#include <SDL.h>

#include <string>

#include "formatos/eventos_sdl.h"

/// What follows an event's word on its line.
enum class Carga {
  tecla,     ///< a key name
  posicion,  ///< the pointer's x and y
  boton,     ///< nothing: the button acts at the last motion's position
  nada,      ///< nothing
};

/// One kind of event as a line names it: the word after `at P`, the SDL type, what follows.
struct PalabraEvento {
  const char* palabra;
  TipoSuceso tipo;
  Carga carga;
};

/// Every kind of event a script may hold and a recording writes, in the order the usage lists
/// them. Both directions look here: a kind added to one is added to the other.
inline constexpr PalabraEvento kPalabrasEvento[] = {
    {"keydown", SDL_KEYDOWN, Carga::tecla},
    {"keyup", SDL_KEYUP, Carga::tecla},
    {"motion", SDL_MOUSEMOTION, Carga::posicion},
    {"buttondown", SDL_MOUSEBUTTONDOWN, Carga::boton},
    {"buttonup", SDL_MOUSEBUTTONUP, Carga::boton},
    {"quit", SDL_QUIT, Carga::nada},
};

/// A key the program acts on and its name in a script.
struct NombreTecla {
  const char* nombre;
  SDLKey tecla;
};

/// Every key a script may name; any other key has no line.
inline constexpr NombreTecla kTeclas[] = {
    {"escape", SDLK_ESCAPE}, {"space", SDLK_SPACE}, {"b", SDLK_b},   {"c", SDLK_c},
    {"g", SDLK_g},           {"l", SDLK_l},         {"p", SDLK_p},   {"up", SDLK_UP},
    {"left", SDLK_LEFT},     {"right", SDLK_RIGHT}, {"f1", SDLK_F1},
};

/// The row of the word, or null.
const PalabraEvento* palabra_por_nombre(const std::string& palabra);

/// The row of the SDL event type, or null for a kind no line names.
const PalabraEvento* palabra_por_tipo(TipoSuceso tipo);

/// The key symbol for a script key name (escape space b c g l p up left right
/// f1), or SDLK_UNKNOWN.
SDLKey tecla_por_nombre(const std::string& nombre);

/// Every script key name, in one line separated by spaces.
std::string nombres_de_teclas();

/// The script name of a key the program acts on, or null for any other key.
const char* nombre_de_tecla(SDLKey tecla);
