// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/buscar_datos.h"
#include "app/citar.h"
#include "app/guion.h"
#include "app/uso.h"
#include "app/version.h"
#include "app/volcado.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "render/letras.h"

namespace {

constexpr int kErrorGuion = 2;

// The signal that asked the run to stop, 0 while none has.
volatile std::sig_atomic_t senal = 0;

extern "C" void al_recibir(int numero) {
  senal = numero;
}

// Installed before SDL starts, which then leaves them alone (it would otherwise turn the
// signals into a quit request that ends the run like a finished one). The flag is read
// between steps and before every pass; a wait for the script's bytes ends when it is set.
void atrapar_senales() {
  struct sigaction accion {};
  accion.sa_handler = al_recibir;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(s, &accion, nullptr);
  }
}

// A run cut short prints no state: only a line saying so, and the shell's status for a
// death by that signal.
int interrumpido(std::int64_t pasadas, std::int64_t de) {
  const int numero = senal;
  std::cerr << "sandbox-replay: interrupted by signal " << numero << " (" << strsignal(numero)
            << ") after " << pasadas << " of " << de << " passes; no state printed\n";
  return 128 + numero;
}

constexpr const char* kUso =
    "usage: sandbox-replay [--ayuda] [--bmp FILE] [--png FILE] [--frames DIR] SCRIPT";

int uso() {
  std::cerr << kUso << '\n';
  return kErrorGuion;
}

std::string ayuda_replay() {
  std::string texto = std::string(kUso) + "\n       sandbox-replay --help | --version\n\n" +
                      "Plays SCRIPT (- for standard input) through the program's own passes, "
                      "without a window\nand without pacing, then prints the console lines and "
                      "the exact state of the scene.\n\nOptions:\n";
  texto += tabla_uso({
      {"--bmp FILE", "save the screen after the last pass as a BMP file"},
      {"--png FILE", "save the same picture as a PNG file"},
      {"--frames DIR", "save every composed picture into DIR, numbered by pass"},
      {"--ayuda", "draw the help panel and the notices into those pictures"},
      {"--help", "print this help and exit"},
      {"--version", "print the version and exit"},
  });
  texto += "\nScript lines (events go on the queue just before pass PASS, counted from 0):\n";
  texto += tabla_uso({
      {"at PASS keydown KEY", "a key pressed"},
      {"at PASS keyup KEY", "a key released"},
      {"at PASS motion X Y", "the mouse moved to (X, Y)"},
      {"at PASS buttondown", "a mouse button pressed"},
      {"at PASS buttonup", "a mouse button released"},
      {"at PASS quit", "the window closed"},
      {"run PASSES", "the passes to run in all"},
  });
  texto += "KEY is one of: " + nombres_de_teclas() + "\n";
  texto += "\nEnvironment:\n";
  texto += tabla_uso({
      {kVariableDatos, "the folder of the bitmaps (else the program's, then the working one)"},
  });
  texto +=
      "\nExit status: 0 after printing the state, 1 when a bitmap fails, 2 for a wrong command\n"
      "line or script, 128 + N when stopped by signal N.\n\nManual: man 6 sandbox-replay\n";
  return texto;
}

// --help and --version print to standard output; a write that fails is reported.
int imprimir(const std::string& texto) {
  std::cout << texto << std::flush;
  if (!std::cout) {
    std::cerr << "sandbox-replay: standard output: " << std::strerror(errno) << '\n';
    return 1;
  }
  return 0;
}

// A signal while the script is read: no line of its own, the caller says so.
bool leer(const std::string& ruta, Guion& guion) {
  std::string error;
  if (!leer_guion(ruta, guion, error, &senal) && senal == 0) {
    std::cerr << "sandbox-replay: " << citar(ruta) << ": " << error << '\n';
    return false;
  }
  return senal == 0;
}

int interrumpido_leyendo() {
  const int numero = senal;
  std::cerr << "sandbox-replay: interrupted by signal " << numero << " (" << strsignal(numero)
            << ") while reading the script; no state printed\n";
  return 128 + numero;
}

}  // namespace

int main(int argc, char* argv[]) {
  atrapar_senales();
  SalidasReplay salidas;
  std::string guion_ruta;
  bool ayuda = false;
  for (int i = 1; i < argc; ++i) {
    const bool con_valor = i + 1 < argc;
    if (std::strcmp(argv[i], "--help") == 0) {
      return imprimir(ayuda_replay());
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      return imprimir(std::string("sandbox-replay ") + version() + "\n");
    }
    if (std::strcmp(argv[i], "--ayuda") == 0) {
      ayuda = true;
    } else if (std::strcmp(argv[i], "--bmp") == 0 && con_valor) {
      salidas.bmp = argv[++i];
    } else if (std::strcmp(argv[i], "--png") == 0 && con_valor) {
      salidas.png = argv[++i];
    } else if (std::strcmp(argv[i], "--frames") == 0 && con_valor) {
      salidas.frames = argv[++i];
    } else if (guion_ruta.empty() && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0)) {
      guion_ruta = argv[i];
    } else {
      return uso();
    }
  }
  if (guion_ruta.empty()) {
    return uso();
  }
  SesionHeadless sesion;
  std::string error;
  if (!buscar_datos(sesion.video.datos, error)) {
    std::cerr << "sandbox-replay: " << error << '\n';
    return 1;
  }
  Guion guion;
  const bool leido = leer(guion_ruta, guion);
  if (senal != 0) {
    return interrumpido_leyendo();
  }
  if (!leido) {
    return kErrorGuion;
  }
  // The pictures show the help only when asked: the font is what makes it drawn.
  if (!sesion.iniciar() ||
      (ayuda && !cargar_letras(sesion.video.ayuda.letras, sesion.video.datos))) {
    return senal != 0 ? interrumpido(0, guion.pasadas) : 1;
  }
  std::int64_t pasadas = 0;
  const bool reproducido = reproducir(sesion, guion, salidas, pasadas, &senal);
  // A signal that comes once the passes are over finds a whole run: its state is printed.
  if (!reproducido && senal != 0) {
    return interrumpido(pasadas, guion.pasadas);
  }
  if (!reproducido) {
    return 1;
  }
  volcar_estado(std::cout, sesion.bucle, sesion.escena);
  return 0;
}
