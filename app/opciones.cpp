// opciones - the program's command line
#include "app/opciones.h"

#include <cerrno>
#include <cstdlib>
#include <string>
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

// A whole number of passes from 1 to kMaxPasadas, with nothing after it; else 0.
std::int64_t leer_pasadas(const char* texto) {
  errno = 0;
  char* fin = nullptr;
  const long long n = std::strtoll(texto, &fin, 10);
  if (errno != 0 || fin == texto || *fin != '\0' || n < 1 || n > kMaxPasadas) {
    return 0;
  }
  return n;
}

}  // namespace

bool leer_opciones(int argc, char* argv[], Opciones& opciones, std::string& error) {
  opciones = Opciones();
  error = kUsoSandbox;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    bool ok = false;
    if (a == "--passes" && i + 1 < argc) {
      opciones.pasadas = leer_pasadas(argv[++i]);
      if (opciones.pasadas == 0) {
        error = "sandbox: --passes takes a whole number from 1 to " + std::to_string(kMaxPasadas) +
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
