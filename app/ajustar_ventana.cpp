// ajustar_ventana - the window's size on the screen it opens on: fitted, or as asked
#include "app/ajustar_ventana.h"

#include <SDL.h>

#include <cstring>

#include "bucle/bucle.h"
#include "render/mostrar.h"

double factor_de_ventana(std::optional<double> pedida, int ancho_pantalla, int alto_pantalla) {
  if (pedida) {
    return *pedida;
  }
  if (ancho_pantalla <= 0 || alto_pantalla <= 0 ||
      (ancho_pantalla >= kAnchoVentana && alto_pantalla >= kAltoVentana)) {
    return 1;
  }
  return escala_que_cabe(kAnchoVentana, kAltoVentana, ancho_pantalla, alto_pantalla);
}

void ajustar_ventana(std::optional<double> pedida, Muestra& muestra) {
  char driver[32] = "";
  SDL_VideoDriverName(driver, sizeof driver);
  // Before the first mode is set, SDL's current mode is the screen's.
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (info != nullptr && std::strcmp(driver, "dummy") != 0) {
    muestra.escritorio_ancho = info->current_w;
    muestra.escritorio_alto = info->current_h;
  }
  muestra.factor = factor_de_ventana(pedida, muestra.escritorio_ancho, muestra.escritorio_alto);
}
