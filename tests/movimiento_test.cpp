// movimiento_test - the governing-circle search and one body's step against it
#include "dynamics/movimiento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bucle/escena_inicial.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "support/exacto.h"
#include "support/paso_referencia.h"

namespace {

// A body with the given state; gravity off unless a case sets it, so hand sums stay short.
Cuerpo cuerpo_en(float x, float y, float vx = 0, float vy = 0) {
  Cuerpo c;
  c.posicion = Vector(x, y);
  c.velocidad = Vector(vx, vy);
  c.gravedad = Vector(0.0f, 0.0f);
  return c;
}

float siguiente(float v) {
  return std::nextafter(v, std::numeric_limits<float>::infinity());
}

float anterior(float v) {
  return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

// ---- Governing circle ----------------------------------------------------------------

// The step's search goes through the index; the list's own scan finds the same circle, and
// both leave the cursor past the end, as the scan of the list does. The rule itself is
// tested with the index, in indice_test.
TEST(BuscarCirculo, PorElIndiceYRecorriendoLaListaElMismoYElCursorAlFinal) {
  const std::vector<Circulo> circulos = circulos_iniciales();
  Obstaculos l1;
  Lista<Circulo> lista;
  llenar(l1, circulos);
  llenar(lista, circulos);
  // Inside the region, inside the rock, in neither within ten radii, far away.
  for (const Vector& p : {Vector(700, 300), Vector(300, 300), Vector(2000, 300), Vector(1e5f, 0)}) {
    l1.ir_primero();
    lista.ir_primero();
    const Circulo a = buscar_circulo(l1, cuerpo_en(p.x, p.y));
    const Circulo b = buscar_circulo_lineal(lista, cuerpo_en(p.x, p.y));
    EXPECT_BITS(a.centro.x, b.centro.x);
    EXPECT_BITS(a.centro.y, b.centro.y);
    EXPECT_BITS(a.radio, b.radio);
    EXPECT_EQ(a.solido, b.solido);
    EXPECT_TRUE(l1.fin());
    EXPECT_TRUE(lista.fin());
  }
  EXPECT_BITS(buscar_circulo(l1, cuerpo_en(700, 300)).radio, circulos[0].radio);
  EXPECT_TRUE(buscar_circulo(l1, cuerpo_en(300, 300)).solido);
  EXPECT_BITS(buscar_circulo(l1, cuerpo_en(1e5f, 0)).radio, 0.0f);
}

// ---- Contact band -------------------------------------------------------------------

struct CasoBanda {
  std::string nombre;
  bool solido;
  float distancia;  ///< from the centre (0, 0), straight below it
  bool contacto;
};

class BandaDeContacto : public ::testing::TestWithParam<CasoBanda> {};

TEST_P(BandaDeContacto, SeJuzgaAlEmpezarElPaso) {
  const CasoBanda& caso = GetParam();
  Obstaculos l1;
  if (caso.solido) {
    // A solid disc governs only the bodies inside it, so the band beyond its rim never
    // applies: there the wide region around it governs, far from its own rim.
    llenar(l1, {Circulo(0, 0, 1000, false), Circulo(0, 0, 100, true)});
  } else {
    llenar(l1, {Circulo(0, 0, 100, false)});
  }
  Cuerpo c = cuerpo_en(0, caso.distancia);

  EXPECT_EQ(mover_cuerpo(l1, c), caso.contacto);
  EXPECT_EQ(c.contacto, caso.contacto);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, BandaDeContacto,
    ::testing::Values(CasoBanda{"abierta_en_el_borde", false, 100.0f, true},
                      CasoBanda{"abierta_a_dos_del_borde", false, 98.0f, true},
                      CasoBanda{"abierta_algo_mas_adentro", false, anterior(98.0f), false},
                      CasoBanda{"abierta_en_el_centro", false, 0.0f, false},
                      CasoBanda{"roca_dentro", true, 50.0f, true},
                      CasoBanda{"roca_en_su_centro", true, 0.0f, true},
                      CasoBanda{"roca_en_el_borde", true, 100.0f, true},
                      CasoBanda{"roca_algo_mas_afuera", true, siguiente(100.0f), false},
                      CasoBanda{"roca_a_dos_del_borde", true, 102.0f, false}),
    [](const ::testing::TestParamInfo<CasoBanda>& info) { return info.param.nombre; });

TEST(BandaDeContacto, RegionDeRadioDosTocaDesdeSuCentro) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 2, false)});
  Cuerpo c = cuerpo_en(500, 300);
  EXPECT_TRUE(mover_cuerpo(l1, c));
}

