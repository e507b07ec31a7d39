// ejecutar - the program: its files, the start-up, the loop with time in the user's hands,
// the tear-down
#include "app/ejecutar.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/ajustar_ventana.h"
#include "app/buscar_datos.h"
#include "base/citar.h"
#include "bucle/ayuda.h"
#include "bucle/pasada.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "render/informar_fallo.h"
#include "render/mostrar.h"
#include "sonido/dispositivo.h"
#include "sonido/sonido.h"
#include "tiempo/control_tiempo.h"
#include "tiempo/elegir_archivo.h"

namespace {

// What a session in the window leaves for the lines after it.
struct Jugada {
  std::int64_t primera = 0;  // the pass it started from
  std::int64_t pasadas = 0;  // the passes it ran
  double ms = 0;             // how long they took
  bool perdida = false;      // its recording lost a line
};

// One session in the window: what it starts from and what it is given.
struct Partida {
  const Guion* cinta = nullptr;         // a replay's script; null: the user plays
  const Instantanea* inicio = nullptr;  // the state it goes on from, or null for the start-up
  Grabacion* grabacion = nullptr;       // what records the user's session, or null
  std::int64_t limite = 0;              // above 0: it ends after this many passes
  std::string aviso;                    // what the window says as it starts, if anything
};

bool replay_de(const Apertura& abierta) {
  return abierta.clase != ClaseAbrible::guardado;
}

// The folder of the installed examples in the data folder, when there is one.
std::vector<std::string> carpetas_para_abrir(const std::string& datos) {
  std::vector<std::string> carpetas = {""};
  const std::string ejemplos = datos.empty() ? kCarpetaEjemplos : datos + "/" + kCarpetaEjemplos;
  std::error_code error;
  if (std::filesystem::is_directory(ejemplos, error)) {
    carpetas.push_back(ejemplos);
  }
  return carpetas;
}

// The window and what it shows, kept from one session to the next: the video subsystem, and
// the window's surfaces and sprites once started, released in that order however the program
// ends. The scene's lists go after them, with the scene, in the order lp, lc, l1 (the reverse
// of their declaration).
class Ventana {
 public:
  Ventana(const std::string& datos, const Opciones& opciones)
      : opciones_(opciones), sonido_(&dispositivo_, opciones.mudo) {
    video_.datos = datos;
  }
  Ventana(const Ventana&) = delete;
  Ventana& operator=(const Ventana&) = delete;
  ~Ventana() {
    if (montada_) {
      desmontar(escena_, video_);
    }
    if (subsistema_) {
      cerrar_muestra(video_.muestra, video_.pantalla);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  }

  // The scene as the program starts it: the window opened for the first session and kept for
  // the next, with the help as a new start shows it. False after the error line.
  bool arrancar_escena() {
    if (!subsistema_) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        informar_fallo("cannot start the video subsystem");
        return false;
      }
      subsistema_ = true;
      // The device outlives the window: the last sounds play out after it has closed. It is
      // opened before the window, so that the window shows once the program is ready for input.
      con_sonido_ = dispositivo_.abrir(sin_sonido_);
      // The window's size and mode are the command line's, kept for every session.
      ajustar_ventana(opciones_.escala, video_.muestra);
      video_.muestra.completa = opciones_.completa;
    }
    Letras letras = std::move(video_.ayuda.letras);
    video_.ayuda = Ayuda();
    video_.ayuda.letras = std::move(letras);
    const bool abierta = montada_;
    montada_ = false;
    if (!(abierta ? rearrancar(bucle_, escena_, video_) : arrancar(bucle_, escena_, video_))) {
      return false;
    }
    montada_ = true;
    // Only the window shows the help: the headless sessions leave the font unloaded.
    if (!abierta && !cargar_letras(video_.ayuda.letras, video_.datos)) {
      return false;
    }
    // Told once the window is up, so that a start that fails says only why.
    if (!abierta && !con_sonido_) {
      std::cerr << "sandbox: no audio device (" << sin_sonido_ << "): playing without sound\n";
    }
    return true;
  }

