// ajustar_ventana - the window's size on the screen it opens on: fitted, or as asked
#include "app/ajustar_ventana.h"

#include <SDL.h>

#include <cstring>

#include "bucle/bucle.h"
#include "render/mostrar.h"

void tamano_de_ventana(std::optional<double> pedida, int ancho_pantalla, int alto_pantalla,
                       int& ancho, int& alto) {
  ancho = kAnchoVentana;
  alto = kAltoVentana;
  if (pedida) {
    ancho = lado_escalado(kAnchoVentana, *pedida);
    alto = lado_escalado(kAltoVentana, *pedida);
  } else if (ancho_pantalla > 0 && alto_pantalla > 0 &&
             (ancho_pantalla < kAnchoVentana || alto_pantalla < kAltoVentana)) {
    const SDL_Rect r =
        rectangulo_centrado(kAnchoVentana, kAltoVentana, ancho_pantalla, alto_pantalla);
    ancho = r.w;
    alto = r.h;
  }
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
  tamano_de_ventana(pedida, muestra.escritorio_ancho, muestra.escritorio_alto, muestra.ancho,
                    muestra.alto);
}
