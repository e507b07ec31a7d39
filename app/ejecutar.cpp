// ejecutar - the program: its files, the start-up, the loop with time in the user's hands,
// the tear-down
#include "app/ejecutar.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "base/citar.h"
#include "bucle/pasada.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "render/informar_fallo.h"
#include "tiempo/control_tiempo.h"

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
