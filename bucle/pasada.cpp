// pasada - one pass of the main loop, and the start-up, pacing and tear-down around it
#include "bucle/pasada.h"

#include <SDL.h>

#include <cstring>
#include <iostream>

#include "base/entero.h"
#include "bucle/ayuda.h"
#include "bucle/escena_inicial.h"
#include "bucle/eventos.h"
#include "dynamics/comandos.h"
#include "dynamics/control.h"
#include "dynamics/paso_fisico.h"
#include "render/cuadro.h"
#include "render/informar_fallo.h"

namespace {

// The one start-up, with the window opened or found open.
bool poner_en_marcha(Bucle& bucle, Escena& escena, Video& video, bool abrir_ventana) {
  bucle = Bucle();
  if (!crear_cuerpos(escena, video.datos)) {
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

// A landed drop has added its crater last: the blast's ring starts there. Every walk of the
// circles places the cursor first, so reading the last one changes nothing the pass does.
void mostrar_estallido(Escena& escena, std::int32_t circulos_antes, Ayuda& ayuda) {
  Circulo crater;
  if (escena.l1.cantidad() > circulos_antes && !ayuda.letras.tinta.empty()) {
    escena.l1.ir_ultimo();
    if (escena.l1.obtener(crater)) {
      anotar_estallido(ayuda, entero_truncado(crater.centro.x), entero_truncado(crater.centro.y),
                       entero_truncado(crater.radio));
    }
  }
}

}  // namespace

bool arrancar(Bucle& bucle, Escena& escena, Video& video) {
  return poner_en_marcha(bucle, escena, video, true);
}

bool rearrancar(Bucle& bucle, Escena& escena, Video& video) {
  desmontar(escena, video);
  return poner_en_marcha(bucle, escena, video, false);
}

// Pacing: a pass that took under 2 ms waits out the rest of 3. Unsigned, so the clock's
// wrap-around does no harm.
void pausar(Uint32 t_inicio) {
  const Uint32 espera = espera_tras_pasada(t_inicio);
  if (espera > 0) {
    SDL_Delay(espera);
  }
}

Uint32 espera_tras_pasada(Uint32 t_inicio) {
  const Uint32 transcurrido = SDL_GetTicks() - t_inicio;
  return transcurrido < 2 ? 3 - transcurrido : 0;
}

void dar_pasada(Bucle& bucle, Escena& escena, Video& video) {
  // At most one event per pass: a burst is worked off over several passes.
  SDL_Event event;
  dar_pasada(bucle, escena, video, SDL_PollEvent(&event) == 1 ? &event : nullptr);
}

void dar_pasada(Bucle& bucle, Escena& escena, Video& video, const SDL_Event* evento) {
  dar_pasada(bucle, escena, video, evento, &std::cout);
}

void dar_pasada(Bucle& bucle, Escena& escena, Video& video, const SDL_Event* evento,
                std::ostream* consola) {
  if (evento != nullptr) {
    const Vistazo antes = mirar(escena);
    procesar_evento(*evento, bucle, escena, video, consola);
    atender_ayuda(*evento, antes, escena, bucle.modo, video.ayuda);
  }
  // A command given in this pass takes the place of control and physics.
  if (bucle.modo == 0 && bucle.frame % 10 == 0) {
    controlar_cuerpo(escena);
  }
  if (bucle.frame % 2 == 0 && bucle.modo == 0) {
    const std::int32_t circulos = escena.l1.cantidad();
    paso_fisico(escena.l1, escena.lc, escena.lp, video.lienzo);
    mostrar_estallido(escena, circulos, video.ayuda);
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
  avanzar_ayuda(video.ayuda);
  // Wrapping at a multiple of 10 keeps every gate's pattern and never overflows.
  bucle.frame = bucle.frame >= kFrameVuelta - 1 ? 0 : bucle.frame + 1;
}

void desmontar(Escena& escena, Video& video) {
  liberar_video(video);
  // The sprites live for the whole run; they go last, so that no surface is left behind.
  liberar_sprites(escena);
}
