// historia_bench - snapshots as a session runs, and the way back to any pass: their cost
// against the passes themselves, in the start-up scene and among 20,000 craters with 1,000
// drops in flight; and the history's memory over a long session against its budget
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/leer_numero.h"
#include "formatos/eventos_sdl.h"
#include "formatos/instantanea.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "harness/sesion.h"
#include "render/obstaculos.h"
#include "tiempo/historia.h"

namespace {

constexpr int kCrateres = 20000;
constexpr int kGotas = 1000;
// A designed hour of passes, at 3 ms each.
constexpr double kPasadasHora = 1'200'000;

// The program headless in one of the two scenes, with its history started.
struct Escenario {
  SesionHeadless sesion;
  std::unique_ptr<Historia> historia;
  std::int64_t pasada = 0;

  bool montar(benchmark::State& state, bool pesada,
              const PlanInstantaneas& plan = PlanInstantaneas()) {
    if (!sesion.iniciar()) {
      state.SkipWithError("the start-up failed; run from the build folder");
      return false;
    }
    if (pesada) {
      Azar azar(0x5EED0001u);
      const std::vector<Circulo> campo = campo_de_sesion_de_gotas(azar, kCrateres);
      poner_circulos(sesion.escena.l1, campo.data(), campo.size());
      pintar_obstaculos(campo.data(), campo.size(), sesion.video.lienzo);
      for (const Cuerpo& g : gotas_en_crateres(azar, campo, kGotas)) {
        Cuerpo d = g;
        d.imagen = sesion.escena.bola.imagen;
        sesion.escena.lp.insertar_antes(d);
      }
    }
    historia = std::make_unique<Historia>(plan);
    return historia->empezar(sesion.bucle, 0, sesion.escena, sesion.video);
  }

