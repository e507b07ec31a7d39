// sesion - the program headless: SDL's video, the start-up scene and its passes
#include "harness/sesion.h"

#include <cstdlib>

#include "app/escena_inicial.h"
#include "render/informar_fallo.h"

SesionHeadless::~SesionHeadless() {
  SDL_FreeSurface(lienzo_inicial_);
  if (ventana_ != nullptr) {
    SDL_FreeSurface(video.pantalla);
    video.pantalla = ventana_;
  }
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
  if (escena_) {
    // The layer as start-up leaves it, circles painted, for reponer.
    SDL_Surface* l = video.lienzo;
    lienzo_inicial_ = SDL_ConvertSurface(l, l->format, SDL_SWSURFACE);
    if (lienzo_inicial_ == nullptr) {
      informar_fallo("cannot keep the start-up layer");
      return false;
    }
  }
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

bool SesionHeadless::reponer() {
  SDL_Event resto;
  while (SDL_PollEvent(&resto) == 1) {
  }
  if (!escena_ || lienzo_inicial_ == nullptr) {
    return false;
  }
  bucle = Bucle();
  if (!poner_cuerpos(escena)) {
    return false;
  }
  SDL_BlitSurface(lienzo_inicial_, nullptr, video.lienzo, nullptr);
  crear_obstaculos_iniciales(escena, video.lienzo);
  return true;
}

bool SesionHeadless::sin_presentar() {
  if (ventana_ != nullptr || video.pantalla == nullptr) {
    return ventana_ != nullptr;
  }
  const SDL_PixelFormat* f = video.pantalla->format;
  SDL_Surface* sustituta =
      SDL_CreateRGBSurface(SDL_SWSURFACE, video.pantalla->w, video.pantalla->h, f->BitsPerPixel,
                           f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (sustituta == nullptr) {
    return false;
  }
  ventana_ = video.pantalla;
  video.pantalla = sustituta;
  return true;
}

bool SesionHeadless::encolar(SDL_Event evento) {
  return SDL_PushEvent(&evento) == 0;
}

void SesionHeadless::pasar() {
  pasada(bucle, escena, video);
}
