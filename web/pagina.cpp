// pagina - the page's shell: the start-up scene played in a loop that hands
// control back to the browser after every animation frame, keys and pointer from the page;
// and the test mode, which plays a script through the same passes as sandbox-replay and
// leaves its dump for the page to show.
#include <SDL.h>
#include <emscripten.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "render/letras.h"
#include "sonido/sonido.h"
#include "tiempo/control_tiempo.h"
#include "tools/bitmaps/dibujar_bitmaps.h"
#include "web/salida_web.h"

namespace {

struct Juego {
  Bucle bucle;
  Escena escena;
  Video video;
  SesionVentana sesion;
  Grabacion grabacion;
  bool grabando = false;
  Guion guion;
  std::unique_ptr<PasosConTiempo> tiempo;
  double proximo = 0;  // when the next turn of the loop is due, on the page's clock
  std::int64_t turnos = 0;
};

Juego* juego = nullptr;

// The page's sound outlives its sessions, as the window's device does: V's choice carries over
// to the next session, and what still sounds plays out. Made with the first session.
struct Altavoz {
  SalidaWeb salida;
  Sonido sonido{&salida, false};
};
Altavoz* altavoz = nullptr;

// Where main draws the bitmaps.
constexpr const char* kDatos = "/datos";

// The window's loop of time control, a turn at a time: every turn that is due by now runs,
// each followed by the wait it asks for as if it had been waited, then the browser gets
// control back until its next animation frame. A turn that asks for no wait (the fastest
// speed) runs on until the frame's budget is spent.
constexpr double kPresupuestoMs = 12;
// After a stall (a hidden tab) the loop goes on from now, as the desktop's would, without a
// burst of the turns that were missed.
constexpr double kAtrasoMaximoMs = 50;

void ciclo() {
  Juego& j = *juego;
  const double inicio = emscripten_get_now();
  if (j.proximo < inicio - kAtrasoMaximoMs) {
    j.proximo = inicio;
  }
  while (j.tiempo->sigue() && j.proximo <= emscripten_get_now() &&
         emscripten_get_now() - inicio < kPresupuestoMs) {
    const double antes = emscripten_get_now();
    const Uint32 espera = j.tiempo->paso();
    ++j.turnos;
    j.proximo += (emscripten_get_now() - antes) + espera;
  }
  // The page's counters, which tests and the rate figures read.
  EM_ASM(Module.cuentas_pasadas = $0; Module.cuentas_turnos = $1; Module.pasada = $2;
         Module.sonido_activo = $3; Module.vigilar();
         , static_cast<double>(j.tiempo->pasadas()), static_cast<double>(j.turnos),
         static_cast<double>(j.tiempo->pasada()), altavoz->sonido.activo() ? 1 : 0);
  if (!j.tiempo->sigue()) {
    emscripten_cancel_main_loop();
    if (!j.tiempo->terminar()) {
      std::fprintf(stderr, "sandbox: out of memory for the history\n");
    }
    // As the program ends: the state, and the recording closed at the pass the session holds.
    std::ostringstream volcado;
    volcar_estado(volcado, j.bucle, j.escena);
    std::string error;
    const bool grabada = j.grabando && j.grabacion.terminar(j.tiempo->pasadas(), error);
    if (j.grabando && !grabada) {
      std::fprintf(stderr, "sandbox: /sesion.txt: %s\n", error.c_str());
    }
    std::cout << std::flush;
    EM_ASM(Module.volcado = UTF8ToString($0); Module.grabada = $1;
           if (Module.terminado) Module.terminado();, volcado.str().c_str(), grabada ? 1 : 0);
  }
}

}  // namespace