  void pasar() {
    sesion.pasar(nullptr);
    ++pasada;
  }
};

// The passes between two snapshots: what a snapshot's cost is measured against.
void pasadas_entre(benchmark::State& state, bool pesada) {
  Escenario e;
  if (!e.montar(state, pesada)) {
    return;
  }
  const std::int64_t n = e.historia->intervalo_actual();
  for (auto _ : state) {
    state.PauseTiming();
    Historia fresca;
    fresca.empezar(e.sesion.bucle, 0, e.sesion.escena, e.sesion.video);
    state.ResumeTiming();
    for (std::int64_t i = 0; i < n; ++i) {
      e.pasar();
    }
    state.PauseTiming();
    // The drops all explode in time: the scene is put back to the one measured.
    e.historia->ir_a(0, e.sesion.bucle, e.pasada, e.sesion.escena, e.sesion.video);
    state.ResumeTiming();
  }
  state.counters["pasadas"] = static_cast<double>(n);
}

// One snapshot, as the loop takes it every so many passes.
void instantanea(benchmark::State& state, bool pesada) {
  Escenario e;
  if (!e.montar(state, pesada)) {
    return;
  }
  std::int64_t p = 0;
  for (auto _ : state) {
    p += e.historia->intervalo_actual();
    e.historia->tras_pasada(e.sesion.bucle, p, e.sesion.escena, e.sesion.video);
  }
  const double bytes = static_cast<double>(e.historia->bytes_ultima());
  const double recientes = 180'000.0 / static_cast<double>(e.historia->intervalo_actual());
  const double viejas =
      (kPasadasHora - 180'000.0) / static_cast<double>(e.historia->intervalo_viejo_actual());
  state.counters["bytes"] = bytes;
  state.counters["intervalo"] = static_cast<double>(e.historia->intervalo_actual());
  state.counters["MB_hora"] = (recientes + viejas) * bytes / (1 << 20);
}

void volver_en(benchmark::State& state, Escenario& e) {
  const std::int64_t n = e.historia->intervalo_actual();
  // Three snapshots' worth of session: the way back crosses circles dug since.
  for (std::int64_t i = 0; i < 3 * n; ++i) {
    e.pasar();
    e.historia->tras_pasada(e.sesion.bucle, e.pasada, e.sesion.escena, e.sesion.video);
  }
  const std::int64_t cabeza = e.pasada;
  const std::int64_t destino = 2 * n - 1;
  for (auto _ : state) {
    e.historia->ir_a(destino, e.sesion.bucle, e.pasada, e.sesion.escena, e.sesion.video);
    state.PauseTiming();
    e.historia->ir_a(cabeza, e.sesion.bucle, e.pasada, e.sesion.escena, e.sesion.video);
    state.ResumeTiming();
  }
  state.counters["pasadas_repetidas"] = static_cast<double>(n - 1);
}

// The way back to the worst pass of the recent stretch: the one just before a snapshot,
// reached from the head of the session by a restore and the passes after the one before.
// Beyond the recent stretch (viejo) the snapshots lie as far apart as the thinning leaves
// them, and the way back replays that many passes.
void volver(benchmark::State& state, bool pesada, bool viejo) {
  Escenario e;
  if (!e.montar(state, pesada)) {
    return;
  }
  if (viejo) {
    PlanInstantaneas plan;
    plan.intervalo = e.historia->intervalo_viejo_actual();
    Escenario lejano;
    if (!lejano.montar(state, pesada, plan)) {
      return;
    }
    volver_en(state, lejano);
  } else {
    volver_en(state, e);
  }
}

// One pass of the scene: the way back's baseline, so its ratio reads in passes.
void una_pasada(benchmark::State& state, bool pesada) {
  Escenario e;
  if (!e.montar(state, pesada)) {
    return;
  }
  for (auto _ : state) {
    e.pasar();
    if (e.pasada % 200 == 0) {
      state.PauseTiming();
      e.historia->ir_a(0, e.sesion.bucle, e.pasada, e.sesion.escena, e.sesion.video);
      state.ResumeTiming();
    }
  }
}

// A snapshot's 20,000 craters put back, the index built once for them; its baseline adds
// them one by one, as the circles of a session arrive.
void poner(benchmark::State& state, bool de_una_vez) {
  Azar azar(0x5EED0001u);
  const std::vector<Circulo> campo = campo_de_sesion_de_gotas(azar, kCrateres);
  Obstaculos l1;
  for (auto _ : state) {
    if (de_una_vez) {
      poner_circulos(l1, campo.data(), campo.size());
    } else {
      l1.vaciar();
      for (const Circulo& c : campo) {
        l1.agregar(c);
      }
    }
  }
  state.counters["circulos"] = static_cast<double>(l1.cantidad());
}

// The length of the long sessions: SANDBOX_PASADAS_HISTORIA passes, else a few million, a
// stretch the suite's short run can afford.
std::int64_t pasadas_de_sesion() {
  const char* texto = std::getenv("SANDBOX_PASADAS_HISTORIA");
  std::int64_t n = 4'000'000;
  if (texto != nullptr) {
    leer_numero(texto, 1, kMaxPasada, n);
  }
  return n;
}

// What the memory benchmarks print: the peak of the history's own count against its budget,
// the peak within the first hour, the snapshots kept at the end, the widest gap between two
// (the most passes a way back replays, the head's own gap included), and the events.
void contar_memoria(benchmark::State& state, const Historia& h, const PlanInstantaneas& plan,
                    std::int64_t pasadas, std::size_t pico, std::size_t pico_hora) {
  const std::vector<std::int64_t> guardadas = h.pasadas_guardadas();
  std::int64_t hueco = pasadas - guardadas.back();
  for (std::size_t i = 1; i < guardadas.size(); ++i) {
    hueco = std::max(hueco, guardadas[i] - guardadas[i - 1]);
  }
  const double mb = 1 << 20;
  const auto& eventos = h.linea().eventos;
  state.counters["pasadas"] = static_cast<double>(pasadas);
  state.counters["pico_MB"] = static_cast<double>(pico) / mb;
  // The baseline, which has none, against the budget it would have had.
  const std::size_t presupuesto = std::min(plan.bytes_maximos, PlanInstantaneas().bytes_maximos);
  state.counters["presupuesto_MB"] = static_cast<double>(presupuesto) / mb;
  state.counters["pico_por_presupuesto"] =
      static_cast<double>(pico) / static_cast<double>(presupuesto);
  state.counters["MB_primera_hora"] = static_cast<double>(pico_hora) / mb;
  state.counters["instantaneas"] = static_cast<double>(guardadas.size());
  state.counters["distancia_max"] = static_cast<double>(hueco);
  state.counters["eventos"] = static_cast<double>(eventos.size());
  state.counters["bytes_por_evento"] =
      eventos.empty() ? 0.0
                      : static_cast<double>(eventos.capacity() * sizeof(EventoGuion)) /
                            static_cast<double>(eventos.size());
}

// A long session of the start-up scene, its passes run as the window runs them at its fastest
// (the pictures composed into one pixel), Space pressed or released or the mouse moved every 250
// passes; the baseline keeps every snapshot the first hour's spacing asks for, with no budget in
// all.
void memoria(benchmark::State& state, bool limitada) {
  Escenario e;
  PlanInstantaneas plan;
  if (!limitada) {
    plan.bytes_maximos = SIZE_MAX;
  }
  if (!e.montar(state, false, plan)) {
    return;
  }
  const std::int64_t n = pasadas_de_sesion();
  SDL_Surface* pantalla = e.sesion.video.pantalla;
  const SDL_PixelFormat* f = pantalla->format;
  SDL_Surface* pixel = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask,
                                            f->Gmask, f->Bmask, f->Amask);
  std::size_t pico = 0;
  std::size_t pico_hora = 0;
  for (auto _ : state) {
    e.sesion.video.pantalla = pixel;
    for (std::int64_t p = 0; p < n; ++p) {
      SDL_Event evento{};
      const bool hay = p % 250 == 0;
      if (hay) {
        const std::int64_t k = p / 250 % 4;
        evento = k == 3   ? mover(static_cast<Uint16>(p / 250 % 1400), 300)
                 : k == 0 ? pulsar(SDLK_SPACE)
                          : soltar(SDLK_SPACE);
        e.historia->anotar(p, evento);
      }
      e.sesion.pasar(hay ? &evento : nullptr);
      e.historia->tras_pasada(e.sesion.bucle, p + 1, e.sesion.escena, e.sesion.video);
      pico = std::max(pico, e.historia->bytes());
      if (p < static_cast<std::int64_t>(kPasadasHora)) {
        pico_hora = pico;
      }
    }
    e.sesion.video.pantalla = pantalla;
  }
  SDL_FreeSurface(pixel);
  contar_memoria(state, *e.historia, plan, n, pico, pico_hora);
}

// The same length among 20,000 craters with 1,000 drops in flight, whose snapshots are 160
// times the start-up's: too slow to play for hundreds of millions of passes, so the scene
// stays as it stands and the history is shown it at every pass a snapshot is due, the only
// passes at which it does anything; between them it is as a session whose scene keeps its
// size.
void memoria_gotas(benchmark::State& state) {
  Escenario e;
  const PlanInstantaneas plan;
  if (!e.montar(state, true, plan)) {
    return;
  }
  const std::int64_t n = pasadas_de_sesion();
  std::size_t pico = 0;
  std::size_t pico_hora = 0;
  std::int64_t p = 0;
  for (auto _ : state) {
    for (;;) {
      p += e.historia->intervalo_actual();
      if (p > n) {
        break;
      }
      e.historia->tras_pasada(e.sesion.bucle, p, e.sesion.escena, e.sesion.video);
      pico = std::max(pico, e.historia->bytes());
      if (p < static_cast<std::int64_t>(kPasadasHora)) {
        pico_hora = pico;
      }
    }
  }
  contar_memoria(state, *e.historia, plan, n, pico, pico_hora);
}

}  // namespace

