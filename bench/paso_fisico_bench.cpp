// paso_fisico_bench - one physics pass over scenes of many craters, against ten circles
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/circulo.h"
#include "dynamics/paso_fisico.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

namespace {

// Circles of the baseline scene: the two of the start-up and eight craters.
constexpr int kCirculosBase = 10;
// The bodies fall freely through the craters; they are put back before they have gone
// far, so every measured pass sees the same kind of scene.
constexpr int kPasosPorVuelta = 50;

struct Escenario {
  Obstaculos l1;
  Lista<Cuerpo> lc;
  Lista<Cuerpo> lp;
  std::vector<Cuerpo> inicio;  ///< the bodies as placed, to put them back

  void reponer() {
    std::size_t i = 0;
    for (lc.ir_primero(); !lc.fin(); lc.avanzar()) {
      *lc.actual() = inicio[i++];
    }
  }
};

// The start-up circles, then circulos - 2 craters scattered over the playfield. With no
// crater the bodies are the three of the start-up; otherwise each body sits inside a crater.
void montar(Escenario& e, int cuerpos, int circulos) {
  Azar azar(0x5EED1234u);
  const std::vector<Circulo> campo = campo_de_crateres(azar, circulos);
  for (const Circulo& c : campo) {
    e.l1.agregar(c);
  }
  e.inicio = circulos <= 2 ? cuerpos_iniciales() : cuerpos_en_crateres(azar, campo, cuerpos);
  for (const Cuerpo& b : e.inicio) {
    e.lc.ir_ultimo();
    e.lc.insertar_despues(b);
  }
}

// The circles in the list, and the bodies placed in theirs and kept to be put back.
void montar_cuerpos(Escenario& e, const std::vector<Circulo>& campo,
                    const std::vector<Cuerpo>& cuerpos) {
  for (const Circulo& c : campo) {
    e.l1.agregar(c);
  }
  e.inicio = cuerpos;
  for (const Cuerpo& b : e.inicio) {
    e.lc.ir_ultimo();
    e.lc.insertar_despues(b);
  }
}

// Runs `pasadas` passes of the scene per iteration, putting the bodies back every
// kPasosPorVuelta passes, and sets the counters: the time per body moved, per body-circle
// pair, and the bytes of the index per circle.
void medir_pasadas(benchmark::State& state, Escenario& e, int pasadas) {
  // Never painted: no drop is in flight, so nothing explodes.
  SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  int pasos = 0;
  for (auto _ : state) {
    for (int p = 0; p < pasadas; ++p) {
      if (++pasos == kPasosPorVuelta) {
        state.PauseTiming();
        e.reponer();
        pasos = 0;
        state.ResumeTiming();
      }
      paso_fisico(e.l1, e.lc, e.lp, lienzo);
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(lienzo);
  const double n = double(e.lc.cantidad()) * pasadas;
  const auto por_paso = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
  state.counters["por_cuerpo"] = benchmark::Counter(n, por_paso);
  state.counters["por_par"] = benchmark::Counter(n * e.l1.cantidad(), por_paso);
  state.counters["bytes_por_circulo"] =
      double(e.l1.bytes_indice()) / std::max(1, int(e.l1.cantidad()));
}

void medir(benchmark::State& state, int cuerpos, int circulos) {
  Escenario e;
  montar(e, cuerpos, circulos);
  medir_pasadas(state, e, 1);
}

// The scenes a long session leaves: 20,000 craters with 1,000 drops in flight below and
// around the window, and 20,000 open regions of radius 800 to 1,600 drawn over it.
constexpr int kCrateresSesion = 20000;
constexpr int kGotasSesion = 1000;
constexpr int kRegionesSesion = 20000;

// The drops go into the bodies' list: stepped as bodies, none explodes, and every pass meets
// the same kind of scene.
void sesion_gotas(benchmark::State& state) {
  Escenario e;
  Azar azar(0x5EED0001u);
  const std::vector<Circulo> campo = campo_de_sesion_de_gotas(azar, kCrateresSesion);
  montar_cuerpos(e, campo, gotas_en_crateres(azar, campo, kGotasSesion));
  medir_pasadas(state, e, 1);
}

void regiones_dibujadas(benchmark::State& state) {
  Escenario e;
  Azar azar(0x5EED0002u);
  montar_cuerpos(e, campo_de_regiones_dibujadas(azar, kRegionesSesion), cuerpos_iniciales());
  medir_pasadas(state, e, 1);
}

// The start-up scene's pass, run often enough to move as many bodies as the scene it is
// the baseline of: the ratio is then that of the cost per body.
void inicio_por_cuerpos(benchmark::State& state, int cuerpos) {
  Escenario e;
  montar(e, 3, 2);
  medir_pasadas(state, e, (cuerpos + 2) / 3);
}

void paso(benchmark::State& state) {
  medir(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// The same bodies among ten circles: what a pass costs when the craters are few. It carries
// the arguments of the scene it is the baseline of; its circles are always ten.
void paso_base(benchmark::State& state) {
  medir(state, static_cast<int>(state.range(0)), kCirculosBase);
}

void escenas(benchmark::internal::Benchmark* b) {
  b->ArgNames({"cuerpos", "circulos"});
  b->Args({3, 2})->Args({100, 1000})->Args({1000, 10000});
}

}  // namespace

BENCHMARK(paso)->Name("paso_fisico")->Apply(escenas);
BENCHMARK(paso_base)->Name("paso_fisico/base")->Apply(escenas);
BENCHMARK(sesion_gotas)->Name("paso_fisico/sesion_gotas");
BENCHMARK_CAPTURE(inicio_por_cuerpos, gotas, kGotasSesion)->Name("paso_fisico/base/sesion_gotas");
BENCHMARK(regiones_dibujadas)->Name("paso_fisico/regiones_dibujadas");
BENCHMARK_CAPTURE(inicio_por_cuerpos, regiones, 3)->Name("paso_fisico/base/regiones_dibujadas");
