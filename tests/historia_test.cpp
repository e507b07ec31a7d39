// historia - going back and forth in a session gives the scene a fresh replay stopped there
// gives, bit for bit; a branch taken after going back replays as it was played
#include "tiempo/historia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formatos/cinta.h"
#include "formatos/eventos_sdl.h"
#include "formatos/grabacion.h"
#include "formatos/volcado.h"
#include "harness/azar.h"
#include "harness/sesion.h"
#include "support/captura.h"
#include "support/guion_al_azar.h"
#include "support/pixeles.h"

namespace {

// The dump and the layer: what a pass leaves that the next ones read or show.
struct Vista {
  std::string volcado;
  std::vector<Uint8> lienzo;
};

Vista ver(SesionHeadless& s) {
  std::ostringstream t;
  volcar_estado(t, s.bucle, s.escena);
  return {t.str(), pixeles(s.video.lienzo)};
}

// Passes desde to hasta - 1 with the script's events, as the program plays, each event
// taken also noted in the history when there is one.
void correr(SesionHeadless& s, const Guion& guion, std::int64_t desde, std::int64_t hasta,
            Historia* historia = nullptr) {
  CapturaCout silencio;
  Cinta cinta(guion);
  cinta.saltar_a(desde);
  for (std::int64_t p = desde; p < hasta && s.bucle.corriendo; ++p) {
    const SDL_Event* e = cinta.pendiente(p);
    if (e != nullptr) {
      cinta.avanzar();
      if (historia != nullptr && !linea_de_evento(p, *e).empty()) {
        historia->anotar(p, *e);
      }
    }
    s.pasar(e);
    if (historia != nullptr) {
      historia->tras_pasada(s.bucle, p + 1, s.escena, s.video);
    }
  }
}

// Small spacings, so that short sessions thin their snapshots.
PlanInstantaneas plan_corto() {
  PlanInstantaneas plan;
  plan.intervalo = 40;
  plan.ventana = 600;
  plan.intervalo_viejo = 300;
  plan.ventana_vieja = 3000;
  return plan;
}

class HistoriaTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(sesion.iniciar());
  }
  SesionHeadless sesion;
};

// Back and forth to random passes, in random order: each time the scene a fresh replay of
// the session stopped at that pass leaves, dump and layer.
TEST_P(HistoriaTest, IrAUnaPasadaDaLoQueUnaRepeticionParadaAlli) {
  Azar azar(0xA11CE00u + static_cast<std::uint64_t>(GetParam()));
  const std::int64_t largo = 2500 + azar.hasta(1500);
  const Guion g = guion_al_azar(azar, 0, largo);
  std::vector<std::int64_t> destinos;
  for (int i = 0; i < 7; ++i) {
    destinos.push_back(azar.hasta(static_cast<int>(largo) + 1));
  }
  destinos.push_back(0);
  std::vector<std::int64_t> orden = destinos;
  std::sort(orden.begin(), orden.end());
  std::vector<Vista> esperadas;
  std::int64_t hecho = 0;
  for (const std::int64_t d : orden) {
    correr(sesion, g, hecho, d);
    hecho = d;
    esperadas.push_back(ver(sesion));
  }

  ASSERT_TRUE(sesion.reiniciar());
  Historia historia(plan_corto());
  ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  correr(sesion, g, 0, largo, &historia);
  std::int64_t pasada = largo;
  for (const std::int64_t d : destinos) {
    SCOPED_TRACE("from pass " + std::to_string(pasada) + " to " + std::to_string(d));
    ASSERT_TRUE(historia.ir_a(d, sesion.bucle, pasada, sesion.escena, sesion.video));
    EXPECT_EQ(pasada, d);
    const Vista v = ver(sesion);
    const Vista& e = esperadas[static_cast<std::size_t>(
        std::lower_bound(orden.begin(), orden.end(), d) - orden.begin())];
    EXPECT_EQ(v.volcado, e.volcado);
    EXPECT_TRUE(v.lienzo == e.lienzo) << "the layer differs";
  }
}

