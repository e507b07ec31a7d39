// cuadro_bench - composing one picture on the screen surface, against copying one picture
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/bucle.h"
#include "model/escena.h"
#include "render/cuadro.h"
#include "render/letras.h"
#include "render/video.h"

namespace {

constexpr int kAncho = 1400;
constexpr int kAlto = 600;

// The program's start-up (bodies and sprites, window, the two first circles), then pictures
// of that scene. The composition with or without its flip: under the dummy driver the flip is
// SDL's own copy of the picture, which the program cannot shorten.
template <void (*kComponer)(Video&, Escena&), bool kAyuda = false>
void cuadro(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Bucle bucle;
  Escena escena;
  Video video;
  // The bitmaps are read from the working folder: the benchmarks run from the build folder.
  if (!arrancar(bucle, escena, video)) {
    state.SkipWithError("the start-up failed; run from the build folder");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  // The help as at start-up, with a notice on as well: everything it can paint.
  if (kAyuda) {
    video.ayuda.aviso = "Open region at 1000 300, radius 60";
    video.ayuda.aviso_pasadas = 1;
    if (!cargar_letras(video.ayuda.letras)) {
      state.SkipWithError("no font; run from the build folder");
    }
  }
  for (auto _ : state) {
    kComponer(video, escena);
    benchmark::DoNotOptimize(video.pantalla->pixels);
    benchmark::ClobberMemory();
  }
  desmontar(escena, video);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// One picture of the window's size copied once.
void cuadro_base(benchmark::State& state) {
  const std::size_t bytes = std::size_t{kAncho} * kAlto * 4;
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
BENCHMARK(cuadro<componer_cuadro, true>)->Name("cuadro/con_ayuda");
BENCHMARK(cuadro_base)->Name("cuadro/base/sin_flip");
