// eventos_fuzz - any stream of input events through the program's own pass, headless
//
// Each input starts from the start-up scene, torn down and started up again as a fresh run
// of the program finds it, and is read as a list of operations, one
// byte each, the top three bits naming it and the low five its argument:
//   0 key down, 1 key up: the key of flujo.cpp's table; arg 31 takes the symbol from two bytes
//   2 mouse motion to (x, y), two little-endian 16-bit words that follow: anywhere at all
//   3 button press, 4 button release: the button number is the next byte
//   5 arg 0: quit request; other args: an event of a kind the program ignores
//   6 run arg + 1 passes, 7 run (arg + 1) * 32 passes
// Events go on SDL's queue, where the passes take them one at a time, as in the program.
// After every pass the scene must hold whatever the input was; a broken rule aborts.
// Run from the build folder, where the bitmaps are. The seeds come from semillas.sh; every
// input that once broke a rule, or the fuzzer itself, is kept in regresiones/.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "bucle/pasada.h"
#include "flujo.h"
#include "harness/sesion.h"
#include "render/letras.h"

namespace {

// An input long enough to run this many passes is cut there: the interesting sequences are
// short, and a slow input would only slow the search.
constexpr int kPasadasPorEntrada = 3000;

SesionHeadless* sesion = nullptr;
bool resumir = false;  // EVENTOS_FUZZ_RESUMEN set: one line per input on stderr

void comprobar(int pasada) {
  comprobar_reglas(sesion->bucle, sesion->escena, pasada);
}

void resumen(int pasadas) {
  if (resumir) {
    Escena& e = sesion->escena;
    std::fprintf(stderr, "passes %d, bodies %d, drops %d, circles %d, sel %d%s\n", pasadas,
                 e.lc.cantidad(), e.lp.cantidad(), e.l1.cantidad(), e.sel,
                 sesion->bucle.corriendo ? "" : ", quit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenciar_consola();
  resumir = std::getenv("EVENTOS_FUZZ_RESUMEN") != nullptr;
  sesion = new SesionHeadless();
  // The font too, so that the help is painted over every picture as in the window.
  if (!sesion->iniciar() || !cargar_letras(sesion->video.ayuda.letras)) {
    std::fprintf(stderr, "eventos_fuzz: run it from the build folder, next to the bitmaps\n");
    std::exit(1);
  }
  devolver_senales();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (!sesion->reiniciar()) {
    std::abort();
  }
  // The help as at start-up, font kept.
  Letras letras = std::move(sesion->video.ayuda.letras);
  sesion->video.ayuda = Ayuda();
  sesion->video.ayuda.letras = std::move(letras);
  LectorBytes lector(datos, n);
  int pasadas = 0;
  comprobar(pasadas);
  while (lector.queda() && pasadas < kPasadasPorEntrada) {
    const std::uint8_t b = lector.byte();
    const unsigned op = b >> 5;
    const unsigned arg = b & 31u;
    if (op < 6) {
      sesion->encolar(evento_de(op, arg, lector));  // a full queue drops the event, as SDL would
      continue;
    }
    const int vueltas = op == 6 ? static_cast<int>(arg) + 1 : (static_cast<int>(arg) + 1) * 32;
    for (int i = 0; i < vueltas && pasadas < kPasadasPorEntrada; ++i) {
      sesion->pasar();
      ++pasadas;
      comprobar(pasadas);
      if (!sesion->bucle.corriendo) {
        resumen(pasadas);
        return 0;  // the program would end here
      }
    }
  }
  resumen(pasadas);
  return 0;
}
