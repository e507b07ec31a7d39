// disco_bench - painting a disc into the obstacle layer, against writing its pixels once
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bucle/pasada.h"
#include "render/raster.h"

namespace {

constexpr int kCx = 700;
constexpr int kCy = 300;

SDL_Surface* capa() {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, kAnchoVentana, kAltoVentana, 32, 0xFF0000, 0xFF00,
                              0xFF, 0);
}

// One row's run, half-open: x0 is the first painted column, x1 one past the last.
struct Tramo {
  int y, x0, x1;
};

// The disc's pixels as row spans, read back from a painted layer.
std::vector<Tramo> tramos_del_disco(int r) {
  SDL_Surface* s = capa();
  SDL_FillRect(s, nullptr, 0);
  // Painting 1 over a layer cleared to 0 lets the scan below find the edges by value; it keeps
  // only a row's first run of 1s.
  dibujar_circulo(kCx, kCy, r, s, 1);
  std::vector<Tramo> tramos;
  for (int y = 0; y < s->h; ++y) {
    const auto* fila =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    const Uint32* primero = std::find(fila, fila + s->w, 1u);
    if (primero != fila + s->w) {
      // A run touching the right edge has no 0 after it: find returns the row's end, so x1 becomes
      // the width.
      const Uint32* ultimo = std::find(primero, fila + s->w, 0u);
      tramos.push_back({y, static_cast<int>(primero - fila), static_cast<int>(ultimo - fila)});
    }
  }
  SDL_FreeSurface(s);
  return tramos;
}

void disco(benchmark::State& state) {
  const int r = static_cast<int>(state.range(0));
  SDL_Surface* s = capa();
  Uint32 colour = 0x906090;
  for (auto _ : state) {
    dibujar_circulo(kCx, kCy, r, s, colour);
    benchmark::DoNotOptimize(s->pixels);
    benchmark::ClobberMemory();
    // Flips each channel's low bit: the colour alternates between 0x906090 and 0x916191, so
    // consecutive iterations write different values.
    colour ^= 0x010101;
  }
  SDL_FreeSurface(s);
}

void disco_base(benchmark::State& state) {
  // Worked out before the timed loop, so the baseline pays for the fills alone and not for finding
  // the disc's edges.
  const std::vector<Tramo> tramos = tramos_del_disco(static_cast<int>(state.range(0)));
  SDL_Surface* s = capa();
  Uint32 colour = 0x906090;
  for (auto _ : state) {
    for (const Tramo& t : tramos) {
      auto* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + t.y * s->pitch);
      std::fill(fila + t.x0, fila + t.x1, colour);
    }
    benchmark::DoNotOptimize(s->pixels);
    benchmark::ClobberMemory();
    colour ^= 0x010101;
  }
  SDL_FreeSurface(s);
}

}  // namespace

BENCHMARK(disco)->Name("disco")->Arg(50)->Arg(200);
BENCHMARK(disco_base)->Name("disco/base")->Arg(50)->Arg(200);
