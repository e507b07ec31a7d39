// opciones - the program's command line
#include "app/opciones.h"

#include <string>
#include <string_view>

#include "app/buscar_datos.h"
#include "app/uso.h"
#include "base/leer_numero.h"
#include "formatos/guion.h"

namespace {

// A flag given once.
bool marcar(bool& bandera) {
  if (bandera) {
    return false;
  }
  bandera = true;
  return true;
}

// An option's argument, given once.
bool tomar(std::optional<std::string>& destino, int& i, int argc, char* argv[]) {
  if (destino || i + 1 >= argc) {
    return false;
  }
  destino = argv[++i];
  return true;
}

// A whole number of passes from 1 to kMaxPasada, written as a script writes it; else 0.
std::int64_t leer_pasadas(const char* texto) {
  std::int64_t n = 0;
  return leer_numero(texto, 1, kMaxPasada, n) ? n : 0;
}

}  // namespace

std::string texto_ayuda() {
  std::string texto = std::string(kUsoSandbox) + "\n       sandbox --help | --version\n\n" +
                      "A 2D physics sandbox: balls fall, bounce and slide among open regions and "
                      "solid discs;\ndrops blow craters into the rock.\n\nOptions:\n";
  texto += tabla_uso({
      {"--record FILE", "write the session down to FILE as it is played"},
      {"--force", "with --record, overwrite FILE if it exists"},
      {"--replay FILE", "play the session recorded in FILE; Escape stops it"},
      {"--open FILE", "start from the sandbox saved in FILE (S saves one) instead of the start-up"},
      {"--dump", "print the exact state of the scene when the program ends"},
      {"--passes N", "end after N passes and print how long they took"},
      {"--help", "print this help and exit"},
      {"--version", "print the version and exit"},
  });
  texto += "\nControls (F1 shows them in the window):\n" + controles_uso();
  texto += "\nEnvironment:\n";
  texto += tabla_uso({
      {kVariableDatos, "the folder of the bitmaps (else the program's, then the working one)"},
      {"DISPLAY", "the X display the window opens on"},
      {"SDL_VIDEODRIVER", "another video driver than X11 (dummy: no window)"},
  });
  texto +=
      "\nExit status: 0 when the session ends, 1 when a file, a bitmap or the display fails,\n"
      "2 for a wrong command line or script.\n\nManual: man 6 sandbox\n";
  return texto;
}

bool leer_opciones(int argc, char* argv[], Opciones& opciones, std::string& error) {
  opciones = Opciones();
  error = kUsoSandbox;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    bool ok = false;
    if (a == "--help" || a == "--version") {
      (a == "--help" ? opciones.ayuda : opciones.version) = true;
      return true;
    }
    if (a == "--passes" && i + 1 < argc) {
      opciones.pasadas = leer_pasadas(argv[++i]);
      if (opciones.pasadas == 0) {
        error = "sandbox: --passes takes a whole number from 1 to " + std::to_string(kMaxPasada) +
                ", not \"" + argv[i] + "\"";
        return false;
      }
      ok = true;
    } else if (a == "--record") {
      ok = tomar(opciones.grabar, i, argc, argv);
    } else if (a == "--replay") {
      ok = tomar(opciones.reproducir, i, argc, argv);
    } else if (a == "--open") {
      ok = tomar(opciones.abrir, i, argc, argv);
    } else if (a == "--force") {
      ok = marcar(opciones.forzar);
    } else if (a == "--dump") {
      ok = marcar(opciones.volcar);
    }
    if (!ok) {
      return false;
    }
  }
  // A replay plays a recording already made; the user's input that a recording would write
  // down is not played.
  return !(opciones.forzar && !opciones.grabar) && !(opciones.grabar && opciones.reproducir) &&
         !(opciones.abrir && opciones.reproducir);
}