// Going back, dropping what came after and playing on: the events kept replay from the
// start to the same scene, and the recording of the branch says the same.
TEST_P(HistoriaTest, UnaRamaSeguidaTrasVolverSeRepiteIgual) {
  Azar azar(0xB4A2C4u + static_cast<std::uint64_t>(GetParam()));
  Historia historia(plan_corto());
  ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  std::int64_t pasada = 0;
  for (int rama = 0; rama < 3; ++rama) {
    const std::int64_t largo = 600 + azar.hasta(900);
    correr(sesion, guion_al_azar(azar, pasada, largo), pasada, pasada + largo, &historia);
    pasada += largo;
    const std::int64_t atras = azar.hasta(static_cast<int>(pasada) + 1);
    ASSERT_TRUE(historia.ir_a(atras, sesion.bucle, pasada, sesion.escena, sesion.video));
    historia.cortar(pasada, sesion.escena);
  }
  const std::int64_t largo = 500;
  correr(sesion, guion_al_azar(azar, pasada, largo), pasada, pasada + largo, &historia);
  pasada += largo;
  const Vista al_final = ver(sesion);
  Guion kept = historia.linea();
  kept.pasadas = pasada;
  for (const EventoGuion& e : kept.eventos) {
    ASSERT_LT(e.pasada, pasada);
  }

  ASSERT_TRUE(sesion.reiniciar());
  correr(sesion, kept, 0, pasada);
  const Vista repetida = ver(sesion);
  EXPECT_EQ(repetida.volcado, al_final.volcado);
  EXPECT_TRUE(repetida.lienzo == al_final.lienzo) << "the layer differs";
}

// J held: back a step a picture from the newest pass to the start. Each picture is the scene
// a fresh replay stopped there leaves; the way to each leaves the next one's snapshot ready;
// and a branch taken after the rewind is never shown the snapshots of the future it dropped.
TEST_P(HistoriaTest, UnRebobinadoDaCadaCuadroYDejaElSiguienteALaMano) {
  Azar azar(0xC0FFEEu + static_cast<std::uint64_t>(GetParam()));
  const std::int64_t largo = 1500 + azar.hasta(1000);
  const std::int64_t paso = 3 + azar.hasta(20);
  const Guion g = guion_al_azar(azar, 0, largo);
  std::vector<std::int64_t> paradas;
  for (std::int64_t d = largo - paso; d > 0; d -= paso) {
    paradas.push_back(d);
  }
  paradas.push_back(0);
  std::vector<Vista> esperadas(paradas.size());
  std::int64_t hecho = 0;
  for (std::size_t i = paradas.size(); i-- > 0;) {
    correr(sesion, g, hecho, paradas[i]);
    hecho = paradas[i];
    esperadas[i] = ver(sesion);
  }

  std::unique_ptr<Historia> historia;
  std::int64_t pasada = 0;
  // A way back with room for every picture's snapshot, and one with room for few, where one
  // picture in some keeps one.
  for (const std::size_t camino :
       {std::size_t{16} << 20, std::size_t{20} << 10, std::size_t{6} << 10}) {
    SCOPED_TRACE("way back of " + std::to_string(camino) + " bytes");
    ASSERT_TRUE(sesion.reiniciar());
    PlanInstantaneas plan = plan_corto();
    plan.bytes_camino = camino;
    historia = std::make_unique<Historia>(plan);
    ASSERT_TRUE(historia->empezar(sesion.bucle, 0, sesion.escena, sesion.video));
    correr(sesion, g, 0, largo, historia.get());
    pasada = largo;
    std::int64_t mayor = 1;
    for (std::size_t i = 0; i < paradas.size(); ++i) {
      const std::int64_t d = paradas[i];
      SCOPED_TRACE("back to pass " + std::to_string(d));
      const std::int64_t desde = historia->guardada_antes_de(d);
      ASSERT_TRUE(historia->volver_a(d, paso, sesion.bucle, pasada, sesion.escena, sesion.video));
      ASSERT_EQ(pasada, d);
      const Vista v = ver(sesion);
      EXPECT_EQ(v.volcado, esperadas[i].volcado);
      EXPECT_TRUE(v.lienzo == esperadas[i].lienzo) << "the layer differs";
      // The next picture's pass, or one at most a rung below it, was on the way here: kept.
      const std::int64_t cada = historia->cuadros_por_peldano();
      mayor = std::max(mayor, cada);
      if (desde < d - paso * cada) {
        EXPECT_GT(historia->guardada_antes_de(d - paso), d - paso - paso * cada);
      }
      // Time to spare, much of it, readies the next pictures, and those farther below while
      // there is room, never in place of the next; it leaves the scene as it was.
      for (int vez = 0; vez < 4; ++vez) {
        ASSERT_TRUE(historia->preparar_vuelta(d, paso, SDL_GetTicks() + 60'000, sesion.bucle,
                                              pasada, sesion.escena, sesion.video));
      }
      ASSERT_EQ(pasada, d);
      const Vista tras = ver(sesion);
      EXPECT_EQ(tras.volcado, esperadas[i].volcado);
      EXPECT_TRUE(tras.lienzo == esperadas[i].lienzo) << "the layer differs after readying";
      if (d - paso > 0) {
        EXPECT_GT(historia->guardada_antes_de(d - paso),
                  d - paso - paso * historia->cuadros_por_peldano());
      }
      // Within the budget, one snapshot over it at most while the next is taken.
      EXPECT_LE(historia->bytes_camino(), camino + historia->bytes_ultima());
    }
    EXPECT_GT(historia->bytes_camino(), 0u);
    // Room for every picture keeps every one; room for few spaces them out.
    EXPECT_EQ(mayor > 1, camino < (std::size_t{1} << 20));
  }

  // A new branch half-way, then back into it.
  const std::int64_t corte = largo / 2;
  ASSERT_TRUE(historia->ir_a(corte, sesion.bucle, pasada, sesion.escena, sesion.video));
  historia->cortar(pasada, sesion.escena);
  EXPECT_LE(historia->guardada_antes_de(largo), corte);
  correr(sesion, guion_al_azar(azar, corte, 400), corte, corte + 400, historia.get());
  pasada = corte + 400;
  Guion kept = historia->linea();
  kept.pasadas = pasada;
  const std::int64_t vuelta = corte + 400 - paso;
  ASSERT_TRUE(historia->volver_a(vuelta, paso, sesion.bucle, pasada, sesion.escena, sesion.video));
  const Vista en_rama = ver(sesion);
  ASSERT_TRUE(sesion.reiniciar());
  correr(sesion, kept, 0, vuelta);
  const Vista repetida = ver(sesion);
  EXPECT_EQ(en_rama.volcado, repetida.volcado);
  EXPECT_TRUE(en_rama.lienzo == repetida.lienzo) << "the layer differs";
}

