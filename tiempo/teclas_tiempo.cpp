// teclas_tiempo - the keys of the time controls, which the simulation never sees
#include "tiempo/teclas_tiempo.h"

namespace {

struct TeclaTiempo {
  int tecla;
  AccionTiempo accion;
};

// Every time key, and what it does: the simulation ignores them all.
constexpr TeclaTiempo kTeclasTiempo[] = {
    {kTeclaPausa, AccionTiempo::pausa},
    {SDLK_PAUSE, AccionTiempo::pausa},
    {kTeclaCuadro, AccionTiempo::cuadro},
    {kTeclaPasada, AccionTiempo::pasada},
    {SDLK_MINUS, AccionTiempo::mas_lenta},
    {SDLK_KP_MINUS, AccionTiempo::mas_lenta},
    {SDLK_EQUALS, AccionTiempo::mas_rapida},
    {SDLK_PLUS, AccionTiempo::mas_rapida},
    {SDLK_KP_PLUS, AccionTiempo::mas_rapida},
    {SDLK_0, AccionTiempo::normal},
    {SDLK_KP0, AccionTiempo::normal},
    {kTeclaAtras, AccionTiempo::atras},
    {kTeclaSaltoAtras, AccionTiempo::salto_atras},
    {kTeclaInicio, AccionTiempo::inicio},
    {kTeclaFin, AccionTiempo::fin},
};

}  // namespace

AccionTiempo accion_de_tecla(int tecla) {
  for (const TeclaTiempo& t : kTeclasTiempo) {
    if (t.tecla == tecla) {
      return t.accion;
    }
  }
  return AccionTiempo::ninguna;
}

bool tecla_de_tiempo(SDLKey tecla) {
  return accion_de_tecla(tecla) != AccionTiempo::ninguna;
}
