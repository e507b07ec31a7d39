// cuadro_bench - composing one picture on the screen surface, against copying one picture
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bucle/pasada.h"
#include "harness/sesion.h"
#include "model/escena.h"
#include "render/cuadro.h"
#include "render/letras.h"
#include "render/video.h"

namespace {

// The program's start-up (bodies and sprites, window, the two first circles), then pictures
// of that scene. The composition with or without its flip: under the dummy driver the flip is
// SDL's own copy of the picture, which the program cannot shorten.
// What the window paints over the picture: nothing (the headless sessions), the help panel
// with a notice, or the markers that stay once the panel is gone (the selected ball's ring
// and the replay's corner). With many balls out of sight: their arrows on the field's edge,
// or the same scene with the arrows turned off, their baseline.
enum class Encima { nada, ayuda, marcas, flechas, sin_flechas };

// Twins of the first ball all round the window and beyond it: below, left and right, a few
// close enough to share an arrow.
constexpr int kFuera = 200;
void sacar_de_la_vista(Lista<Cuerpo>& lc) {
  lc.ir_primero();
  Cuerpo c = *lc.actual();
  for (int i = 0; i < kFuera; ++i) {
    const float t = static_cast<float>(i % 50) / 50.0f;
    switch (i % 4) {
      case 0:
      case 1:
        c.posicion = Vector(30.0f + 1340.0f * t, 700.0f + static_cast<float>(i));
        break;
      case 2:
        c.posicion = Vector(-50.0f, 30.0f + 540.0f * t);
        break;
      default:
        c.posicion = Vector(1500.0f, 30.0f + 540.0f * t);
        break;
    }
    lc.ir_ultimo();
    lc.insertar_despues(c);
  }
}

template <void (*kComponer)(Video&, Escena&), Encima kEncima = Encima::nada>
void cuadro(benchmark::State& state) {
  SesionHeadless sesion;
  // The bitmaps are read from the working folder: the benchmarks run from the build folder.
  if (!sesion.iniciar()) {
    state.SkipWithError("the start-up failed; run from the build folder");
    return;
  }
  // The help as at start-up, with a notice on as well: everything it can paint.
  Ayuda& ayuda = sesion.video.ayuda;
  if (kEncima == Encima::ayuda) {
    ayuda.aviso = "Open region at 1000 300, radius 60";
    ayuda.aviso_pasadas = 1;
  } else if (kEncima == Encima::marcas) {
    ayuda.panel = false;
    ayuda.repeticion = true;
  } else if (kEncima == Encima::flechas || kEncima == Encima::sin_flechas) {
    ayuda.panel = false;
    ayuda.marca = false;
    ayuda.marcadores = kEncima == Encima::flechas;
    sacar_de_la_vista(sesion.escena.lc);
  }
  if (kEncima != Encima::nada && !cargar_letras(ayuda.letras)) {
    state.SkipWithError("no font; run from the build folder");
  }
  for (auto _ : state) {
    kComponer(sesion.video, sesion.escena);
    benchmark::DoNotOptimize(sesion.video.pantalla->pixels);
    benchmark::ClobberMemory();
  }
}

// One picture of the window's size copied once.
void cuadro_base(benchmark::State& state) {
  const std::size_t bytes = std::size_t{kAnchoVentana} * kAltoVentana * 4;
  std::vector<unsigned char> origen(bytes, 0x5A);
  std::vector<unsigned char> destino(bytes);
  for (auto _ : state) {
    std::memcpy(destino.data(), origen.data(), bytes);
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(cuadro<componer_cuadro>)->Name("cuadro/completo");
BENCHMARK(cuadro_base)->Name("cuadro/base/completo");
BENCHMARK(cuadro<pintar_cuadro>)->Name("cuadro/sin_flip");
BENCHMARK(cuadro_base)->Name("cuadro/base/con_ayuda");
BENCHMARK(cuadro<componer_cuadro, Encima::ayuda>)->Name("cuadro/con_ayuda");
BENCHMARK(cuadro_base)->Name("cuadro/base/sin_flip");
BENCHMARK(cuadro<componer_cuadro, Encima::marcas>)->Name("cuadro/con_marcas");
BENCHMARK(cuadro_base)->Name("cuadro/base/con_marcas");
BENCHMARK(cuadro<componer_cuadro, Encima::flechas>)->Name("cuadro/con_flechas");
BENCHMARK(cuadro<componer_cuadro, Encima::sin_flechas>)->Name("cuadro/base/con_flechas");
