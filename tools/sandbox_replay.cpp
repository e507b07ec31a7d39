// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/buscar_datos.h"
#include "app/uso.h"
#include "app/version.h"
#include "base/citar.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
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

// One line, as the help and the manual open with it.
constexpr const char* kUso =
    "usage: sandbox-replay [--ayuda] [--bmp FILE] [--png FILE] [--frames DIR] [--animation FILE "
    "[--every N]] [--from PASS] [--until PASSES] [--open FILE] [--save FILE] SCRIPT";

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
      {"--animation FILE", "write the composed pictures as one animated WebP, lossless"},
      {"--every N", "keep one picture in N in the animation, each shown N times as long"},
      {"--from PASS", "keep only the pictures composed from pass PASS on"},
      {"--until PASSES", "stop once PASSES passes have run (counted from the start)"},
      {"--open FILE", "go on from the saved sandbox FILE, at its pass"},
      {"--save FILE", "save the scene after the last pass as a saved sandbox"},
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

// A whole number within [minimo, maximo] and nothing else; false after the error line.
bool numero(const char* opcion, const char* texto, std::int64_t minimo, std::int64_t maximo,
            std::int64_t& valor) {
  errno = 0;
  char* fin = nullptr;
  const long long n = std::strtoll(texto, &fin, 10);
  if (errno != 0 || fin == texto || *fin != '\0' || n < minimo || n > maximo ||
      !(texto[0] >= '0' && texto[0] <= '9')) {
    std::cerr << "sandbox-replay: " << opcion << " takes a whole number from " << minimo << " to "
              << maximo << ", not \"" << citar(texto) << "\"\n";
    return false;
  }
  valor = n;
  return true;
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
    if (a == "--help") {
      return imprimir(ayuda_replay());
    }
    if (a == "--version") {
      return imprimir(std::string("sandbox-replay ") + version() + "\n");
    }
    if (a == "--ayuda") {
      ayuda = true;
    } else if (a == "--bmp" && con_valor) {
      salidas.bmp = argv[++i];
    } else if (a == "--png" && con_valor) {
      salidas.png = argv[++i];
    } else if (a == "--frames" && con_valor) {
      salidas.frames = argv[++i];
    } else if (a == "--animation" && con_valor) {
      salidas.animacion = argv[++i];
    } else if (a == "--from" && con_valor) {
      con_desde = true;
      if (!numero(argv[i], argv[i + 1], 0, kMaxPasada, salidas.desde)) {
        return kErrorGuion;
      }
      ++i;
    } else if (a == "--until" && con_valor && hasta < 0) {
      if (!numero(argv[i], argv[i + 1], 0, kMaxPasada, hasta)) {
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
  // Only a person at a terminal reads how far a long run is.
  salidas.progreso = isatty(STDERR_FILENO) == 1;
  SesionHeadless sesion;
  std::string error;
  if (!buscar_datos(sesion.video.datos, error)) {
    std::cerr << "sandbox-replay: " << error << '\n';
    return 1;
  }
  Guion guion;
  // The saved sandbox is read before the script is cut, and both before anything starts.
  const bool leido = leer(guion_ruta, guion) &&
                     (abrir_ruta.empty() || abrir(abrir_ruta, guion_ruta, guion)) &&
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
  if (!guardar_ruta.empty()) {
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