  // Plays one session from a new start; false after the error line when it cannot start.
  bool jugar(const Partida& partida, PedidoAbrir* abrir, const volatile std::sig_atomic_t* parar,
             Jugada& jugada) {
    if (!arrancar_escena()) {
      return false;
    }
    video_.ayuda.repeticion = partida.cinta != nullptr;
    if (partida.inicio != nullptr &&
        !restaurar(*partida.inicio, bucle_, jugada.primera, escena_, video_)) {
      informar_fallo("cannot hold the saved state");
      return false;
    }
    if (!partida.aviso.empty()) {
      avisar(video_.ayuda, partida.aviso);
    }
    const auto comienzo = std::chrono::steady_clock::now();
    SesionVentana sesion;
    sesion.grabacion = partida.grabacion;
    sesion.cinta = partida.cinta;
    sesion.primera = jugada.primera;
    sesion.limite = partida.limite;
    sesion.perdida = &jugada.perdida;
    sesion.parar = parar;
    sesion.abrir = abrir;
    sesion.sonido = &sonido_;
    bool historia_ok = true;
    jugada.pasadas = jugar_con_tiempo(bucle_, escena_, video_, sesion, historia_ok);
    if (!historia_ok) {
      std::cerr << "sandbox: out of memory for the session's history\n";
    }
    jugada.ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - comienzo)
            .count();
    return true;
  }

  void volcar() { volcar_estado(std::cout, bucle_, escena_); }

 private:
  const Opciones& opciones_;
  // Declared first, so that it goes last: after the window (the destructor's body).
  Dispositivo dispositivo_;
  std::string sin_sonido_;
  bool con_sonido_ = false;
  Sonido sonido_;
  Escena escena_;
  Video video_;
  Bucle bucle_;
  bool subsistema_ = false;
  bool montada_ = false;
};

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
  Ventana ventana(datos, opciones);
  PedidoAbrir pedido;
  pedido.carpetas = carpetas_para_abrir(datos);
  Partida partida;
  partida.cinta = opciones.reproducir ? &guion : nullptr;
  partida.inicio = inicio.get();
  partida.grabacion = opciones.grabar ? &grabacion : nullptr;
  partida.limite = opciones.pasadas;
  Jugada jugada;
  // A recording whose session never starts is dropped with it (~Grabacion).
  if (!ventana.jugar(partida, &pedido, parar, jugada)) {
    return 1;
  }
  const std::int64_t primera = jugada.primera;
  const std::int64_t pasadas = jugada.pasadas;
  int estado = 0;
  if (opciones.grabar && !grabacion.terminar(primera + pasadas, error)) {
    // A failure told during the session has its line already.
    if (!error.empty()) {
      std::cerr << "sandbox: " << citar(*opciones.grabar) << ": " << error << '\n';
    }
    estado = 1;
  }
  bool perdida = jugada.perdida;
  std::int64_t ultimas = pasadas;  // the passes of the session the program ends in
  // A file opened from the list starts the next session in the same window, as --open or
  // --replay would start the program; the command line's --record and --passes were the first
  // session's, and --dump prints the state the program ends with.
  while (pedido.abierta && (parar == nullptr || *parar == 0)) {
    const Apertura abierta = std::move(*pedido.abierta);
    pedido.abierta.reset();
    Partida siguiente;
    siguiente.aviso = std::string(replay_de(abierta) ? "Replaying " : "Opened ") + abierta.ruta +
                      " (" + nombre_de_clase(abierta.clase) + ")";
    siguiente.cinta = replay_de(abierta) ? &abierta.guion : nullptr;
    siguiente.inicio = abierta.inicio.get();
    Jugada otra;
    if (!ventana.jugar(siguiente, &pedido, parar, otra)) {
      return 1;
    }
    perdida = perdida || otra.perdida;
    ultimas = otra.pasadas;
  }
  if (opciones.volcar) {
    ventana.volcar();
  }
  // The count is the first session's, the one --passes ended.
  if (opciones.pasadas > 0) {
    std::cout << std::flush;
    std::printf("%lld passes in %.1f ms\n", static_cast<long long>(pasadas), jugada.ms);
  }
  if (estado != 0) {
    return estado;
  }
  if (parar != nullptr && *parar != 0) {
    const int numero = *parar;
    std::cerr << "sandbox: stopped by signal " << numero << " (" << strsignal(numero) << ") after "
              << ultimas << " passes" << (opciones.grabar ? ", the recording whole" : "") << '\n';
    return 128 + numero;
  }
  return perdida ? 1 : 0;
}
