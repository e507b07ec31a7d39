// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <signal.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "app/citar.h"
#include "app/guardado.h"
#include "app/guion.h"
#include "app/instantanea.h"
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
  std::cerr << "usage: sandbox-replay [--ayuda] [--bmp FILE] [--frames DIR] [--animation FILE "
               "[--every N]] [--from PASS] [--until PASS] [--open FILE] [--save FILE] SCRIPT\n";
  return kErrorGuion;
}

// A whole number within [minimo, maximo] and nothing else; false after the error line.
bool numero(const char* opcion, const char* texto, std::int64_t minimo, std::int64_t maximo,
            std::int64_t& valor) {
  errno = 0;
  char* fin = nullptr;
  const long long n = std::strtoll(texto, &fin, 10);
  if (errno != 0 || fin == texto || *fin != '\0' || n < minimo || n > maximo) {
    std::cerr << "sandbox-replay: " << opcion << " takes a whole number from " << minimo << " to "
              << maximo << ", not \"" << citar(texto) << "\"\n";
    return false;
  }
  valor = n;
  return true;
}

// The last pass to run is the one --until names: the script is cut after it. False after the
// error line when the script ends before that pass or the state it goes on from is past it.
bool cortar(const std::string& ruta, Guion& guion, std::int64_t hasta) {
  if (hasta >= guion.pasadas) {
    std::cerr << "sandbox-replay: " << citar(ruta) << ": --until " << hasta
              << " is past the script's last pass (" << guion.pasadas - 1 << ")\n";
    return false;
  }
  if (guion.inicio != nullptr && hasta < guion.inicio->pasada) {
    std::cerr << "sandbox-replay: " << citar(ruta) << ": --until " << hasta
              << " is before the saved state's pass (" << guion.inicio->pasada << ")\n";
    return false;
  }
  guion.pasadas = hasta + 1;
  return true;
}

// The script goes on from the saved sandbox at ruta: its events before the saved pass were
// taken already, and its run must reach that pass. False after the error line.
bool abrir(const std::string& ruta, const std::string& guion_ruta, Guion& guion) {
  auto inicio = std::make_shared<Instantanea>();
  std::string error;
  if (!leer_guardado(ruta, *inicio, error)) {
    std::cerr << "sandbox-replay: " << citar(ruta) << ": " << error << '\n';
    return false;
  }
  if (guion.inicio != nullptr) {
    std::cerr << "sandbox-replay: " << citar(guion_ruta)
              << ": goes on from a saved state of its own; --open would replace it\n";
    return false;
  }
  if (guion.pasadas < inicio->pasada) {
    std::cerr << "sandbox-replay: " << citar(guion_ruta) << ": runs to pass " << guion.pasadas
              << ", before the saved state's pass (" << inicio->pasada << ")\n";
    return false;
  }
  guion.inicio = std::move(inicio);
  return true;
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
  std::int64_t hasta = -1;
  std::int64_t cada = 1;
  bool con_desde = false;
  bool con_cada = false;
  std::string abrir_ruta;
  std::string guardar_ruta;
  for (int i = 1; i < argc; ++i) {
    const bool con_valor = i + 1 < argc;
    const std::string_view a = argv[i];
    if (a == "--ayuda") {
      ayuda = true;
    } else if (a == "--bmp" && con_valor) {
      salidas.bmp = argv[++i];
    } else if (a == "--frames" && con_valor) {
      salidas.frames = argv[++i];
    } else if (a == "--animation" && con_valor) {
      salidas.animacion = argv[++i];
    } else if (a == "--from" && con_valor) {
      con_desde = true;
      if (!numero(argv[i], argv[i + 1], 0, INT32_MAX, salidas.desde)) {
        return kErrorGuion;
      }
      ++i;
    } else if (a == "--until" && con_valor) {
      if (!numero(argv[i], argv[i + 1], 0, INT32_MAX, hasta)) {
        return kErrorGuion;
      }
      ++i;
    } else if (a == "--every" && con_valor) {
      con_cada = true;
      if (!numero(argv[i], argv[i + 1], 1, 1000, cada)) {
        return kErrorGuion;
      }
      ++i;
    } else if (a == "--open" && con_valor && abrir_ruta.empty()) {
      abrir_ruta = argv[++i];
    } else if (a == "--save" && con_valor && guardar_ruta.empty()) {
      guardar_ruta = argv[++i];
    } else if (guion_ruta.empty() && (argv[i][0] != '-' || a == "-")) {
      guion_ruta = argv[i];
    } else {
      return uso();
    }
  }
  // --from picks pictures and --every thins the animation's: alone they would do nothing.
  if (guion_ruta.empty() || (con_desde && salidas.frames.empty() && salidas.animacion.empty()) ||
      (con_cada && salidas.animacion.empty())) {
    return uso();
  }
  salidas.cada = static_cast<int>(cada);
  Guion guion;
  // The saved sandbox is read before the script is cut, and both before anything starts.
  const bool leido = leer(guion_ruta, guion) &&
                     (abrir_ruta.empty() || abrir(abrir_ruta, guion_ruta, guion)) &&
                     (hasta < 0 || cortar(guion_ruta, guion, hasta));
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
  if (!guardar_ruta.empty()) {
    // The pass count goes on from the state the script started from.
    const std::int64_t primera = guion.inicio != nullptr ? guion.inicio->pasada : 0;
    const Instantanea final =
        capturar(sesion.bucle, primera + pasadas, sesion.escena, sesion.video);
    std::string error;
    if (!guardar(guardar_ruta, final, true, error)) {
      std::cerr << "sandbox-replay: cannot save " << citar(guardar_ruta) << ": " << error << '\n';
      return 1;
    }
  }
  volcar_estado(std::cout, sesion.bucle, sesion.escena);
  return 0;
}
