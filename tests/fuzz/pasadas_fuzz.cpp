// pasadas_fuzz - long sessions of input events through the program's own pass, fast
//
// The same pass over the same event stream as eventos_fuzz, built to search: the picture is
// composed every tenth pass, as in the program, into a surface that is never presented, at
// the window's size once in each ten thousand passes while the program paints pixels of its
// own into it (the help, a notice, the ring of a circle being drawn), and in one pixel otherwise
// (a full picture costs some seven hundred passes); the events wait in a queue of the target's own,
// bounded as SDL's is, and each pass is handed the first of them as a replay hands in its
// tape's (eventos_fuzz goes through SDL's queue); the sprites are loaded once per process,
// and every input ends by putting the start-up scene back without reading a file. Each input is
// a list of operations, one byte each, the top three bits naming it and the low five its
// argument:
//   0 to 5 an event, as flujo.h reads it (keys, motion, buttons, quit, ignored kinds)
//   6 run arg + 1 passes
//   7 arg 0: run (n + 1) * 256 passes, n the next byte: a session of up to 65,536 passes
//   7 arg 1: run (n + 1) * 8 passes
//   7 arg 2: repeat the n + 1 bytes before it (within its own stretch) m + 2 times, n and
//     m the next two bytes; a repeat inside a repeated stretch nests, four deep at most
//   7 arg 3: move the pass counter, by a multiple of 10, to (n + 1) * 10 passes before
//     its wrap: every gate keeps its pattern, and the wrap comes within reach
//   7 other args: nothing
// Long runs and repeats take one byte in 256 each, so most inputs stay short and the search
// fast. An input ends early once it has run kMaxPasadas passes, or done kMaxTrabajo work,
// as if the program quit: a body or drop moved is one, a wipe (which repaints the layer from
// the background, a picture of the window's size) or a circle drawn costs as much as
// thousands, so that a crowd of twins or a stream of wipes stays quick.
// After every pass the rules between passes must hold (the list of circles is walked once in a
// hundred passes and after the last), and the index must find the circle the full scan finds for
// every body and drop (once in a hundred passes, and after an input's last pass). A broken rule
// aborts.
// Run from the build folder, where the bitmaps are.
#include <SDL.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bucle/pasada.h"
#include "flujo.h"
#include "harness/sesion.h"
#include "render/ayuda.h"

namespace {

// Bounds on one input's work: long quiet sessions fit, a slow input is cut.
constexpr long kMaxPasadas = 50'000;
constexpr long kMaxTrabajo = 300'000;
constexpr long kTrabajoPorBorrado = 20'000;
constexpr long kTrabajoPorCirculo = 2'000;
constexpr long kMaxOperaciones = 1'000'000;
constexpr int kMaxAnidados = 4;
// The checks that walk a whole list, the index against the full scan and the count of circles,
// run once in this many passes: in a quiet session, every tenth cost a tenth of the search's
// time, and the list of circles changes at every crater.
constexpr long kPasadasPorRecorrido = 100;
// The picture composed at the window's size: the one in these ten passes of every ten thousand,
// when the program paints pixels of its own into it.
constexpr long kPasadasPorCuadroCompleto = 10'000;
constexpr long kCuadroCompleto = 5'000;

struct Estado {
  SesionHeadless sesion;
  bool resumir = false;  // PASADAS_FUZZ_RESUMEN: one line per input, with its time
  std::int32_t circulos_iniciales = 0;
};

Estado* estado = nullptr;

// The events waiting for a pass, in order, at most 128 as in SDL's queue; an event that finds
// it full is dropped, as SDL drops it. Polling SDL's own queue at every pass was a third of
// the time of a quiet pass.
class Cola {
 public:
  bool poner(const SDL_Event& e) {
    if (n_ == kCapacidad) {
      return false;
    }
    eventos_[(primero_ + n_) % kCapacidad] = e;
    ++n_;
    return true;
  }

  /// Takes the first event into e; false when there is none.
  bool tomar(SDL_Event& e) {
    if (n_ == 0) {
      return false;
    }
    e = eventos_[primero_];
    primero_ = (primero_ + 1) % kCapacidad;
    --n_;
    return true;
  }