// ---- Responses, by hand -------------------------------------------------------------
// Open region centred at (500, 300), radius 100; the body sits on its floor at (500, 400),
// so cp = (0, 100) and cp . cp = 10000.

class EnElSuelo : public ::testing::Test {
 protected:
  void SetUp() override { llenar(l1, {Circulo(500, 300, 100, false)}); }
  Obstaculos l1;
};

TEST_F(EnElSuelo, SinFuerzaNiVelocidadNoSeMueve) {
  Cuerpo c = cuerpo_en(500, 400);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 500.0f);
  EXPECT_BITS(c.posicion.y, 400.0f);
  EXPECT_FALSE(c.apoyado) << "no weight presses into the wall";
}

struct CasoRebote {
  std::string nombre;
  bool solido;
  float y;   ///< on the floor of the region (400) or the top of the disc (200)
  float vy;  ///< vertical velocity
  float vy_esperada;
};

class Rebote : public ::testing::TestWithParam<CasoRebote> {};

TEST_P(Rebote, SoloHaciaLaPared) {
  // Elasticity 1 reverses the normal part; v_freno 1 then takes one off.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, GetParam().solido)});
  Cuerpo c = cuerpo_en(500, GetParam().y, 0, GetParam().vy);
  c.elasticidad = 1.0f;
  c.v_freno = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 0.0f);
  EXPECT_BITS(c.velocidad.y, GetParam().vy_esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Rebote,
    ::testing::Values(CasoRebote{"region_hacia_el_suelo", false, 400, 10, -9},
                      CasoRebote{"region_alejandose_del_suelo", false, 400, -10, -10},
                      CasoRebote{"roca_hacia_su_cima", true, 200, 10, -9},
                      CasoRebote{"roca_alejandose_de_su_cima", true, 200, -10, -10}),
    [](const ::testing::TestParamInfo<CasoRebote>& info) { return info.param.nombre; });

TEST_F(EnElSuelo, RebotaExactoSinPerdidaConElasticidadUno) {
  // friccion 0 gives v_freno 0: the normal velocity is reversed and nothing is lost.
  Cuerpo c = cuerpo_en(500, 400, 0, 10);
  c.elasticidad = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 0.0f);
  EXPECT_BITS(c.velocidad.y, -10.0f);
  EXPECT_BITS(c.posicion.y, 400.0f + -10.0f * 0.04f);
}

TEST_F(EnElSuelo, VelocidadParalelaAlSueloSeConserva) {
  Cuerpo c = cuerpo_en(500, 400, 5, 0);
  c.v_freno = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 5.0f);
  EXPECT_BITS(c.velocidad.y, 0.0f);
}

TEST_F(EnElSuelo, FuerzaParalelaAlSueloNoSeFrena) {
  // F . cp = 0: no friction, so all of it accelerates the body.
  Cuerpo c = cuerpo_en(500, 400);
  c.friccion = 0.5f;
  c.fuerza = Vector(3, 0);
  mover_cuerpo(l1, c);
  EXPECT_BITS(c.aceleracion.x, 3.0f);
  EXPECT_BITS(c.velocidad.x, 3.0f * 0.04f);
}

struct CasoFreno {
  std::string nombre;
  float vx;           ///< tangential part, kept by the bounce
  float vx_esperada;  ///< after the speed loss of 1
};

