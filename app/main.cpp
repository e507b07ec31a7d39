// main - the start-up glue: options, the data folder, the presentation path, a display to
// open, then SDL
#include <SDL.h>
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/buscar_datos.h"
#include "app/comprobar_pantalla.h"
#include "app/ejecutar.h"
#include "app/opciones.h"
#include "app/version.h"
#include "base/atrapar_senales.h"
#include "render/presentacion.h"

namespace {

// Without a display SDL would go on without a window (or draw in the terminal): say so and
// stop instead. Another driver the user names is taken as asked; x11, named or not, is checked.
// The connection that answered is kept in testigo for the rest of the run.
bool hay_pantalla(TestigoPantalla& testigo) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0' && strcasecmp(driver, "x11") != 0) {
    return true;
  }
  const std::string motivo = comprobar_pantalla(testigo);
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
  atrapar_senales();
  Opciones opciones;
  std::string error;
  if (!leer_opciones(argc, argv, opciones, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (opciones.ayuda || opciones.version) {
    const std::string texto =
        opciones.ayuda ? texto_ayuda() : std::string("sandbox ") + version() + "\n";
    if (std::fputs(texto.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "sandbox: standard output: %s\n", std::strerror(errno));
      return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
  }
  std::string datos;
  if (!buscar_datos(datos, error)) {
    std::fprintf(stderr, "sandbox: %s\n", error.c_str());
    return EXIT_FAILURE;
  }
  preferir_presentacion_directa();
  TestigoPantalla testigo;
  if (!hay_pantalla(testigo)) {
    return EXIT_FAILURE;
  }
  // SDL starts with no subsystem; the program brings up video itself.
  if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
    std::fprintf(stderr, "sandbox: cannot start SDL: %s\n", SDL_GetError());
    return EXIT_FAILURE;
  }
  std::atexit(SDL_Quit);
  return ejecutar(opciones, datos, &senal_recibida());
}
