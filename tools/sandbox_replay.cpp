// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/buscar_datos.h"
#include "app/version.h"
#include "base/atrapar_senales.h"
#include "base/citar.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "render/letras.h"
#include "tools/opciones_replay.h"

namespace {

constexpr int kErrorGuion = 2;

// The signal that asked the run to stop, 0 while none has. The flag is read between steps
// and before every pass; a wait for the script's bytes ends when it is set.
const volatile std::sig_atomic_t& senal = senal_recibida();

// A run cut short prints no state: only a line saying so, and the shell's status for a
// death by that signal.
int interrumpido(std::int64_t pasadas, std::int64_t de) {
  const int numero = senal;
  std::cerr << "sandbox-replay: interrupted by signal " << numero << " (" << strsignal(numero)
            << ") after " << pasadas << " of " << de << " passes; no state printed\n";
  return 128 + numero;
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

// The moment asked for: the script's own events, only its first `hasta` passes (all of them
// when it has fewer). False after the error line when the state it goes on from is later.
bool cortar(const std::string& ruta, Guion& guion, std::int64_t hasta) {
  if (guion.inicio != nullptr && hasta < guion.inicio->pasada) {
    std::cerr << "sandbox-replay: " << citar(ruta) << ": --until " << hasta
              << " is before the saved state's pass (" << guion.inicio->pasada << ")\n";
    return false;
  }
  if (hasta < guion.pasadas) {
    guion.pasadas = hasta;
  }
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
  OpcionesReplay opciones;
  std::string error;
  if (!leer_opciones_replay(argc, argv, opciones, error)) {
    std::cerr << error << '\n';
    return kErrorGuion;
  }
  if (opciones.texto_ayuda) {
    return imprimir(ayuda_replay());
  }
  if (opciones.version) {
    return imprimir(std::string("sandbox-replay ") + version() + "\n");
  }
  const std::string guion_ruta = *opciones.guion;
  const bool ayuda = opciones.ayuda;
  const std::int64_t hasta = opciones.hasta.value_or(-1);
  SalidasReplay salidas;
  salidas.bmp = opciones.bmp.value_or("");
  salidas.png = opciones.png.value_or("");
  salidas.frames = opciones.frames.value_or("");
  salidas.animacion = opciones.animacion.value_or("");
  salidas.desde = opciones.desde.value_or(0);
  salidas.cada = static_cast<int>(opciones.cada.value_or(1));
  // Only a person at a terminal reads how far a long run is.
  salidas.progreso = isatty(STDERR_FILENO) == 1;
  // A run that keeps no picture composes them where nobody sees them, at a fraction of the cost.
  salidas.sin_ver = salidas.bmp.empty() && salidas.png.empty() && salidas.frames.empty() &&
                    salidas.animacion.empty();
  SesionHeadless sesion;
  if (!buscar_datos(sesion.video.datos, error)) {
    std::cerr << "sandbox-replay: " << error << '\n';
    return 1;
  }
  Guion guion;
  // The saved sandbox is read before the script is cut, and both before anything starts.
  const bool leido = leer(guion_ruta, guion) &&
                     (!opciones.abrir || abrir(*opciones.abrir, guion_ruta, guion)) &&
                     (hasta < 0 || cortar(guion_ruta, guion, hasta));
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
  if (opciones.guardar) {
    const std::string& guardar_ruta = *opciones.guardar;
    // The pass count goes on from the state the script started from.
    const std::int64_t primera = guion.inicio != nullptr ? guion.inicio->pasada : 0;
    const Instantanea final =
        capturar(sesion.bucle, primera + pasadas, sesion.escena, sesion.video);
    std::string motivo;
    if (!guardar(guardar_ruta, final, true, motivo)) {
      std::cerr << "sandbox-replay: cannot save " << citar(guardar_ruta) << ": " << motivo << '\n';
      return 1;
    }
  }
  volcar_estado(std::cout, sesion.bucle, sesion.escena);
  return 0;
}
