// guardado_fuzz - the reader of saved sandboxes given any bytes
//
// An input is the text of a file. The reader refuses it with one line naming the line at
// fault, or takes it; a state it takes must write back to the very same bytes, and the
// program must be able to go on from it: the state is put into a headless session and a few
// passes run, a picture composed among them, under the sanitizers. A broken rule aborts.
// Run from the build folder, where the bitmaps are.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "flujo.h"
#include "formatos/guardado.h"
#include "formatos/instantanea.h"
#include "harness/sesion.h"

namespace {

// Enough for a picture to be composed and the bodies to meet their circles.
constexpr int kPasadas = 24;

SesionHeadless* sesion = nullptr;

[[noreturn]] void romper(const char* regla, const std::string& detalle) {
  std::fprintf(stderr, "guardado_fuzz: %s: %s\n", regla, detalle.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenciar_consola();
  sesion = new SesionHeadless();
  if (!sesion->iniciar()) {
    std::fprintf(stderr, "guardado_fuzz: run it from the build folder, next to the bitmaps\n");
    std::exit(1);
  }
  devolver_senales();
  // The pictures go into a surface that is never shown.
  if (!sesion->sin_presentar()) {
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string texto(reinterpret_cast<const char*>(datos), n);
  Instantanea leida;
  std::string error;
  if (!leer_texto_guardado(texto, leida, error)) {
    // One short line that names the line.
    if (error.rfind("line ", 0) != 0 || error.find('\n') != std::string::npos ||
        error.size() > 300) {
      romper("a refusal that is not one line naming a line", error);
    }
    return 0;
  }
  std::ostringstream escrito;
  escribir_guardado(escrito, leida);
  if (escrito.str() != texto) {
    romper("a state taken writes back differently", escrito.str());
  }
  std::int64_t pasada = 0;
  if (!restaurar(leida, sesion->bucle, pasada, sesion->escena, sesion->video)) {
    romper("a state taken cannot be held", "");
  }
  for (int i = 0; i < kPasadas && sesion->bucle.corriendo; ++i) {
    sesion->pasar(nullptr);
  }
  return 0;
}
