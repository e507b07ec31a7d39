// historia - going back and forth leaves what the window tells as it was: the passes played
// again unseen take the help key, the marker's key, selections and drops without touching
// the panel, the marker, the notice, the blasts' rings or the bar.
#include "tiempo/historia.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bucle/ayuda.h"
#include "formatos/eventos_sdl.h"
#include "harness/sesion.h"
#include "render/letras.h"
#include "support/captura.h"

namespace {

// Everything the window tells, field by field.
struct Dicho {
  std::size_t tinta;
  bool panel, marca, repeticion;
  std::string aviso;
  std::int32_t aviso_pasadas;
  std::vector<int> estallidos;
  std::string barra;
  double barra_parte;
  bool operator==(const Dicho&) const = default;
};

Dicho dicho(const Ayuda& a) {
  Dicho d{a.letras.tinta.size(), a.panel, a.marca, a.repeticion, a.aviso,
          a.aviso_pasadas,       {},      a.barra, a.barra_parte};
  for (const Estallido& e : a.estallidos) {
    d.estallidos.insert(d.estallidos.end(), {e.x, e.y, e.alcance, e.cuadros});
  }
  return d;
}

void PrintTo(const Dicho& d, std::ostream* os) {
  *os << "{tinta " << d.tinta << " panel " << d.panel << " marca " << d.marca << " repeticion "
      << d.repeticion << " aviso '" << d.aviso << "' " << d.aviso_pasadas << " estallidos "
      << d.estallidos.size() / 4 << " barra '" << d.barra << "' " << d.barra_parte << "}";
}

TEST(HistoriaAyuda, IrYVolverNoTocaLoQueLaVentanaDice) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SesionHeadless s;
  ASSERT_TRUE(s.iniciar());
  ASSERT_TRUE(cargar_letras(s.video.ayuda.letras));
  CapturaCout consola;
  // Every kind of event the telling answers: the help key, the marker's key, a selection, a
  // drag that places a circle, twins, drops that land, a wipe.
  Guion g;
  const std::vector<std::pair<std::int64_t, SDL_Event>> eventos = {
      {20, pulsar(kTeclaAyuda)}, {30, pulsar(kTeclaMarca)},   {40, pulsar(SDLK_p)},
      {50, soltar(SDLK_p)},      {60, mover(700, 200)},       {61, apretar_boton()},
      {70, mover(760, 230)},     {90, soltar_boton()},        {100, pulsar(SDLK_g)},
      {101, soltar(SDLK_g)},     {110, pulsar(SDLK_g)},       {111, soltar(SDLK_g)},
      {200, pulsar(SDLK_c)},     {201, soltar(SDLK_c)},       {210, pulsar(SDLK_c)},
      {211, soltar(SDLK_c)},     {400, pulsar(kTeclaMarca)},  {900, pulsar(SDLK_l)},
      {901, soltar(SDLK_l)},     {1000, pulsar(kTeclaAyuda)},
  };
  Historia historia;
  std::int64_t n = 0;
  ASSERT_TRUE(historia.empezar(s.bucle, n, s.escena, s.video));
  std::size_t siguiente = 0;
  for (; n < 1500; ++n) {
    const SDL_Event* e = nullptr;
    if (siguiente < eventos.size() && eventos[siguiente].first == n) {
      e = &eventos[siguiente++].second;
      historia.anotar(n, *e);
    }
    s.pasar(e);
    historia.tras_pasada(s.bucle, n + 1, s.escena, s.video);
  }
  ASSERT_EQ(siguiente, eventos.size());

  // What the window tells now, set apart from anything a pass would leave.
  Ayuda& ayuda = s.video.ayuda;
  ayuda.panel = false;
  ayuda.marca = true;
  ayuda.repeticion = true;
  avisar(ayuda, "told before going back");
  ayuda.aviso_pasadas = 123;
  ayuda.estallidos = {{300, 200, 40, 2}};
  ayuda.barra = "pass 1500";
  ayuda.barra_parte = 0.75;
  const Dicho antes = dicho(ayuda);

  const std::int64_t destinos[] = {0, 1500, 25, 95, 1200, 105, 1500};
  for (const std::int64_t destino : destinos) {
    SCOPED_TRACE(destino);
    ASSERT_TRUE(historia.ir_a(destino, s.bucle, n, s.escena, s.video));
    ASSERT_EQ(n, destino);
    EXPECT_EQ(dicho(ayuda), antes);
  }
  // A rewind's way back too.
  ASSERT_TRUE(historia.volver_a(1400, 10, s.bucle, n, s.escena, s.video));
  EXPECT_EQ(dicho(ayuda), antes);
}

}  // namespace