// Paused, with time to spare: the way back below the pass the session stands at is readied
// (the scene where it stands kept first, and put back), so that J's first pictures restore
// a snapshot near them; the scene stays as it was, and the readied snapshots hold what a
// straight replay leaves.
TEST_P(HistoriaTest, EnPausaDejaListoElCaminoSinMoverLaEscena) {
  Azar azar(0xBA05Eu + static_cast<std::uint64_t>(GetParam()));
  const std::int64_t largo = 1500 + azar.hasta(1000);
  const std::int64_t paso = 3 + azar.hasta(20);
  const Guion g = guion_al_azar(azar, 0, largo);
  Historia historia(plan_corto());
  ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  // Stopped between two snapshots, as far from the one before as it gets.
  const std::vector<std::int64_t> antes_de_parar = [&] {
    correr(sesion, g, 0, largo, &historia);
    return historia.pasadas_guardadas();
  }();
  const std::int64_t parada = largo;
  const Vista quieta = ver(sesion);
  std::int64_t pasada = parada;
  for (int vez = 0; vez < 6; ++vez) {
    ASSERT_TRUE(historia.preparar_vuelta(parada, paso, SDL_GetTicks() + 60'000, sesion.bucle,
                                         pasada, sesion.escena, sesion.video));
    ASSERT_EQ(pasada, parada);
  }
  const Vista tras = ver(sesion);
  EXPECT_EQ(tras.volcado, quieta.volcado);
  EXPECT_TRUE(tras.lienzo == quieta.lienzo) << "the layer differs after readying";
  EXPECT_EQ(historia.pasadas_guardadas(), antes_de_parar);
  const std::int64_t primera = parada - paso;
  const std::int64_t cerca = historia.guardada_antes_de(primera);
  EXPECT_GT(cerca, primera - paso * historia.cuadros_por_peldano());
  EXPECT_GT(historia.bytes_camino(), 0u);

  // The first picture back from a snapshot readied there, against a straight replay.
  ASSERT_TRUE(historia.volver_a(primera, paso, sesion.bucle, pasada, sesion.escena, sesion.video));
  const Vista v = ver(sesion);
  ASSERT_TRUE(sesion.reiniciar());
  correr(sesion, g, 0, primera);
  const Vista recta = ver(sesion);
  EXPECT_EQ(v.volcado, recta.volcado);
  EXPECT_TRUE(v.lienzo == recta.lienzo) << "the layer differs";
}