class FrenoTrasRebote : public ::testing::TestWithParam<CasoFreno> {};

TEST_P(FrenoTrasRebote, PierdeVFrenoOSeDetiene) {
  // Elasticity 0 cancels the normal part 5; what remains is the tangential vx.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  Cuerpo c = cuerpo_en(500, 400, GetParam().vx, 5);
  c.v_freno = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, GetParam().vx_esperada);
  EXPECT_BITS(c.velocidad.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Tabla, FrenoTrasRebote,
                         ::testing::Values(CasoFreno{"igual_a_v_freno_se_detiene", 1.0f, 0.0f},
                                           CasoFreno{"menor_se_detiene", 0.5f, 0.0f},
                                           CasoFreno{"algo_mayor_conserva_el_resto",
                                                     siguiente(1.0f), siguiente(1.0f) - 1.0f},
                                           CasoFreno{"mayor_pierde_uno", 3.0f, 2.0f}),
                         [](const ::testing::TestParamInfo<CasoFreno>& info) {
                           return info.param.nombre;
                         });

TEST_F(EnElSuelo, ConAmbasRespuestasLaVelocidadSeFrenaDosVeces) {
  // friccion 0.5 and masa 1 give v_freno 1. The bounce leaves (3, 0), the first loss (2, 0);
  // the weight presses into the floor, so the second loss leaves (1, 0).
  Cuerpo c(500, 400, 1.0f, 0.5f, 0.0f);
  ASSERT_BITS(c.v_freno, 1.0f);
  c.velocidad = Vector(3, 4);
  c.gravedad = Vector(0, 10);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 1.0f);
  EXPECT_BITS(c.velocidad.y, 0.0f);
  EXPECT_BITS(c.aceleracion.x, 0.0f);
  EXPECT_BITS(c.aceleracion.y, 0.0f);
  EXPECT_TRUE(c.apoyado);
}

struct CasoFriccion {
  std::string nombre;
  float empuje;    ///< sideways force; the limit is 0.5 * 10 = 5, plus the margin 1
  float esperada;  ///< resulting acceleration
};

class FriccionEnElSuelo : public ::testing::TestWithParam<CasoFriccion> {};

TEST_P(FriccionEnElSuelo, SostieneHastaElLimiteMasElMargen) {
  // Weight (0, 10) on the floor: k2 = 0.1, Fn = (0, 10), |Fn| = 10, f = 5.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  Cuerpo c(500, 400, 1.0f, 0.5f, 0.0f);
  c.gravedad = Vector(0, 10);
  c.fuerza = Vector(GetParam().empuje, 0);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.aceleracion.x, GetParam().esperada);
  EXPECT_BITS(c.aceleracion.y, 0.0f);
  EXPECT_TRUE(c.apoyado);
  EXPECT_BITS(c.fuerza.x, 0.0f);
  EXPECT_BITS(c.fuerza.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, FriccionEnElSuelo,
    ::testing::Values(CasoFriccion{"sin_empuje", 0.0f, 0.0f},
                      CasoFriccion{"bajo_el_limite", 5.5f, 0.0f},
                      CasoFriccion{"en_el_limite_mas_margen", 6.0f, 0.0f},
                      CasoFriccion{"algo_sobre_el_limite", siguiente(6.0f), siguiente(6.0f) - 5.0f},
                      CasoFriccion{"hacia_la_izquierda", -8.0f, -3.0f}),
    [](const ::testing::TestParamInfo<CasoFriccion>& info) { return info.param.nombre; });

TEST(Friccion, SinFriccionElMargenAunSostiene) {
  // friccion 0: f is 0, yet a tangential force of at most 1.0 is still cancelled.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  for (const float empuje : {1.0f, siguiente(1.0f)}) {
    Cuerpo c(500, 400, 1.0f, 0.0f, 1.0f);
    c.fuerza = Vector(empuje, 0);
    mover_cuerpo(l1, c);
    EXPECT_BITS(c.aceleracion.x, empuje == 1.0f ? 0.0f : empuje);
  }
}

