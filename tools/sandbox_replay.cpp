// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <signal.h>

#include <csignal>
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
// signals into a quit request that ends the run like a finished one). SA_RESTART keeps a
// read of the script going; the flag is read between steps and before every pass.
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

int uso() {
  std::cerr << "usage: sandbox-replay [--ayuda] [--bmp FILE] [--png FILE] [--frames DIR] SCRIPT\n";
  return kErrorGuion;
}

bool leer(const std::string& ruta, Guion& guion) {
  std::string error;
  if (!leer_guion(ruta, guion, error)) {
    std::cerr << "sandbox-replay: " << citar(ruta) << ": " << error << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  atrapar_senales();
  SalidasReplay salidas;
  std::string guion_ruta;
  bool ayuda = false;
  for (int i = 1; i < argc; ++i) {
    const bool con_valor = i + 1 < argc;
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
  Guion guion;
  const bool leido = leer(guion_ruta, guion);
  if (senal != 0) {
    return interrumpido(0, guion.pasadas);
  }
  if (!leido) {
    return kErrorGuion;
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
