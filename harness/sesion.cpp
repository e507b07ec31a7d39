// sesion - the program headless: SDL's video, the start-up scene and its passes
#include "harness/sesion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/entero.h"
#include "bucle/escena_inicial.h"
#include "bucle/pasada.h"
#include "render/informar_fallo.h"
#include "render/raster.h"

namespace {

// A surface of w x h in the pixel format of another.
SDL_Surface* con_formato_de(const SDL_Surface* modelo, int w, int h) {
  const SDL_PixelFormat* f = modelo->format;
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                              f->Amask);
}

}  // namespace

SesionHeadless::~SesionHeadless() {
  SDL_FreeSurface(lienzo_inicial_);
  SDL_FreeSurface(un_pixel_);
  if (ventana_ != nullptr) {
    SDL_FreeSurface(sustituta_);
    miniatura_.soltar();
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
    un_pixel_ = con_formato_de(l, 1, 1);
    if (lienzo_inicial_ == nullptr || un_pixel_ == nullptr) {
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

bool SesionHeadless::reponer(const SDL_Rect* tocada) {
  SDL_Event resto;
  while (SDL_PollEvent(&resto) == 1) {
  }
  if (!escena_ || lienzo_inicial_ == nullptr || un_pixel_ == nullptr) {
    return false;
  }
  bucle = Bucle();
  if (!poner_cuerpos(escena)) {
    return false;
  }
  // The layer gets back its start-up picture with the circles already on it; painting them
  // again would cost more than the rest of a short input, so they go into one pixel.
  if (tocada == nullptr) {
    SDL_BlitSurface(lienzo_inicial_, nullptr, video.lienzo, nullptr);
  } else if (tocada->w > 0 && tocada->h > 0) {
    SDL_Rect desde = *tocada;
    SDL_Rect hasta = *tocada;
    SDL_BlitSurface(lienzo_inicial_, &desde, video.lienzo, &hasta);
  }
  crear_obstaculos_iniciales(escena, un_pixel_);
  return true;
}

SDL_Rect SesionHeadless::pintado_desde(std::int32_t primeros) {
  const SDL_Surface* l = video.lienzo;
  std::int64_t x0 = l->w;
  std::int64_t y0 = l->h;
  std::int64_t x1 = -1;
  std::int64_t y1 = -1;
  Obstaculos& l1 = escena.l1;
  l1.ir_primero();
  for (std::int32_t i = 0; !l1.fin(); ++i, l1.avanzar()) {
    const Circulo* c = l1.actual();
    if (i < primeros) {
      continue;
    }
    // A circle keeps the whole numbers it was painted with, as floats: exact below 2^24 and
    // within a part in 2^24 of them above, which the box is widened by.
    const double extremo = std::fabs(c->centro.x) + std::fabs(c->centro.y) + c->radio;
    const std::int64_t holgura = entero_truncado(extremo / 8388608.0);
    const CajaDisco caja = caja_de_disco(entero_truncado(c->centro.x), entero_truncado(c->centro.y),
                                         entero_truncado(c->radio));
    x0 = std::min(x0, caja.x0 - holgura);
    y0 = std::min(y0, caja.y0 - holgura);
    x1 = std::max(x1, caja.x1 + holgura);
    y1 = std::max(y1, caja.y1 + holgura);
  }
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min<std::int64_t>(x1, l->w - 1);
  y1 = std::min<std::int64_t>(y1, l->h - 1);
  if (x1 < x0 || y1 < y0) {
    return SDL_Rect{0, 0, 0, 0};
  }
  // Within the layer, whose sides fit SDL's 16 bits.
  return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0),
                  static_cast<Uint16>(x1 - x0 + 1), static_cast<Uint16>(y1 - y0 + 1)};
}

bool SesionHeadless::sin_presentar() {
  if (ventana_ != nullptr || video.pantalla == nullptr) {
    return ventana_ != nullptr;
  }
  sustituta_ = con_formato_de(video.pantalla, video.pantalla->w, video.pantalla->h);
  if (sustituta_ == nullptr || !miniatura_.preparar(video.pantalla)) {
    SDL_FreeSurface(sustituta_);
    miniatura_.soltar();
    sustituta_ = nullptr;
    return false;
  }
  ventana_ = video.pantalla;
  video.pantalla = sustituta_;
  return true;
}

void SesionHeadless::en_miniatura(bool si) {
  if (ventana_ != nullptr) {
    video.pantalla = si ? miniatura_.superficie() : sustituta_;
  }
}

bool SesionHeadless::encolar(SDL_Event evento) {
  return SDL_PushEvent(&evento) == 0;
}

void SesionHeadless::pasar() {
  dar_pasada(bucle, escena, video);
}

void SesionHeadless::pasar(const SDL_Event* evento) {
  dar_pasada(bucle, escena, video, evento);
}
