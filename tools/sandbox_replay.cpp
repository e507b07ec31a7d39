// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <signal.h>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "app/citar.h"
#include "app/guion.h"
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

// A count of passes from 0 to INT32_MAX, nothing after it; -1 otherwise.
std::int64_t leer_pasadas(const char* texto) {
  std::int64_t n = -1;
  const char* fin = texto + std::strlen(texto);
  const auto [resto, codigo] = std::from_chars(texto, fin, n);
  if (codigo != std::errc() || resto != fin || resto == texto || n < 0 || n > INT32_MAX) {
    return -1;
  }
  return n;
}

int uso() {
  std::cerr << "usage: sandbox-replay [--ayuda] [--bmp FILE] [--frames DIR] [--until PASSES] "
               "SCRIPT\n";
  return kErrorGuion;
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
  std::int64_t hasta = -1;
  for (int i = 1; i < argc; ++i) {
    const bool con_valor = i + 1 < argc;
    if (std::strcmp(argv[i], "--ayuda") == 0) {
      ayuda = true;
    } else if (std::strcmp(argv[i], "--bmp") == 0 && con_valor) {
      salidas.bmp = argv[++i];
    } else if (std::strcmp(argv[i], "--frames") == 0 && con_valor) {
      salidas.frames = argv[++i];
    } else if (std::strcmp(argv[i], "--until") == 0 && con_valor && hasta < 0) {
      hasta = leer_pasadas(argv[++i]);
      if (hasta < 0) {
        std::cerr << "sandbox-replay: --until takes a whole number of passes, not \""
                  << citar(argv[i]) << "\"\n";
        return kErrorGuion;
      }
    } else if (guion_ruta.empty() && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0)) {
      guion_ruta = argv[i];
    } else {
      return uso();
    }
  }
  if (guion_ruta.empty()) {
    return uso();
  }
  Guion guion;
  const bool leido = leer(guion_ruta, guion);
  if (senal != 0) {
    return interrumpido_leyendo();
  }
  if (!leido) {
    return kErrorGuion;
  }
  // The moment asked for: the script's own events, only those passes.
  if (hasta >= 0 && hasta < guion.pasadas) {
    guion.pasadas = hasta;
  }
  SesionHeadless sesion;
  // The pictures show the help only when asked: the font is what makes it drawn.
  if (!sesion.iniciar() || (ayuda && !cargar_letras(sesion.video.ayuda.letras))) {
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