TEST(CaidaLibre, UnPasoDesdeElReposo) {
  // Away from every rim: a = g, v = g t, y += v t + a h with h = 0.00079999998.
  Obstaculos l1;
  llenar(l1, {Circulo(550, 300, 200, false)});
  Cuerpo c(550, 300, 1.0f, 0.05f, 0.4f);
  EXPECT_FALSE(mover_cuerpo(l1, c));
  const float v = 9.8f * 0.04f;
  EXPECT_BITS(c.aceleracion.y, 9.8f);
  EXPECT_BITS(c.velocidad.y, v);
  EXPECT_BITS(c.posicion.y, (300.0f + v * 0.04f) + 9.8f * 0.00079999998f);
  EXPECT_BITS(c.posicion.x, 550.0f);
  EXPECT_BITS(c.centro.y, c.posicion.y) << "the circle part follows the integrated position";
  EXPECT_FALSE(c.contacto);
  EXPECT_FALSE(c.apoyado);
}

// ---- Support ------------------------------------------------------------------------

struct CasoApoyo {
  std::string nombre;
  bool solido;
  float y;         ///< body on the rim straight below (400) or above (200) the centre
  float gravedad;  ///< y of the gravity
  bool apoyado;
};

class Apoyo : public ::testing::TestWithParam<CasoApoyo> {};

TEST_P(Apoyo, SoloSiElPesoEmpujaContraLaPared) {
  const CasoApoyo& caso = GetParam();
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, caso.solido)});
  Cuerpo c(500, 0, 5.0f, 0.05f, 0.4f);
  c.posicion = Vector(500, caso.y);
  c.gravedad = Vector(0, caso.gravedad);
  mover_cuerpo(l1, c);
  EXPECT_EQ(c.apoyado, caso.apoyado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Apoyo,
    ::testing::Values(CasoApoyo{"suelo_de_una_region", false, 400, 9.8f, true},
                      CasoApoyo{"techo_de_una_region", false, 200, 9.8f, false},
                      CasoApoyo{"techo_con_gravedad_invertida", false, 200, -9.8f, true},
                      CasoApoyo{"cima_de_una_roca", true, 200, 9.8f, true},
                      CasoApoyo{"bajo_una_roca", true, 400, 9.8f, false},
                      CasoApoyo{"lejos_del_borde", false, 300, 9.8f, false}),
    [](const ::testing::TestParamInfo<CasoApoyo>& info) { return info.param.nombre; });

// ---- Correction ---------------------------------------------------------------------

TEST(Correccion, VuelveAlBordeDeLaRegion) {
  // Sliding along the floor at 50 per unit leaves the circle; it is put back on the rim
  // along the end-of-step offset.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  Cuerpo c = cuerpo_en(500, 400, 50, 0);
  mover_cuerpo(l1, c);
  const float dx = 2.0f, dy = 100.0f;  // (500 + 50 * 0.04, 400) - (500, 300)
  const float d = ref::largo(dx, dy);
  ASSERT_GT(d, 100.0f);
  EXPECT_BITS(c.posicion.x, 500.0f + (dx / d) * 100.0f);
  EXPECT_BITS(c.posicion.y, 300.0f + (dy / d) * 100.0f);
  EXPECT_BITS(c.velocidad.x, 50.0f) << "the correction leaves the velocity";
  EXPECT_BITS(c.centro.x, 502.0f) << "the circle part keeps the uncorrected position";
}

TEST(Correccion, SaleDeLaRocaAlBorde) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, true)});
  Cuerpo c = cuerpo_en(530, 260);
  mover_cuerpo(l1, c);
  const float d = ref::largo(30.0f, -40.0f);  // 50
  EXPECT_BITS(c.posicion.x, 500.0f + (30.0f / d) * 100.0f);
  EXPECT_BITS(c.posicion.y, 300.0f + (-40.0f / d) * 100.0f);
}

