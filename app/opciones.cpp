// opciones - the program's command line
#include "app/opciones.h"

#include <string_view>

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

}  // namespace

bool leer_opciones(int argc, char* argv[], Opciones& opciones) {
  opciones = Opciones();
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    bool ok = false;
    if (a == "--record") {
      ok = tomar(opciones.grabar, i, argc, argv);
    } else if (a == "--replay") {
      ok = tomar(opciones.reproducir, i, argc, argv);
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
  return !(opciones.forzar && !opciones.grabar) && !(opciones.grabar && opciones.reproducir);
}
