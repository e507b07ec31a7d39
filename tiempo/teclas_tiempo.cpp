// teclas_tiempo - the keys of the time controls, which the simulation never sees
#include "tiempo/teclas_tiempo.h"

bool tecla_de_tiempo(SDLKey tecla) {
  switch (tecla) {
    case kTeclaPausa:
    case SDLK_PAUSE:
    case kTeclaCuadro:
    case kTeclaPasada:
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS:
    case SDLK_0:
    case SDLK_KP0:
    case kTeclaAtras:
    case kTeclaSaltoAtras:
    case kTeclaInicio:
    case kTeclaFin:
      return true;
    default:
      return false;
  }
}
