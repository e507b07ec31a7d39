// cuadro_bench - composing one picture on the screen surface, against copying one picture
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "model/escena.h"
#include "render/cuadro.h"
#include "render/obstaculos.h"
#include "render/video.h"

namespace {

constexpr int kAncho = 1400;
constexpr int kAlto = 600;

// The three bodies of the start-up scene with their sprites, the way the start-up loads them.
struct Cuerpos {
  const char* sprite;
  int x, y;
};
constexpr Cuerpos kCuerpos[] = {
    {"povorbik.bmp", 600, 300}, {"vorbik.bmp", 650, 300}, {"drops.bmp", 700, 300}};

SDL_Surface* cargar_sprite(const char* ruta) {
  SDL_Surface* s = SDL_LoadBMP(ruta);
  if (s != nullptr) {
    SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(s->format, 255, 0, 0));
  }
  return s;
}

// The composition with or without its flip: under the dummy driver the flip is SDL's own
// copy of the picture, which the program cannot shorten.
template <void (*kComponer)(Video&, Escena&)>
void cuadro(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  Escena escena;
  Video video;
  std::vector<SDL_Surface*> sprites;
  bool listo = true;
  for (const Cuerpos& c : kCuerpos) {
    SDL_Surface* s = cargar_sprite(c.sprite);
    listo = listo && s != nullptr;
    sprites.push_back(s);
    Cuerpo b(c.x, c.y, 5.0f, 0.05f, 0.4f);
    b.imagen = s;
    escena.lc.ir_ultimo();
    escena.lc.insertar_despues(b);
  }
  // The bitmaps are read from the working folder: the benchmarks run from the build folder.
  if (!listo || !iniciar_video(video, kAncho, kAlto)) {
    state.SkipWithError("the bitmaps could not be loaded; run from the build folder");
  } else {
    agregar_obstaculo(escena.l1, 550, 300, 200, false, video.lienzo, kColorAbierto);
    agregar_obstaculo(escena.l1, 400, 300, 200, true, video.lienzo, kColorSolido);
    for (auto _ : state) {
      kComponer(video, escena);
      benchmark::DoNotOptimize(video.pantalla->pixels);
      benchmark::ClobberMemory();
    }
  }
  liberar_video(video);
  escena.lc.vaciar();
  for (SDL_Surface* s : sprites) {
    SDL_FreeSurface(s);
  }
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
BENCHMARK(cuadro_base)->Name("cuadro/base/sin_flip");