struct CasoVuelta {
  std::string nombre;
  std::vector<Circulo> circulos;  ///< the first is the solid disc that governs at (500, 215)
  bool vuelve;
};

class SalidaDeLaRoca : public ::testing::TestWithParam<CasoVuelta> {};

TEST_P(SalidaDeLaRoca, VuelveAPosSiCaeEnSitioProhibido) {
  // The body rises inside the solid disc (500, 300, 100) and is pushed out up to (500, 200).
  Obstaculos l1;
  for (const Circulo& cir : GetParam().circulos) {
    l1.agregar(cir);
  }
  Cuerpo c = cuerpo_en(500, 215, 0, -3);
  mover_cuerpo(l1, c);
  EXPECT_BITS(c.posicion.x, 500.0f);
  if (GetParam().vuelve) {
    EXPECT_BITS(c.posicion.y, 215.0f);
    EXPECT_BITS(c.velocidad.y, 0.0f);
  } else {
    EXPECT_BITS(c.posicion.y, 200.0f);
    EXPECT_BITS(c.velocidad.y, -3.0f);
  }
  EXPECT_BITS(c.velocidad.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, SalidaDeLaRoca,
    ::testing::Values(
        CasoVuelta{"sola_se_queda_en_el_borde", {Circulo(500, 300, 100, true)}, false},
        // The later disc does not contain the start point, but the rim point lies in it.
        CasoVuelta{"cae_en_una_roca_posterior",
                   {Circulo(500, 300, 100, true), Circulo(500, 150, 60, true)},
                   true},
        // At the rim the later region is nearer than 1.2 radii and governs, but lies beyond it.
        CasoVuelta{"cae_fuera_de_la_region_que_gobierna",
                   {Circulo(500, 300, 100, true), Circulo(500, 100, 90, false)},
                   true},
        // From 75 away (1.25 radii) it did not govern; at the rim it does, and holds it.
        CasoVuelta{"cae_dentro_de_la_region_que_gobierna",
                   {Circulo(500, 300, 100, true), Circulo(500, 140, 60, false)},
                   false}),
    [](const ::testing::TestParamInfo<CasoVuelta>& info) { return info.param.nombre; });

// ---- No direction -------------------------------------------------------------------

TEST(SinDireccion, EnElCentroDeLaRocaSaleHaciaArriba) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, true)});
  Cuerpo c = cuerpo_en(500, 300);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 500.0f);
  EXPECT_BITS(c.posicion.y, 200.0f);
  EXPECT_TRUE(finito(c));
}

TEST(SinDireccion, EnElCentroDeLaRocaConPesoYMasa) {
  // A start-up body on the disc's centre with zero gravity reaches the rim and then rests.
  Obstaculos l1;
  llenar(l1, {Circulo(400, 300, 200, true)});
  Cuerpo c(400, 300, 5.0f, 0.05f, 0.4f);
  c.gravedad = Vector(0, 0);
  for (int i = 0; i < 100; ++i) {
    mover_cuerpo(l1, c);
    ASSERT_TRUE(finito(c)) << "step " << i;
  }
  EXPECT_BITS(c.posicion.x, 400.0f);
  EXPECT_BITS(c.posicion.y, 100.0f);
}

TEST(SinDireccion, DesplazamientoQueSeAnulaAlCuadrarNoDivide) {
  // cp = (1e-30, 1e-30) squares to less than the least float: |cp| and cp . cp are 0 while
  // v . cp and F . cp are not. Dividing by cp . cp would make infinities, and the NaN that
  // follow them; with no wall direction there is no response at all.
  for (const bool solido : {false, true}) {
    Obstaculos l1;
    llenar(l1, {Circulo(0, 0, solido ? 100.0f : 1.0f, solido)});
    const float s = solido ? -1.0f : 1.0f;  // into the wall
    Cuerpo c = cuerpo_en(1e-30f, 1e-30f, s, s);
    c.fuerza = Vector(s, s);
    c.v_freno = 0.5f;
    EXPECT_TRUE(mover_cuerpo(l1, c));
    EXPECT_TRUE(finito(c)) << (solido ? "solid" : "open");
    if (!solido) {
      EXPECT_BITS(c.velocidad.x, 1.0f + 1.0f * 0.04f);
    }
  }
}

