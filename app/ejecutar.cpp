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

#include "app/ajustar_ventana.h"
#include "base/citar.h"
#include "bucle/pasada.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "render/informar_fallo.h"
#include "render/mostrar.h"
#include "tiempo/control_tiempo.h"

namespace {

// The video subsystem, and the window's surfaces and sprites once arrancar has made them:
// released in that order however the session ends. The scene's lists go after them, with
// the scene, in the order lp, lc, l1 (the reverse of their declaration).
class Montaje {
 public:
  Montaje(Escena& escena, Video& video) : escena_(escena), video_(video) {}
  Montaje(const Montaje&) = delete;
  Montaje& operator=(const Montaje&) = delete;
  ~Montaje() {
    if (montado_) {
      desmontar(escena_, video_);
    }
    cerrar_muestra(video_.muestra, video_.pantalla);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void montado() { montado_ = true; }

 private:
  Escena& escena_;
  Video& video_;
  bool montado_ = false;
};

// What a session in the window leaves for the lines after it.
struct Jugada {
  std::int64_t primera = 0;  // the pass it started from
  std::int64_t pasadas = 0;  // the passes it ran
  double ms = 0;             // how long they took
  bool perdida = false;      // its recording lost a line
};

// Starts the video, plays the session in the window and tears it all down (a recording that
// fails to start is the caller's to drop). False after the error line when the start fails.
bool jugar(const Opciones& opciones, const std::string& datos, const Guion& guion,
           const Instantanea* inicio, Grabacion& grabacion, const volatile std::sig_atomic_t* parar,
           Jugada& jugada) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    informar_fallo("cannot start the video subsystem");
    return false;
  }
  Escena escena;
  Video video;
  video.datos = datos;
  ajustar_ventana(opciones.escala, video.muestra);
  video.muestra.completa = opciones.completa;
  Bucle bucle;
  Montaje montaje(escena, video);
  if (!arrancar(bucle, escena, video)) {
    return false;
  }
  montaje.montado();
  // Only the window shows the help: the headless sessions leave the font unloaded.
  if (!cargar_letras(video.ayuda.letras, video.datos)) {
    return false;
  }
  video.ayuda.repeticion = opciones.reproducir.has_value();
  if (inicio != nullptr && !restaurar(*inicio, bucle, jugada.primera, escena, video)) {
    informar_fallo("cannot hold the saved state");
    return false;
  }
  const auto comienzo = std::chrono::steady_clock::now();
  SesionVentana sesion;
  sesion.grabacion = opciones.grabar ? &grabacion : nullptr;
  sesion.cinta = opciones.reproducir ? &guion : nullptr;
  sesion.primera = jugada.primera;
  sesion.limite = opciones.pasadas;
  sesion.perdida = &jugada.perdida;
  sesion.parar = parar;
  bool historia_ok = true;
  jugada.pasadas = jugar_con_tiempo(bucle, escena, video, sesion, historia_ok);
  if (!historia_ok) {
    std::cerr << "sandbox: out of memory for the session's history\n";
  }
  jugada.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - comienzo)
                  .count();
  if (opciones.volcar) {
    volcar_estado(std::cout, bucle, escena);
  }
  return true;
}

}  // namespace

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
      return 1;
    }
  }
  Jugada jugada;
  // A recording whose session never starts is dropped with it (~Grabacion).
  if (!jugar(opciones, datos, guion, inicio.get(), grabacion, parar, jugada)) {
    return 1;
  }
  const std::int64_t primera = jugada.primera;
  const std::int64_t pasadas = jugada.pasadas;
  if (opciones.pasadas > 0) {
    std::cout << std::flush;
    std::printf("%lld passes in %.1f ms\n", static_cast<long long>(pasadas), jugada.ms);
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
  return jugada.perdida ? 1 : 0;
}
