// impacto_test - the crater a drop digs and the blast it gives the bodies
#include "dynamics/impacto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "dynamics/movimiento.h"
#include "harness/escenas.h"
#include "support/exacto.h"
#include "support/lienzo.h"

namespace {

Cuerpo gota_en(float x, float y, int potencia = 50) {
  Cuerpo d(0, 0, 1.0f, potencia);
  d.posicion = Vector(x, y);
  return d;
}

Cuerpo cuerpo_en(float x, float y) {
  Cuerpo c(0, 0, 5.0f, 0.05f, 0.4f);
  c.posicion = Vector(x, y);
  return c;
}

float anterior(float v) {
  return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

class Impacto : public ::testing::Test {
 protected:
  Lienzo lienzo;
  Obstaculos l1;
  Lista<Cuerpo> lc;

  /// The last circle of l1.
  Circulo ultimo() {
    l1.ir_ultimo();
    Circulo c;
    l1.obtener(c);
    return c;
  }

  /// The force of the only body of lc.
  Vector fuerza() {
    lc.ir_primero();
    return lc.actual()->fuerza;
  }
};

// ---- Crater -------------------------------------------------------------------------

TEST_F(Impacto, CavaUnaRegionAbiertaAlFinalDeLaLista) {
  llenar(l1, circulos_iniciales());
  impacto(l1, lc, gota_en(700.9f, 300.2f), lienzo.s);

  EXPECT_EQ(l1.cantidad(), 3);
  const Circulo crater = ultimo();
  EXPECT_BITS(crater.centro.x, 700.0f);
  EXPECT_BITS(crater.centro.y, 300.0f);
  EXPECT_BITS(crater.radio, 50.0f);
  EXPECT_FALSE(crater.solido);
  EXPECT_EQ(lienzo.pixel(700, 300), 0x906090u);
  EXPECT_EQ(lienzo.pixel(740, 300), 0x906090u);
  EXPECT_EQ(lienzo.pixel(760, 300), 0u) << "nothing is painted beyond the crater";
}

struct CasoCentro {
  float x, y;
  float cx, cy;  ///< the crater's centre, truncated toward zero
};

class CentroDelCrater : public Impacto, public ::testing::WithParamInterface<CasoCentro> {};

TEST_P(CentroDelCrater, SeTruncaHaciaCero) {
  impacto(l1, lc, gota_en(GetParam().x, GetParam().y), lienzo.s);
  const Circulo crater = ultimo();
  EXPECT_BITS(crater.centro.x, GetParam().cx);
  EXPECT_BITS(crater.centro.y, GetParam().cy);
}

INSTANTIATE_TEST_SUITE_P(Tabla, CentroDelCrater,
                         ::testing::Values(CasoCentro{-0.7f, 12.9f, 0.0f, 12.0f},
                                           CasoCentro{12.9f, -0.7f, 12.0f, 0.0f},
                                           CasoCentro{-5.9f, 599.99f, -5.0f, 599.0f},
                                           CasoCentro{1399.5f, 0.0f, 1399.0f, 0.0f}));

TEST_F(Impacto, PotenciaCeroDejaUnCirculoDeRadioCeroYNoEmpuja) {
  llenar(lc, {cuerpo_en(100, 100), cuerpo_en(101, 100)});
  lc.ir_primero();
  lc.actual()->fuerza = Vector(7, 7);
  impacto(l1, lc, gota_en(100, 100, 0), lienzo.s);

  EXPECT_EQ(l1.cantidad(), 1);
  EXPECT_BITS(ultimo().radio, 0.0f);
  lc.ir_primero();
  EXPECT_BITS(lc.actual()->fuerza.x, 7.0f) << "a body on the point is not in range 0 either";
  lc.avanzar();
  EXPECT_BITS(lc.actual()->fuerza.x, 0.0f);
}

// ---- Blast --------------------------------------------------------------------------

TEST_F(Impacto, EmpujaDesdeElPuntoConFuerzaQueDecaeConLaDistancia) {
  // potencia 1: cp = (3, 4), |cp| = 5, k = 5000 / 5 = 1000, fuerza = (3000, 4000) / 5.
  llenar(lc, {cuerpo_en(103, 104)});
  impacto(l1, lc, gota_en(100, 100, 1), lienzo.s);
  EXPECT_BITS(fuerza().x, 600.0f);
  EXPECT_BITS(fuerza().y, 800.0f);
  EXPECT_BITS(fuerza().modulo, 1000.0f);
}

TEST_F(Impacto, ElEmpujeSeRedondeaComoLasReglas) {
  // cp = (-1, 1): |cp| is the float root of 2, k is rounded to float from a double
  // quotient, and k cp is divided by |cp| component by component.
  llenar(lc, {cuerpo_en(99, 101)});
  impacto(l1, lc, gota_en(100, 100), lienzo.s);
  const float d = static_cast<float>(std::sqrt(double(2.0f)));
  const float k = static_cast<float>(250000.0 / double(d));
  EXPECT_BITS(fuerza().x, (k * -1.0f) / d);
  EXPECT_BITS(fuerza().y, (k * 1.0f) / d);
  EXPECT_BITS(fuerza().modulo, (k * d) / d);
}

TEST_F(Impacto, ReemplazaLaFuerzaNoLaSuma) {
  Cuerpo c = cuerpo_en(103, 104);
  c.fuerza = Vector(-500, 12000);
  llenar(lc, {c});
  impacto(l1, lc, gota_en(100, 100, 1), lienzo.s);
  EXPECT_BITS(fuerza().x, 600.0f);
  EXPECT_BITS(fuerza().y, 800.0f);
}

TEST_F(Impacto, EmpujaATodosLosCuerposEnOrdenYDejaElCursorAlFinal) {
  llenar(lc, {cuerpo_en(1100, 100), cuerpo_en(100, 600), cuerpo_en(0, 0)});
  impacto(l1, lc, gota_en(100, 100), lienzo.s);
  EXPECT_TRUE(lc.fin());
  lc.ir_primero();
  EXPECT_BITS(lc.actual()->fuerza.x, 250.0f);  // 250000 / 1000 along +x
  EXPECT_BITS(lc.actual()->fuerza.y, 0.0f);
  lc.avanzar();
  EXPECT_BITS(lc.actual()->fuerza.x, 0.0f);  // 250000 / 500 along +y
  EXPECT_BITS(lc.actual()->fuerza.y, 500.0f);
  lc.avanzar();
  EXPECT_LT(lc.actual()->fuerza.x, 0.0f);
  EXPECT_LT(lc.actual()->fuerza.y, 0.0f);
}

struct CasoAlcance {
  std::string nombre;
  int potencia;
  float dx, dy;  ///< body offset from the point
  bool empujado;
};

class Alcance : public Impacto, public ::testing::WithParamInterface<CasoAlcance> {};

TEST_P(Alcance, SoloMasCercaDe300VecesLaPotencia) {
  const CasoAlcance& caso = GetParam();
  Cuerpo c = cuerpo_en(caso.dx, caso.dy);
  c.fuerza = Vector(7, 7);
  llenar(lc, {c});
  impacto(l1, lc, gota_en(0, 0, caso.potencia), lienzo.s);
  EXPECT_EQ(fuerza().x != 7.0f, caso.empujado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Alcance,
    ::testing::Values(CasoAlcance{"en_el_limite", 1, 300, 0, false},
                      CasoAlcance{"en_el_limite_en_diagonal", 1, 180, 240, false},
                      CasoAlcance{"algo_mas_cerca", 1, anterior(300.0f), 0, true},
                      CasoAlcance{"gota_en_el_limite", 50, 0, 15000, false},
                      CasoAlcance{"gota_algo_mas_cerca", 50, 0, anterior(15000.0f), true},
                      CasoAlcance{"potencia_negativa", -1, 10, 0, false}),
    [](const ::testing::TestParamInfo<CasoAlcance>& info) { return info.param.nombre; });

// ---- Point blank --------------------------------------------------------------------

struct CasoCerca {
  std::string nombre;
  float dx, dy;
  float fx, fy;  ///< expected push, potencia 50
};

class QuemaRopa : public Impacto, public ::testing::WithParamInterface<CasoCerca> {};

TEST_P(QuemaRopa, NuncaMasQueElEmpujeAUnPixel) {
  const CasoCerca& caso = GetParam();
  llenar(lc, {cuerpo_en(500 + caso.dx, 300 + caso.dy)});
  impacto(l1, lc, gota_en(500, 300), lienzo.s);
  EXPECT_BITS(fuerza().x, caso.fx);
  EXPECT_BITS(fuerza().y, caso.fy);
  EXPECT_TRUE(finito(fuerza()));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, QuemaRopa,
    ::testing::Values(
        // No direction away from the point: straight up, as from one pixel below it.
        CasoCerca{"en_el_punto", 0, 0, 0, -250000}, CasoCerca{"a_medio_pixel", 0.5f, 0, 500000, 0},
        CasoCerca{"a_un_pixel", -1, 0, -250000, 0}, CasoCerca{"a_dos_pixeles", 0, 2, 0, 125000}),
    [](const ::testing::TestParamInfo<CasoCerca>& info) { return info.param.nombre; });

TEST_F(Impacto, AUnaMillonesimaDePixelElEmpujeEsElDeUnPixel) {
  // Only near the origin can two floats be this close without being equal.
  llenar(lc, {cuerpo_en(0, 1e-7f), cuerpo_en(0, 2e-6f)});
  impacto(l1, lc, gota_en(0, 0), lienzo.s);
  lc.ir_primero();
  EXPECT_BITS(lc.actual()->fuerza.y, 250000.0f);
  lc.avanzar();
  // Farther than the limit the law holds: 250000 / 2e-6, not the one-pixel push.
  EXPECT_FLOAT_EQ(lc.actual()->fuerza.y, 1.25e11f);
}

TEST_F(Impacto, UnCuerpoEnElPuntoSigueFinitoAlMoverse) {
  // After the reset every body and every drop ends at (0, 0): a drop exploding there meets
  // the bodies on its point.
  llenar(lc, {cuerpo_en(0, 0)});
  impacto(l1, lc, gota_en(0, 0), lienzo.s);
  l1.vaciar();
  llenar(l1, {Circulo(0, 0, 300, false)});
  lc.ir_primero();
  Cuerpo& c = *lc.actual();
  for (int i = 0; i < 1000; ++i) {
    mover_cuerpo(l1, c);
    ASSERT_TRUE(finito(c)) << "step " << i;
  }
}

// ---- The crater reshapes the playfield ----------------------------------------------

TEST_F(Impacto, UnCraterEnLaRocaLiberaAlCuerpoQueLaOcupa) {
  llenar(l1, {Circulo(400, 300, 200, true)});
  Cuerpo c = cuerpo_en(320, 300);
  EXPECT_TRUE(buscar_circulo(l1, c).solido);

  impacto(l1, lc, gota_en(300, 300), lienzo.s);

  const Circulo cir = buscar_circulo(l1, c);
  EXPECT_FALSE(cir.solido);
  EXPECT_BITS(cir.centro.x, 300.0f);
  // One step of free fall inside the crater, instead of a push out of the rock.
  EXPECT_FALSE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 320.0f);
  EXPECT_GT(c.posicion.y, 300.0f);
  EXPECT_LT(c.posicion.y, 301.0f);
}

}  // namespace
