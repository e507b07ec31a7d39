// sesion - the program headless: SDL's video, the start-up scene and its passes
#include "harness/sesion.h"

#include <cstdlib>

#include "render/informar_fallo.h"

SesionHeadless::~SesionHeadless() {
  if (escena_) {
    desmontar(escena, video);
  }
  if (sdl_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
}

bool SesionHeadless::iniciar() {
  // Without a display SDL 1.2 would fall back to terminal art.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    informar_fallo("cannot start the video subsystem");
    return false;
  }
  sdl_ = true;
  escena_ = arrancar(bucle, escena, video);
  return escena_;
}

bool SesionHeadless::reiniciar() {
  // What the last run left queued is not the new run's input.
  SDL_Event resto;
  while (SDL_PollEvent(&resto) == 1) {
  }
  // Only the window outlives a restart, as it would not outlive a new run.
  escena_ =
      video.pantalla != nullptr ? rearrancar(bucle, escena, video) : arrancar(bucle, escena, video);
  return escena_;
}

bool SesionHeadless::encolar(SDL_Event evento) {
  return SDL_PushEvent(&evento) == 0;
}

void SesionHeadless::pasar() {
  pasada(bucle, escena, video);
}