INSTANTIATE_TEST_SUITE_P(Semillas, HistoriaTest, ::testing::Range(0, 4));

// Thinning keeps the start-up's snapshot and no gap wider than the plan allows, and every
// pass of a long session is still reached exactly: here the passes just after each kept
// snapshot and just before the next, where a lost one would show.
TEST(HistoriaAclarada, NuncaPierdeUnaPasada) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  Azar azar(0x7417u);
  const std::int64_t largo = 6000;
  const Guion g = guion_al_azar(azar, 0, largo);
  const PlanInstantaneas plan = plan_corto();
  Historia historia(plan);
  ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  correr(sesion, g, 0, largo, &historia);
  const std::vector<std::int64_t> guardadas = historia.pasadas_guardadas();
  ASSERT_FALSE(guardadas.empty());
  EXPECT_EQ(guardadas.front(), 0);
  ASSERT_TRUE(std::is_sorted(guardadas.begin(), guardadas.end()));
  int viejas = 0;
  for (std::size_t i = 1; i < guardadas.size(); ++i) {
    const bool vieja = guardadas[i - 1] < largo - plan.ventana;
    viejas += vieja;
    EXPECT_LE(guardadas[i] - guardadas[i - 1],
              (vieja ? plan.intervalo_viejo : plan.intervalo) + plan.intervalo)
        << "between the snapshots of passes " << guardadas[i - 1] << " and " << guardadas[i];
  }
  EXPECT_LT(static_cast<std::int64_t>(guardadas.size()), largo / plan.intervalo / 2)
      << "nothing was thinned";
  EXPECT_GT(viejas, 3);

  std::vector<std::int64_t> destinos;
  for (std::size_t i = 0; i + 1 < guardadas.size(); i += 3) {
    destinos.push_back(guardadas[i] + 1);
    destinos.push_back(guardadas[i + 1] - 1);
  }
  const Vista presente = ver(sesion);
  std::vector<std::int64_t> orden = destinos;
  std::sort(orden.begin(), orden.end());
  // Compared in order of pass against one replay from the start, run afterwards.
  std::vector<Vista> vistas;
  std::int64_t pasada = largo;
  for (const std::int64_t d : orden) {
    ASSERT_TRUE(historia.ir_a(d, sesion.bucle, pasada, sesion.escena, sesion.video));
    vistas.push_back(ver(sesion));
  }
  ASSERT_TRUE(historia.ir_a(largo, sesion.bucle, pasada, sesion.escena, sesion.video));
  EXPECT_EQ(ver(sesion).volcado, presente.volcado);

  ASSERT_TRUE(sesion.reiniciar());
  std::int64_t hecho = 0;
  for (std::size_t i = 0; i < orden.size(); ++i) {
    correr(sesion, g, hecho, orden[i]);
    hecho = orden[i];
    const Vista e = ver(sesion);
    EXPECT_EQ(vistas[i].volcado, e.volcado) << "at pass " << orden[i];
    EXPECT_TRUE(vistas[i].lienzo == e.lienzo) << "the layer differs at pass " << orden[i];
  }
}

// A long, quiet session: an event every few hundred passes, drops and wipes among them, and
// few twins, so that its passes stay cheap however long it runs.
Guion escaso(Azar& azar, std::int64_t pasadas) {
  const SDLKey teclas[] = {SDLK_c, SDLK_p, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_g, SDLK_SPACE};
  Guion g;
  for (std::int64_t p = 1 + azar.hasta(300); p < pasadas - 1; p += 1 + azar.hasta(600)) {
    const int que = azar.hasta(100);
    if (que < 60) {
      const SDLKey k = teclas[azar.hasta(7)];
      g.en(p, azar.una_de(2) ? pulsar(k) : soltar(k));
    } else if (que < 80) {
      g.en(p, mover(static_cast<Uint16>(azar.hasta(1400)), static_cast<Uint16>(azar.hasta(600))));
    } else if (que < 96) {
      g.en(p, azar.una_de(2) ? apretar_boton() : soltar_boton());
    } else if (que < 99) {
      g.en(p, azar.una_de(2) ? pulsar(SDLK_l) : soltar(SDLK_l));
    } else {
      g.en(p, azar.una_de(2) ? pulsar(SDLK_b) : soltar(SDLK_b));
    }
  }
  g.pasadas = pasadas;
  return g;
}

