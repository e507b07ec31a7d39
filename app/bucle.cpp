// bucle - the loop state, one pass of the main loop, and the entry point
#include "app/bucle.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/ayuda.h"
#include "app/control_tiempo.h"
#include "app/escena_inicial.h"
#include "app/eventos.h"
#include "app/grabacion.h"
#include "app/guardado.h"
#include "app/guion.h"
#include "app/instantanea.h"
#include "app/volcado.h"
#include "base/citar.h"
#include "base/entero.h"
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
  const Uint32 transcurrido = SDL_GetTicks() - t_inicio;
  if (transcurrido < 2) {
    SDL_Delay(3 - transcurrido);
  }
}

void pasada(Bucle& bucle, Escena& escena, Video& video) {
  // At most one event per pass: a burst is worked off over several passes.
  SDL_Event event;
  pasada(bucle, escena, video, SDL_PollEvent(&event) == 1 ? &event : nullptr);
}

void pasada(Bucle& bucle, Escena& escena, Video& video, const SDL_Event* evento) {
  if (evento != nullptr) {
    const Vistazo antes = mirar(escena);
    procesar_evento(*evento, bucle, escena, video);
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

int ejecutar(const Opciones& opciones, const std::string& datos,
             const volatile std::sig_atomic_t* parar) {
  std::string error;
  Guion guion;
  if (opciones.reproducir && !leer_guion(*opciones.reproducir, guion, error)) {
    std::cerr << "sandbox: " << citar(*opciones.reproducir) << ": " << error << '\n';
    return 2;
  }
  // A saved sandbox is outside input: read whole and checked before anything starts.
  std::shared_ptr<const Instantanea> inicio = guion.inicio;
  if (opciones.abrir) {
    auto abierta = std::make_shared<Instantanea>();
    if (!leer_guardado(*opciones.abrir, *abierta, error)) {
      std::cerr << "sandbox: " << citar(*opciones.abrir) << ": " << error << '\n';
      return 2;
    }
    inicio = std::move(abierta);
  }
  Grabacion grabacion;
  if (opciones.grabar && !grabacion.abrir(*opciones.grabar, opciones.forzar, error)) {
    std::cerr << "sandbox: " << citar(*opciones.grabar) << ": " << error << '\n';
    return 1;
  }
  // A session that goes on from a saved sandbox is recorded with it at its head, so that
  // the recording plays on its own and cannot be played from the wrong state.
  if (opciones.grabar && inicio != nullptr) {
    std::ostringstream estado;
    escribir_guardado(estado, *inicio);
    if (!grabacion.anotar_inicio(estado.str(), error)) {
      std::cerr << "sandbox: " << citar(*opciones.grabar) << ": " << error << '\n';
      grabacion.descartar();
      return 1;
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    informar_fallo("cannot start the video subsystem");
    grabacion.descartar();
    return 1;
  }
  // The scene's lists go when it does, after the video subsystem, in the order lp, lc, l1
  // (the reverse of their declaration).
  Escena escena;
  Video video;
  video.datos = datos;
  Bucle bucle;
  if (!arrancar(bucle, escena, video)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    grabacion.descartar();
    return 1;
  }
  // Only the window shows the help: the headless sessions leave the font unloaded.
  if (!cargar_letras(video.ayuda.letras, video.datos)) {
    desmontar(escena, video);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    grabacion.descartar();
    return 1;
  }
  video.ayuda.repeticion = opciones.reproducir.has_value();
  std::int64_t primera = 0;
  if (inicio != nullptr && !restaurar(*inicio, bucle, primera, escena, video)) {
    informar_fallo("cannot hold the saved state");
    desmontar(escena, video);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    grabacion.descartar();
    return 1;
  }
  const auto comienzo = std::chrono::steady_clock::now();
  SesionVentana sesion;
  sesion.grabacion = opciones.grabar ? &grabacion : nullptr;
  sesion.cinta = opciones.reproducir ? &guion : nullptr;
  sesion.primera = primera;
  sesion.limite = opciones.pasadas;
  bool perdida = false;
  sesion.perdida = &perdida;
  sesion.parar = parar;
  bool historia_ok = true;
  const std::int64_t pasadas = jugar_con_tiempo(bucle, escena, video, sesion, historia_ok);
  if (!historia_ok) {
    std::cerr << "sandbox: out of memory for the session's history\n";
  }
  const std::chrono::duration<double, std::milli> duracion =
      std::chrono::steady_clock::now() - comienzo;
  if (opciones.volcar) {
    volcar_estado(std::cout, bucle, escena);
  }
  desmontar(escena, video);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (opciones.pasadas > 0) {
    std::cout << std::flush;
    std::printf("%lld passes in %.1f ms\n", static_cast<long long>(pasadas), duracion.count());
  }
  if (opciones.grabar && !grabacion.terminar(primera + pasadas, error)) {
    // A failure told during the session has its line already.
    if (!error.empty()) {
      std::cerr << "sandbox: " << citar(*opciones.grabar) << ": " << error << '\n';
    }
    return 1;
  }
  if (parar != nullptr && *parar != 0) {
    const int numero = *parar;
    std::cerr << "sandbox: stopped by signal " << numero << " (" << strsignal(numero) << ") after "
              << pasadas << " passes" << (opciones.grabar ? ", the recording whole" : "") << '\n';
    return 128 + numero;
  }
  return perdida ? 1 : 0;
}

int SDL_main(int argc, char* argv[]) {
  Opciones opciones;
  std::string error;
  if (!leer_opciones(argc, argv, opciones, error)) {
    std::cerr << error << '\n';
    return 2;
  }
  return ejecutar(opciones);
}
