// main - the start-up glue: options, the presentation path, a display to open, then SDL
#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/bucle.h"
#include "app/comprobar_pantalla.h"
#include "render/presentacion.h"

namespace {

constexpr const char* kUso = "usage: sandbox [--passes N]";
// The largest count the option takes: beyond a week of passes a bound means nothing.
constexpr long long kMaxPasadas = 2'000'000'000;

struct Opciones {
  std::int64_t pasadas = 0;  ///< passes to run before ending; 0 runs until the user quits
  bool valida = true;
};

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

Opciones leer_opciones(int argc, char* argv[]) {
  Opciones o;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--passes") == 0 && i + 1 < argc) {
      o.pasadas = leer_pasadas(argv[++i]);
      if (o.pasadas == 0) {
        std::fprintf(stderr, "sandbox: --passes takes a whole number from 1 to %lld, not \"%s\"\n",
                     kMaxPasadas, argv[i]);
        o.valida = false;
        return o;
      }
    } else {
      std::fprintf(stderr, "%s\n", kUso);
      o.valida = false;
      return o;
    }
  }
  return o;
}

// Without a display SDL would go on without a window (or draw in the terminal): say so and
// stop instead. A driver the user names is taken as asked.
bool hay_pantalla() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') {
    return true;
  }
  const std::string motivo = comprobar_pantalla();
  if (motivo.empty()) {
    return true;
  }
  std::fprintf(stderr,
               "sandbox: no display: %s; set DISPLAY to a running X server (e.g. DISPLAY=:0) "
               "or name a video driver in SDL_VIDEODRIVER\n",
               motivo.c_str());
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  const Opciones opciones = leer_opciones(argc, argv);
  if (!opciones.valida) {
    return 2;
  }
  preferir_presentacion_directa();
  if (!hay_pantalla()) {
    return EXIT_FAILURE;
  }
  // SDL starts with no subsystem; the program brings up video itself.
  if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
    return EXIT_FAILURE;
  }
  std::atexit(SDL_Quit);
  return opciones.pasadas > 0 ? ejecutar(opciones.pasadas) : SDL_main(argc, argv);
}