TEST(SinDireccion, DentroDeLaRocaJuntoAlCentroSaleHaciaArriba) {
  Obstaculos l1;
  llenar(l1, {Circulo(0, 0, 100, true)});
  Cuerpo c = cuerpo_en(1e-30f, 0);
  mover_cuerpo(l1, c);
  EXPECT_BITS(c.posicion.x, 0.0f);
  EXPECT_BITS(c.posicion.y, -100.0f);
}

// ---- Empty obstacle list ------------------------------------------------------------

TEST(ListaVacia, TodoCuerpoVaAlOrigenYSeQuedaAhi) {
  Obstaculos l1;
  Cuerpo c(600, 300, 5.0f, 0.05f, 0.4f);
  c.velocidad = Vector(-7, 3);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 0.0f);
  EXPECT_BITS(c.posicion.y, 0.0f);
  // At the origin cp is zero: no response, and gravity keeps adding to the velocity.
  for (int i = 0; i < 1000; ++i) {
    const Vector v = c.velocidad;
    EXPECT_TRUE(mover_cuerpo(l1, c));
    ASSERT_BITS(c.posicion.x, 0.0f);
    ASSERT_BITS(c.posicion.y, 0.0f);
    ASSERT_BITS(c.velocidad.x, v.x);
    ASSERT_BITS(c.velocidad.y, v.y + c.aceleracion.y * 0.04f);
    ASSERT_BITS(c.aceleracion.y, (5.0f * 9.8f) / 5.0f);
  }
}

// ---- Lockstep with the bare-float rules ---------------------------------------------

ref::Cuerpo a_ref(const Cuerpo& c) {
  return ref::Cuerpo{c.posicion.x,       c.posicion.y,    c.velocidad.x,   c.velocidad.y,
                     c.velocidad.modulo, c.aceleracion.x, c.aceleracion.y, c.fuerza.x,
                     c.fuerza.y,         c.gravedad.x,    c.gravedad.y,    c.friccion,
                     c.elasticidad,      c.masa,          c.v_freno,       c.contacto,
                     c.apoyado};
}

void expect_igual(const Cuerpo& c, const ref::Cuerpo& r, long paso, int i) {
  const auto donde = [&] { return "step " + std::to_string(paso) + " body " + std::to_string(i); };
  ASSERT_BITS(c.posicion.x, r.px) << donde();
  ASSERT_BITS(c.posicion.y, r.py) << donde();
  ASSERT_BITS(c.velocidad.x, r.vx) << donde();
  ASSERT_BITS(c.velocidad.y, r.vy) << donde();
  ASSERT_BITS(c.velocidad.modulo, r.vm) << donde();
  ASSERT_BITS(c.aceleracion.x, r.ax) << donde();
  ASSERT_BITS(c.aceleracion.y, r.ay) << donde();
  ASSERT_EQ(c.contacto, r.contacto) << donde();
  ASSERT_EQ(c.apoyado, r.apoyado) << donde();
}

/// A deterministic stream of small integers for the pushes.
struct Escenario {
  std::vector<Circulo> circulos;
  std::vector<Cuerpo> cuerpos;
};

