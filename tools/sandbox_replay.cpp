// sandbox-replay - plays a script of input events through the program's passes, headless,
// and prints the exact state of the scene afterwards: a command line over the harness
#include <cstring>
#include <iostream>
#include <string>

#include "app/guion.h"
#include "app/volcado.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "render/letras.h"

namespace {

constexpr int kErrorGuion = 2;

int uso() {
  std::cerr << "usage: sandbox-replay [--ayuda] [--bmp FILE] [--frames DIR] SCRIPT\n";
  return kErrorGuion;
}

bool leer(const std::string& ruta, Guion& guion) {
  std::string error;
  if (!leer_guion(ruta, guion, error)) {
    std::cerr << "sandbox-replay: " << ruta << ": " << error << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  SalidasReplay salidas;
  std::string guion_ruta;
  bool ayuda = false;
  for (int i = 1; i < argc; ++i) {
    const bool con_valor = i + 1 < argc;
    if (std::strcmp(argv[i], "--ayuda") == 0) {
      ayuda = true;
    } else if (std::strcmp(argv[i], "--bmp") == 0 && con_valor) {
      salidas.bmp = argv[++i];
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
  if (!leer(guion_ruta, guion)) {
    return kErrorGuion;
  }
  SesionHeadless sesion;
  // The pictures show the help only when asked: the font is what makes it drawn.
  if (!sesion.iniciar() || (ayuda && !cargar_letras(sesion.video.ayuda.letras))) {
    return 1;
  }
  std::int64_t pasadas = 0;
  if (!reproducir(sesion, guion, salidas, pasadas)) {
    return 1;
  }
  volcar_estado(std::cout, sesion.bucle, sesion.escena);
  return 0;
}