extern "C" {

// The page's input, turned into the events the desktop's SDL delivers.
EMSCRIPTEN_KEEPALIVE void sandbox_tecla(int abajo, int sym) {
  SDL_Event e = tecla(abajo ? SDL_KEYDOWN : SDL_KEYUP, static_cast<SDLKey>(sym));
  SDL_PushEvent(&e);
}

EMSCRIPTEN_KEEPALIVE void sandbox_raton(int tipo, int x, int y, int botones) {
  SDL_Event e;
  if (tipo == 0) {
    e = mover(static_cast<Uint16>(x), static_cast<Uint16>(y), 0, 0, static_cast<Uint8>(botones));
  } else {
    e = boton(tipo == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT,
              static_cast<Uint16>(x), static_cast<Uint16>(y));
  }
  SDL_PushEvent(&e);
}

// The keys the page maps: their SDL symbols for these headers, by DOM code.
EMSCRIPTEN_KEEPALIVE int sandbox_simbolo(const char* codigo) {
  const std::string c = codigo;
  if (c.size() == 4 && c.rfind("Key", 0) == 0) {
    return 'a' + (c[3] - 'A');
  }
  if (c.size() == 6 && c.rfind("Digit", 0) == 0) {
    return c[5];
  }
  struct Par {
    const char* codigo;
    int sym;
  };
  static constexpr Par kPares[] = {
      {"Escape", SDLK_ESCAPE},
      {"Space", SDLK_SPACE},
      {"ArrowUp", SDLK_UP},
      {"ArrowDown", SDLK_DOWN},
      {"ArrowLeft", SDLK_LEFT},
      {"ArrowRight", SDLK_RIGHT},
      {"F1", SDLK_F1},
      {"F2", SDLK_F2},
      {"F12", SDLK_F12},
      {"Backspace", SDLK_BACKSPACE},
      {"Home", SDLK_HOME},
      {"End", SDLK_END},
      {"Minus", SDLK_MINUS},
      {"Equal", SDLK_EQUALS},
      {"NumpadSubtract", SDLK_KP_MINUS},
      {"NumpadAdd", SDLK_KP_PLUS},
      {"Numpad0", SDLK_KP0},
      {"Pause", SDLK_PAUSE},
      {"PrintScreen", SDLK_PRINT},
  };
  for (const Par& p : kPares) {
    if (c == p.codigo) {
      return p.sym;
    }
  }
  return SDLK_UNKNOWN;
}

// Test mode: the script at ruta through the passes sandbox-replay runs; the dump is handed to
// the page and the last picture shown on the canvas.
EMSCRIPTEN_KEEPALIVE int sandbox_guion(const char* ruta) {
  Guion guion;
  std::string error;
  if (!leer_guion(ruta, guion, error)) {
    std::fprintf(stderr, "sandbox: %s: %s\n", ruta, error.c_str());
    return 2;
  }
  static SesionHeadless* sesion = nullptr;
  delete sesion;
  sesion = new SesionHeadless();
  sesion->video.datos = kDatos;
  if (!sesion->iniciar()) {
    return 1;
  }
  std::int64_t pasadas = 0;
  if (!reproducir(*sesion, guion, SalidasReplay{}, pasadas)) {
    return 1;
  }
  std::ostringstream volcado;
  volcar_estado(volcado, sesion->bucle, sesion->escena);
  // The console lines the passes printed come first, as sandbox-replay prints them.
  std::cout << std::flush;
  EM_ASM({ Module.volcado = UTF8ToString($0); }, volcado.str().c_str());
  SDL_Flip(sesion->video.pantalla);
  return 0;
}

// The running session, if any, torn down as the program ends it, its recording dropped: a
// file opened in the page starts a new session in its place.
void terminar_juego() {
  if (juego == nullptr) {
    return;
  }
  emscripten_cancel_main_loop();
  if (juego->grabando) {
    juego->grabacion.descartar();
  }
  juego->tiempo.reset();
  desmontar(juego->escena, juego->video);
  delete juego;
  juego = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

// Play mode: the window's session with the help panel and every time key, as the window
// opens; limite above 0 ends it after that many passes (a test's fixed picture).
EMSCRIPTEN_KEEPALIVE int sandbox_jugar(int limite, int grabar, const char* abrir,
                                       const char* repetir, int rapido) {
  terminar_juego();
  if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return 1;
  }
  if (altavoz == nullptr) {
    // Without an audio context the page plays silently, as the window does without a device;
    // the page says why once (Module.sin_sonido).
    altavoz = new Altavoz();
    altavoz->salida.abrir();
  }
  juego = new Juego();
  juego->sesion.limite = limite;
  juego->sesion.sonido = &altavoz->sonido;
  juego->video.datos = kDatos;
  if (grabar != 0) {
    std::string error;
    if (!juego->grabacion.abrir("/sesion.txt", true, error)) {
      std::fprintf(stderr, "sandbox: /sesion.txt: %s\n", error.c_str());
      return 1;
    }
    juego->grabando = true;
    juego->sesion.grabacion = &juego->grabacion;
  }
  if (!arrancar(juego->bucle, juego->escena, juego->video) ||
      !cargar_letras(juego->video.ayuda.letras, juego->video.datos)) {
    return 1;
  }
  // A saved sandbox (a file given to the page, or the state a link carries) is read whole and
  // checked before it replaces the start-up scene, as --open does.
  if (abrir != nullptr && *abrir != '\0') {
    Instantanea inicio;
    std::string error;
    if (!leer_guardado(abrir, inicio, error)) {
      std::fprintf(stderr, "sandbox: %s: %s\n", abrir, error.c_str());
      return 2;
    }
    std::int64_t primera = 0;
    if (!restaurar(inicio, juego->bucle, primera, juego->escena, juego->video)) {
      std::fprintf(stderr, "sandbox: cannot hold the saved state\n");
      return 1;
    }
    juego->sesion.primera = primera;
    if (juego->grabando) {
      std::ostringstream estado;
      escribir_guardado(estado, inicio);
      if (!juego->grabacion.anotar_inicio(estado.str(), error)) {
        std::fprintf(stderr, "sandbox: /sesion.txt: %s\n", error.c_str());
        return 1;
      }
    }
  }
  // A replay as the window plays it (--replay); for a test at the fastest speed: four
  // presses of '='.
  if (repetir != nullptr && *repetir != '\0') {
    std::string error;
    if (!leer_guion(repetir, juego->guion, error)) {
      std::fprintf(stderr, "sandbox: %s: %s\n", repetir, error.c_str());
      return 2;
    }
    std::int64_t primera = 0;
    if (juego->guion.inicio != nullptr &&
        !restaurar(*juego->guion.inicio, juego->bucle, primera, juego->escena, juego->video)) {
      return 1;
    }
    juego->sesion.primera = primera;
    juego->sesion.cinta = &juego->guion;
    juego->video.ayuda.repeticion = true;
    for (int i = 0; i < (rapido != 0 ? 4 : 0); ++i) {
      SDL_Event e = tecla(SDL_KEYDOWN, SDLK_EQUALS);
      SDL_PushEvent(&e);
    }
  }
  juego->tiempo =
      std::make_unique<PasosConTiempo>(juego->bucle, juego->escena, juego->video, juego->sesion);
  if (!juego->tiempo->empezar()) {
    return 1;
  }
  juego->proximo = emscripten_get_now();
  emscripten_set_main_loop(ciclo, 0, 0);
  return 0;
}

// The scene between two passes as a saved sandbox, for a link; the caller frees it.
EMSCRIPTEN_KEEPALIVE char* sandbox_estado() {
  Juego& j = *juego;
  std::ostringstream texto;
  escribir_guardado(texto, capturar(j.bucle, j.tiempo->pasada(), j.escena, j.video));
  const std::string t = texto.str();
  char* copia = static_cast<char*>(std::malloc(t.size() + 1));
  if (copia != nullptr) {
    std::memcpy(copia, t.c_str(), t.size() + 1);
  }
  return copia;
}

}  // extern "C"

int main() {
  // The bitmaps are drawn here, by the build's own generator, instead of being downloaded.
  const double t = emscripten_get_now();
  if (!dibujar_bitmaps(kDatos)) {
    return 1;
  }
  EM_ASM(Module.ms_bitmaps = $0;, emscripten_get_now() - t);
  // What the program saves lands in a folder of its own, which the page hands to the browser.
  mkdir("/trabajo", 0777);
  chdir("/trabajo");
  // The page decides what runs once the files are in place.
  EM_ASM({
    if (Module.listo)
      Module.listo();
  });
  return 0;
}