/// Runs the bodies through mover_cuerpo and the bare-float rules side by side; every few
/// steps a body gets a push, a jump or a gravity flip, as the controls and blasts give.
ref::Ramas en_paralelo(const Escenario& e, long pasos, bool empujes) {
  Obstaculos l1;
  std::vector<ref::Circ> l1_ref;
  for (const Circulo& c : e.circulos) {
    l1.agregar(c);
    l1_ref.push_back({c.centro.x, c.centro.y, c.radio, c.solido});
  }
  std::vector<Cuerpo> cuerpos = e.cuerpos;
  std::vector<ref::Cuerpo> refs;
  for (const Cuerpo& c : cuerpos) {
    refs.push_back(a_ref(c));
  }
  ref::Ramas ramas;
  Azar azar(12345);
  for (long paso = 0; paso < pasos; ++paso) {
    for (std::size_t i = 0; i < cuerpos.size(); ++i) {
      Cuerpo& c = cuerpos[i];
      ref::Cuerpo& r = refs[i];
      if (empujes && paso % 5 == 0) {
        switch (azar.hasta(8)) {
          case 0:
            c.fuerza = c.fuerza - Vector(0, 12000);
            r.fy = r.fy - 12000.0f;
            break;
          case 1:
            c.fuerza = c.fuerza + Vector(500, 0);
            r.fx = r.fx + 500.0f;
            break;
          case 2:
            c.fuerza = c.fuerza - Vector(500, 0);
            r.fx = r.fx - 500.0f;
            break;
          case 3: {
            const float gy = c.gravedad.y > 0 ? -9.8f : 9.8f;
            c.gravedad = Vector(0, gy);
            r.gy = gy;
            break;
          }
          case 4: {
            // A blast from somewhere in the window.
            const float fx = static_cast<float>(azar.hasta(20001)) - 10000.0f;
            const float fy = static_cast<float>(azar.hasta(20001)) - 10000.0f;
            c.fuerza = Vector(fx, fy);
            r.fx = fx;
            r.fy = fy;
            break;
          }
          default:
            break;
        }
      }
      const bool hit = mover_cuerpo(l1, c);
      const bool hit_ref = ref::paso(l1_ref, r, ramas);
      EXPECT_EQ(hit, hit_ref);
      expect_igual(c, r, paso, static_cast<int>(i));
      if (::testing::Test::HasFatalFailure()) {
        return ramas;
      }
    }
  }
  return ramas;
}

Escenario escena_inicial() {
  return Escenario{circulos_iniciales(), cuerpos_iniciales()};
}

TEST(EnParalelo, LaEscenaInicialSigueLasReglasBitABit) {
  const ref::Ramas ramas = en_paralelo(escena_inicial(), 20000, false);
  EXPECT_GT(ramas.rebote, 0);
  EXPECT_GT(ramas.sostenida, 0);
}

TEST(EnParalelo, UnaEscenaAgitadaSigueLasReglasBitABit) {
  Escenario e = escena_inicial();
  // A crater in the rock, a disc inside the region, a second region with overlapping
  // discs, a radius-0 circle.
  e.circulos.insert(e.circulos.end(), {Circulo(420, 250, 50, false), Circulo(640, 380, 40, true),
                                       Circulo(1000, 300, 150, false), Circulo(1000, 430, 60, true),
                                       Circulo(1050, 400, 50, true), Circulo(300, 300, 0, false)});
  Cuerpo gota = gota_inicial();
  gota.posicion = Vector(420, 250);
  Cuerpo arriba(1000, 300, 2.0f, 0.2f, 0.9f);
  arriba.gravedad = Vector(0, -9.8f);
  arriba.velocidad = Vector(37, -23) / 5.0f;  // a cached length that is not a fresh one
  e.cuerpos.insert(e.cuerpos.end(), {gota, arriba, Cuerpo(1000, 200, 1.0f, 0.8f, 0.1f)});

  const ref::Ramas ramas = en_paralelo(e, 20000, true);

  // The scene is only worth running if it reaches every branch of the step.
  EXPECT_GT(ramas.rebote, 0);
  EXPECT_GT(ramas.parada, 0);
  EXPECT_GT(ramas.frenada, 0);
  EXPECT_GT(ramas.sostenida, 0);
  EXPECT_GT(ramas.arrastrada, 0);
  EXPECT_GT(ramas.al_borde, 0);
  EXPECT_GT(ramas.fuera_de_roca, 0);
  EXPECT_GT(ramas.a_otro_circulo, 0);
  EXPECT_GT(ramas.vuelta_atras, 0);
}

}  // namespace