 private:
  static constexpr std::size_t kCapacidad = 128;
  std::array<SDL_Event, kCapacidad> eventos_{};
  std::size_t primero_ = 0;
  std::size_t n_ = 0;
};

// Where one input stands.
struct Corrida {
  long pasadas = 0;
  long operaciones = 0;
  long trabajo = 0;      // bodies and drops moved, summed over the passes, and costly events
  bool fin = false;      // the program quit, or a bound was reached
  bool borrado = false;  // a wipe was queued (whether or not a pass took it)
  Cola cola;
};

// The help, a notice or the ring of a circle being drawn: what the program paints pixel by
// pixel (the help needs the font, which the headless session leaves unloaded). The rest of the
// picture is SDL's blits, which a surface of one pixel clips as surely as the window; a full
// picture is a few megabytes copied, the time of seven hundred passes.
bool pinta_por_su_cuenta(const SesionHeadless& s) {
  return ayuda_a_la_vista(s.video.ayuda) || s.escena.dibujando;
}

void una_pasada(Corrida& c) {
  SesionHeadless& s = estado->sesion;
  const long fase = c.pasadas % kPasadasPorCuadroCompleto;
  s.en_miniatura(fase < kCuadroCompleto || fase >= kCuadroCompleto + 10 || !pinta_por_su_cuenta(s));
  SDL_Event e;
  s.pasar(c.cola.tomar(e) ? &e : nullptr);
  ++c.pasadas;
  // A count gone wrong stays wrong until the next walk; the grid is checked at the same passes.
  const bool recorrer = c.pasadas % kPasadasPorRecorrido == 0;
  comprobar_reglas(s.bucle, s.escena, c.pasadas, recorrer);
  if (recorrer) {
    comprobar_indice(s.escena, c.pasadas);
  }
  const long moviles = s.escena.lc.cantidad() + s.escena.lp.cantidad();
  c.trabajo += moviles;
  if (!s.bucle.corriendo || c.pasadas >= kMaxPasadas || c.trabajo >= kMaxTrabajo) {
    c.fin = true;  // the program would end here
  }
}

bool es_borrado(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_l;
}

// What an event may cost beyond its pass: a wipe, or the release that places a circle.
long trabajo_de(const SDL_Event& e) {
  if (es_borrado(e)) {
    return kTrabajoPorBorrado;
  }
  return e.type == SDL_MOUSEBUTTONUP ? kTrabajoPorCirculo : 0;
}

void correr(Corrida& c, long n) {
  for (long i = 0; i < n && !c.fin; ++i) {
    una_pasada(c);
  }
}

void saltar_contador(Bucle& bucle, unsigned n) {
  bucle.frame = kFrameVuelta - 10 * (static_cast<std::int32_t>(n) + 1) + bucle.frame % 10;
}

void ejecutar(const std::uint8_t* inicio, const std::uint8_t* fin, int profundidad, Corrida& c) {
  LectorBytes lector(inicio, static_cast<std::size_t>(fin - inicio));
  while (lector.queda() && !c.fin) {
    if (++c.operaciones > kMaxOperaciones) {
      c.fin = true;
      return;
    }
    const std::uint8_t* aqui = lector.posicion();
    const std::uint8_t b = lector.byte();
    const unsigned op = b >> 5;
    const unsigned arg = b & 31u;
    if (op < 6) {
      const SDL_Event e = evento_de(op, arg, lector);
      c.trabajo += trabajo_de(e);
      c.borrado = c.borrado || es_borrado(e);
      c.cola.poner(e);
    } else if (op == 6) {
      correr(c, long(arg) + 1);
    } else if (arg == 0) {
      correr(c, (long(lector.byte()) + 1) * 256);
    } else if (arg == 1) {
      correr(c, (long(lector.byte()) + 1) * 8);
    } else if (arg == 2) {
      const long largo = long(lector.byte()) + 1;
      const long veces = long(lector.byte()) + 2;
      const std::uint8_t* desde = aqui - largo < inicio ? inicio : aqui - largo;
      // Each repetition counts as an operation, so that repeats of short stretches nested
      // four deep stay within the bound; an empty stretch has nothing to repeat.
      for (long i = 0; i < veces && profundidad < kMaxAnidados && desde < aqui && !c.fin; ++i) {
        if (++c.operaciones > kMaxOperaciones) {
          c.fin = true;
          return;
        }
        ejecutar(desde, aqui, profundidad + 1, c);
      }
    } else if (arg == 3) {
      saltar_contador(estado->sesion.bucle, lector.byte());
    }
  }
}

// The line of an input: what it ran and the scene it left, then its time once the scene is
// back to the start-up.
struct Resumen {
  char linea[160] = "";

  void tomar(const Corrida& c) {
    Escena& e = estado->sesion.escena;
    std::snprintf(linea, sizeof linea,
                  "passes %ld, frame %d, bodies %d, drops %d, circles %d, sel %d%s", c.pasadas,
                  estado->sesion.bucle.frame, e.lc.cantidad(), e.lp.cantidad(), e.l1.cantidad(),
                  e.sel, estado->sesion.bucle.corriendo ? "" : ", quit");
  }

  void imprimir(std::chrono::steady_clock::time_point inicio) const {
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - inicio)
                        .count();
    std::fprintf(stderr, "%s, %lld us\n", linea, static_cast<long long>(us));
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  silenciar_consola();
  estado = new Estado();
  estado->resumir = std::getenv("PASADAS_FUZZ_RESUMEN") != nullptr;
  SesionHeadless& s = estado->sesion;
  if (!s.iniciar()) {
    std::fprintf(stderr, "pasadas_fuzz: run it from the build folder, next to the bitmaps\n");
    std::exit(1);
  }
  devolver_senales();
  if (!s.sin_presentar()) {
    std::exit(1);
  }
  estado->circulos_iniciales = s.escena.l1.cantidad();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const auto inicio = std::chrono::steady_clock::now();
  Corrida c;
  comprobar_reglas(estado->sesion.bucle, estado->sesion.escena, 0);
  ejecutar(datos, datos + n, 0, c);
  if (c.pasadas > 0) {
    comprobar_reglas(estado->sesion.bucle, estado->sesion.escena, c.pasadas);
    comprobar_indice(estado->sesion.escena, c.pasadas);
  }
  Resumen resumen;
  if (estado->resumir) {
    resumen.tomar(c);
  }
  // Back to the start-up scene before the input ends: what the input made is released
  // within it, and the leak checker has nothing to re-run. Circles are painted into the
  // layer only as they come, and go only all at once, by a wipe: without one, only the boxes
  // of the circles the input added need their start-up picture back.
  SDL_Rect tocada{0, 0, 0, 0};
  const SDL_Rect* zona = nullptr;  // the whole layer
  if (!c.borrado) {
    tocada = estado->sesion.pintado_desde(estado->circulos_iniciales);
    zona = &tocada;
  }
  if (!estado->sesion.reponer(zona)) {
    std::abort();
  }
  if (estado->resumir) {
    resumen.imprimir(inicio);
  }
  return 0;
}