// The session's pictures composed into one pixel, as the window's fast speeds and the way
// back compose theirs, so that a long session runs quickly; the state is the same.
class PantallaMinima {
 public:
  explicit PantallaMinima(Video& video) : video_(video), real_(video.pantalla) {
    const SDL_PixelFormat* f = real_->format;
    minima_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask,
                                   f->Bmask, f->Amask);
    video_.pantalla = minima_ != nullptr ? minima_ : real_;
  }
  ~PantallaMinima() {
    video_.pantalla = real_;
    SDL_FreeSurface(minima_);
  }
  PantallaMinima(const PantallaMinima&) = delete;
  PantallaMinima& operator=(const PantallaMinima&) = delete;

 private:
  Video& video_;
  SDL_Surface* real_;
  SDL_Surface* minima_ = nullptr;
};

// The budget of all the snapshots, and what the first hour's may take of it.
struct Presupuesto {
  const char* nombre;
  std::size_t recientes;
  std::size_t viejas;
};

class HistoriaPresupuesto : public ::testing::TestWithParam<Presupuesto> {};

// However long the session, the snapshots and their circles stay within the plan's budget,
// counted by the history itself after every pass, the oldest thinned over and over (the
// first hour's too, when they alone would not fit); and a pass anywhere, in the thinned
// stretch most of all, is reached exactly: the passes just after and just before kept
// snapshots, and between them, against one straight replay.
TEST_P(HistoriaPresupuesto, CabeSinPerderUnaPasada) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  Azar azar(0x9A5Au);
  const std::int64_t largo = 3'000'000;
  const Guion g = escaso(azar, largo);
  PlanInstantaneas plan = plan_corto();
  plan.bytes_maximos = 64 << 10;
  plan.bytes_recientes = GetParam().recientes;
  plan.bytes_viejos = GetParam().viejas;
  Historia historia(plan);
  ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  std::size_t pico = 0;
  std::vector<std::int64_t> destinos;
  std::vector<Vista> vistas;
  {
    PantallaMinima minima(sesion.video);
    CapturaCout silencio;
    Cinta cinta(g);
    for (std::int64_t p = 0; p < largo && sesion.bucle.corriendo; ++p) {
      const SDL_Event* e = cinta.pendiente(p);
      if (e != nullptr) {
        cinta.avanzar();
        if (!linea_de_evento(p, *e).empty()) {
          historia.anotar(p, *e);
        }
      }
      sesion.pasar(e);
      historia.tras_pasada(sesion.bucle, p + 1, sesion.escena, sesion.video);
      pico = std::max(pico, historia.bytes());
    }
    ASSERT_TRUE(sesion.bucle.corriendo);
    EXPECT_LE(pico, plan.bytes_maximos);
    // The budget bound: the oldest were thinned again and again to stay within it.
    EXPECT_GE(historia.intervalo_antiguo_actual(), 8 * plan.intervalo_viejo);
    const std::vector<std::int64_t> guardadas = historia.pasadas_guardadas();
    ASSERT_FALSE(guardadas.empty());
    EXPECT_EQ(guardadas.front(), 0);
    ASSERT_TRUE(std::is_sorted(guardadas.begin(), guardadas.end()));
    EXPECT_FALSE(historia.linea().eventos.empty());

    for (std::size_t i = 0; i + 1 < guardadas.size(); i += 1 + guardadas.size() / 12) {
      destinos.push_back(guardadas[i] + 1);
      destinos.push_back(guardadas[i] +
                         azar.hasta(static_cast<int>(guardadas[i + 1] - guardadas[i])));
      destinos.push_back(guardadas[i + 1] - 1);
    }
    const Vista presente = ver(sesion);
    std::int64_t pasada = largo;
    // Each from the head of the session, as the window goes back from where it is.
    for (const std::int64_t d : destinos) {
      ASSERT_TRUE(historia.ir_a(largo, sesion.bucle, pasada, sesion.escena, sesion.video));
      ASSERT_TRUE(historia.ir_a(d, sesion.bucle, pasada, sesion.escena, sesion.video));
      vistas.push_back(ver(sesion));
    }
    ASSERT_TRUE(historia.ir_a(largo, sesion.bucle, pasada, sesion.escena, sesion.video));
    EXPECT_EQ(ver(sesion).volcado, presente.volcado);
  }

  std::vector<std::size_t> orden(destinos.size());
  for (std::size_t i = 0; i < orden.size(); ++i) {
    orden[i] = i;
  }
  std::sort(orden.begin(), orden.end(),
            [&](std::size_t a, std::size_t b) { return destinos[a] < destinos[b]; });
  ASSERT_TRUE(sesion.reiniciar());
  PantallaMinima otra(sesion.video);
  std::int64_t hecho = 0;
  for (const std::size_t i : orden) {
    correr(sesion, g, hecho, destinos[i]);
    hecho = destinos[i];
    const Vista e = ver(sesion);
    EXPECT_EQ(vistas[i].volcado, e.volcado) << "at pass " << destinos[i];
    EXPECT_TRUE(vistas[i].lienzo == e.lienzo) << "the layer differs at pass " << destinos[i];
  }
}