BENCHMARK_CAPTURE(memoria, inicio, true)
    ->Name("historia/memoria/inicio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memoria, sin_presupuesto, false)
    ->Name("historia/base/memoria/inicio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(memoria_gotas)
    ->Name("historia/memoria/gotas")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(poner, de_una_vez, true)
    ->Name("historia/poner_circulos")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(poner, uno_a_uno, false)
    ->Name("historia/base/poner_circulos")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(instantanea, inicio, false)
    ->Name("historia/instantanea/inicio")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pasadas_entre, inicio, false)
    ->Name("historia/base/instantanea/inicio")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(instantanea, gotas, true)
    ->Name("historia/instantanea/gotas")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(pasadas_entre, gotas, true)
    ->Name("historia/base/instantanea/gotas")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(volver, inicio, false, false)
    ->Name("historia/volver/inicio")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(una_pasada, inicio, false)
    ->Name("historia/base/volver/inicio")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(volver, gotas, true, false)
    ->Name("historia/volver/gotas")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(volver, viejo_inicio, false, true)
    ->Name("historia/volver_viejo/inicio")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(una_pasada, viejo_inicio, false)
    ->Name("historia/base/volver_viejo/inicio")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(volver, viejo_gotas, true, true)
    ->Name("historia/volver_viejo/gotas")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(una_pasada, viejo_gotas, true)
    ->Name("historia/base/volver_viejo/gotas")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(una_pasada, gotas, true)
    ->Name("historia/base/volver/gotas")
    ->Unit(benchmark::kMicrosecond);
