// adelantar - a replay's scene run ahead of the shown one, a slice of spare time at a time,
// leaves snapshots that hold what playing leaves there, within the history's budget; the shown
// scene, played on or sent anywhere meanwhile, is what a straight replay gives
#include "tiempo/adelantar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "formatos/cinta.h"
#include "formatos/volcado.h"
#include "harness/azar.h"
#include "harness/sesion.h"
#include "support/captura.h"
#include "support/guion_al_azar.h"
#include "support/pixeles.h"

namespace {

// The dump and the layer (its pixels hashed): what a pass leaves that the next ones read or
// show.
struct Vista {
  std::string volcado;
  std::size_t lienzo = 0;
  bool operator==(const Vista&) const = default;
};

Vista ver(SesionHeadless& s) {
  std::ostringstream t;
  volcar_estado(t, s.bucle, s.escena);
  const std::vector<Uint8> p = pixeles(s.video.lienzo);
  return {t.str(), std::hash<std::string_view>()(
                       std::string_view(reinterpret_cast<const char*>(p.data()), p.size()))};
}

// The shown scene plays passes desde to hasta - 1 of the timeline as a replay does, the
// history shown each.
void jugar(SesionHeadless& s, const Guion& linea, std::int64_t desde, std::int64_t hasta,
           Historia& historia) {
  CapturaCout silencio;
  Cinta cinta(linea);
  cinta.saltar_a(desde);
  for (std::int64_t p = desde; p < hasta && s.bucle.corriendo; ++p) {
    const SDL_Event* e = cinta.pendiente(p);
    if (e != nullptr) {
      cinta.avanzar();
    }
    s.pasar(e);
    historia.tras_pasada(s.bucle, p + 1, s.escena, s.video);
  }
}

struct Caso {
  const char* nombre;
  std::uint64_t semilla;
  std::int64_t largo;
  std::size_t bytes_maximos;  ///< the history's budget in all
};

class AdelantarTest : public ::testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(sesion.iniciar());
  }
  SesionHeadless sesion;
};

TEST_P(AdelantarTest, DejaLasInstantaneasDeJugarYNoTocaLaEscenaMostrada) {
  const Caso c = GetParam();
  Azar azar(c.semilla);
  const Guion g = guion_al_azar(azar, 0, c.largo);
  // Small spacings, so that the session thins its snapshots and meets its budget.
  PlanInstantaneas plan;
  plan.intervalo = 40;
  plan.ventana = 600;
  plan.intervalo_viejo = 300;
  plan.ventana_vieja = 3000;
  plan.bytes_maximos = c.bytes_maximos;

  // What the shown scene is compared at, pass by pass: where it played to, End, and jumps
  // back and forth in random order.
  const std::int64_t jugadas = c.largo / 4;
  const std::int64_t seguidas = c.largo / 2;
  std::vector<std::int64_t> saltos;
  for (int i = 0; i < 8; ++i) {
    saltos.push_back(azar.hasta(static_cast<int>(c.largo) + 1));
  }
  std::map<std::int64_t, Vista> vistas;  // the run ahead's, by pass
  std::map<std::int64_t, Vista> mostradas;
  std::vector<std::int64_t> guardadas;
  {
    Historia historia(plan);
    ASSERT_TRUE(historia.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
    historia.cargar(g);
    Adelanto adelanto;
    std::size_t pico = 0;
    // The shown scene plays, the copy runs a slice of spare time (until the ticks move on)
    // every 97 passes; then the copy runs on to the end.
    for (std::int64_t p = 0; p < jugadas; p += 97) {
      jugar(sesion, historia.linea(), p, std::min(p + 97, jugadas), historia);
      ASSERT_TRUE(
          adelanto.correr(historia, sesion.escena, sesion.video, c.largo, SDL_GetTicks() + 1));
      pico = std::max(pico, historia.bytes());
    }
    EXPECT_GT(adelanto.pasada(), jugadas) << "the copy did not get ahead";
    while (adelanto.pasada() < c.largo) {
      const std::int64_t antes = adelanto.pasada();
      ASSERT_TRUE(
          adelanto.correr(historia, sesion.escena, sesion.video, c.largo, SDL_GetTicks() + 1));
      ASSERT_GE(adelanto.pasada(), antes);
      pico = std::max(pico, historia.bytes());
    }
    EXPECT_LE(pico, plan.bytes_maximos);
    EXPECT_EQ(historia.bytes_camino(), 0u);
    EXPECT_GT(adelanto.bytes(), 0u);

    // The shown scene went on where it was, then to the end, then anywhere.
    jugar(sesion, historia.linea(), jugadas, seguidas, historia);
    mostradas[seguidas] = ver(sesion);
    std::int64_t pasada = seguidas;
    // End: the snapshot at the end is put back, nothing run.
    EXPECT_EQ(historia.guardada_antes_de(c.largo), c.largo);
    ASSERT_TRUE(historia.ir_a(c.largo, sesion.bucle, pasada, sesion.escena, sesion.video));
    ASSERT_EQ(pasada, c.largo);
    mostradas[c.largo] = ver(sesion);
    for (const std::int64_t d : saltos) {
      ASSERT_TRUE(historia.ir_a(d, sesion.bucle, pasada, sesion.escena, sesion.video));
      ASSERT_EQ(pasada, d);
      mostradas[d] = ver(sesion);
    }
    // Every snapshot the history holds, the run ahead's among them, put back.
    guardadas = historia.pasadas_guardadas();
    EXPECT_GT(guardadas.size(), 3u);
    for (const std::int64_t p : guardadas) {
      ASSERT_TRUE(historia.ir_a(p, sesion.bucle, pasada, sesion.escena, sesion.video));
      ASSERT_EQ(pasada, p);
      vistas[p] = ver(sesion);
    }
  }

  // A straight replay of the session, stopped at each pass compared.
  ASSERT_TRUE(sesion.reiniciar());
  std::map<std::int64_t, Vista> todas = vistas;
  todas.insert(mostradas.begin(), mostradas.end());
  Historia recta(plan);
  ASSERT_TRUE(recta.empezar(sesion.bucle, 0, sesion.escena, sesion.video));
  recta.cargar(g);
  std::int64_t hecho = 0;
  for (const auto& [p, v] : todas) {
    jugar(sesion, recta.linea(), hecho, p, recta);
    hecho = p;
    const Vista esperada = ver(sesion);
    if (vistas.count(p) != 0) {
      EXPECT_TRUE(vistas[p] == esperada) << "the snapshot at pass " << p << " differs";
    }
    if (mostradas.count(p) != 0) {
      EXPECT_TRUE(mostradas[p] == esperada) << "the shown scene at pass " << p << " differs";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sesiones, AdelantarTest,
                         ::testing::Values(Caso{"corta", 0xADE1u, 4000, std::size_t{128} << 20},
                                           Caso{"larga_con_presupuesto", 0xADE2u, 14000,
                                                std::size_t{40} << 10},
                                           Caso{"otra", 0xADE3u, 6000, std::size_t{128} << 20}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