// As the program's plan shares its budget out (the first hour within less than half of it),
// and with the first hour's own budgets larger than the whole.
INSTANTIATE_TEST_SUITE_P(Planes, HistoriaPresupuesto,
                         ::testing::Values(Presupuesto{"PrimeraHoraDentro", 12 << 10, 16 << 10},
                                           Presupuesto{"PrimeraHoraMayor", 1 << 20, 1 << 20}),
                         [](const ::testing::TestParamInfo<Presupuesto>& i) {
                           return std::string(i.param.nombre);
                         });

}  // namespace

namespace {

// A circle drawn with the pointer: pressed at x, dragged radio to the right, let go after
// the pictures that measure it.
void dibujar(Guion& g, std::int64_t p, Uint16 x, Uint16 radio) {
  g.en(p, mover(x, 300));
  g.en(p + 1, apretar_boton());
  g.en(p + 2, mover(static_cast<Uint16>(x + radio), 300));
  g.en(p + 25, soltar_boton());
}

}  // namespace

// Two wipes closer than the snapshots' spacing, the newest pass looked at once (End there),
// then a rewind: each picture has the circles of its own stretch between the wipes, not the
// ones drawn after the second.
TEST(HistoriaBorrados, DosBorradosSeguidosVuelvenConLosCirculosDeSuTramo) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  Guion g;
  dibujar(g, 5, 400, 50);
  g.en(60, pulsar(SDLK_l));
  g.en(61, soltar(SDLK_l));
  dibujar(g, 70, 700, 60);
  g.en(120, pulsar(SDLK_l));
  g.en(121, soltar(SDLK_l));
  dibujar(g, 130, 1000, 40);
  const std::int64_t largo = 400;
  g.pasadas = largo;
  const std::int64_t paso = 10;
  std::vector<std::int64_t> paradas;
  for (std::int64_t d = largo - paso; d > 0; d -= paso) {
    paradas.push_back(d);
  }
  std::vector<Vista> esperadas(paradas.size());
  std::int64_t hecho = 0;
  for (std::size_t i = paradas.size(); i-- > 0;) {
    correr(sesion, g, hecho, paradas[i]);
    hecho = paradas[i];
    esperadas[i] = ver(sesion);
  }
  ASSERT_NE(esperadas.back().volcado.find("circle 0"), std::string::npos)
      << "the first circle was not drawn";

  ASSERT_TRUE(sesion.reiniciar());
  PlanInstantaneas plan;
  plan.intervalo = 1000;
  Historia historia(plan);
  ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  correr(sesion, g, 0, largo, &historia);
  std::int64_t pasada = largo;
  ASSERT_TRUE(historia.ir_a(largo, sesion.bucle, pasada, sesion.escena, sesion.video));
  for (std::size_t i = 0; i < paradas.size(); ++i) {
    SCOPED_TRACE("back to pass " + std::to_string(paradas[i]));
    ASSERT_TRUE(
        historia.volver_a(paradas[i], paso, sesion.bucle, pasada, sesion.escena, sesion.video));
    const Vista v = ver(sesion);
    EXPECT_EQ(v.volcado, esperadas[i].volcado);
    EXPECT_TRUE(v.lienzo == esperadas[i].lienzo) << "the layer differs";
  }
}
