// bucle - the loop state, one pass of the main loop, and the entry point
#include "app/bucle.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/escena_inicial.h"
#include "app/eventos.h"
#include "dynamics/comandos.h"
#include "dynamics/control.h"
#include "dynamics/paso_fisico.h"
#include "render/cuadro.h"
#include "render/informar_fallo.h"

namespace {

// The one start-up, with the window opened or found open.
bool poner_en_marcha(Bucle& bucle, Escena& escena, Video& video, bool abrir_ventana) {
  bucle = Bucle();
  if (!crear_cuerpos(escena)) {
    return false;
  }
  // The sprites are loaded first and keep the format they were loaded in.
  const bool video_listo =
      abrir_ventana ? iniciar_video(video, kAnchoVentana, kAltoVentana) : montar_video(video);
  if (!video_listo) {
    liberar_sprites(escena);
    return false;
  }
  crear_obstaculos_iniciales(escena, video.lienzo);
  return true;
}

}  // namespace

bool arrancar(Bucle& bucle, Escena& escena, Video& video) {
  return poner_en_marcha(bucle, escena, video, true);
}

bool rearrancar(Bucle& bucle, Escena& escena, Video& video) {
  desmontar(escena, video);
  return poner_en_marcha(bucle, escena, video, false);
}

void pasada(Bucle& bucle, Escena& escena, Video& video) {
  // At most one event per pass: a burst is worked off over several passes.
  SDL_Event event;
  if (SDL_PollEvent(&event) == 1) {
    procesar_evento(event, bucle, escena, video);
  }
  // A command given in this pass takes the place of control and physics.
  if (bucle.modo == 0 && bucle.frame % 10 == 0) {
    controlar_cuerpo(escena);
  }
  if (bucle.frame % 2 == 0 && bucle.modo == 0) {
    paso_fisico(escena.l1, escena.lc, escena.lp, video.lienzo);
  }
  if (bucle.modo == 1) {
    lanzar_bola(escena);
    bucle.modo = 0;
  }
  if (bucle.modo == 2) {
    duplicar_cuerpo(escena);
    bucle.modo = 0;
  }
  if (compone(bucle)) {
    componer_cuadro(video, escena);
  }
  // Wrapping at a multiple of 10 keeps every gate's pattern and never overflows.
  bucle.frame = bucle.frame >= kFrameVuelta - 1 ? 0 : bucle.frame + 1;
}

void desmontar(Escena& escena, Video& video) {
  liberar_video(video);
  // The sprites live for the whole run; they go last, so that no surface is left behind.
  liberar_sprites(escena);
}

int ejecutar(std::int64_t limite) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    informar_fallo("cannot start the video subsystem");
    return 1;
  }
  // The scene's lists go when it does, after the video subsystem, in the order lp, lc, l1
  // (the reverse of their declaration).
  Escena escena;
  Video video;
  Bucle bucle;
  if (!arrancar(bucle, escena, video)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 1;
  }
  // Passes are counted apart from frame, which wraps.
  std::int64_t pasadas = 0;
  const auto comienzo = std::chrono::steady_clock::now();
  while (bucle.corriendo && (limite <= 0 || pasadas < limite)) {
    const Uint32 t_inicio = SDL_GetTicks();
    pasada(bucle, escena, video);
    ++pasadas;
    // Unsigned, so the clock's wrap-around does no harm.
    const Uint32 transcurrido = SDL_GetTicks() - t_inicio;
    if (transcurrido < 2) {
      SDL_Delay(3 - transcurrido);
    }
  }
  const std::chrono::duration<double, std::milli> duracion =
      std::chrono::steady_clock::now() - comienzo;
  desmontar(escena, video);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (limite > 0) {
    std::printf("%lld passes in %.1f ms\n", static_cast<long long>(pasadas), duracion.count());
  }
  return 0;
}

int SDL_main(int, char*[]) {
  return ejecutar(0);
}
