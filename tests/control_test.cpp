// control_test - the selected body and how the keys held steer it
#include "dynamics/control.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/escenas.h"
#include "support/exacto.h"

namespace {

/// Three bodies told apart by their x; the scene's jump and sideways vectors.
class Control : public ::testing::Test {
 protected:
  void SetUp() override {
    montar_escena_inicial(e);
    // The middle body is selected, so a change that spills over to a neighbour on either side can
    // be seen.
    e.sel = 1;
  }

  // Goes through the function under test, which the first test below checks on its own. Each call
  // also moves the cursor of e.lc.
  Cuerpo& cuerpo(int i) { return *cuerpo_seleccionado(e.lc, i); }

  Escena e;
};

TEST_F(Control, CuerpoSeleccionadoEsElDeEsePuestoEnSuSitio) {
  for (int sel = 0; sel < 3; ++sel) {
    Cuerpo* b = cuerpo_seleccionado(e.lc, sel);
    ASSERT_NE(b, nullptr);
    EXPECT_BITS(b->posicion.x, 600.0f + 50.0f * sel);
    EXPECT_EQ(e.lc.actual(), b) << "the cursor is left on the selected body";
    // A mark written through the pointer. The walk below finds it in all three bodies only if the
    // pointer leads to the list's own element and not to a copy.
    b->masa = 42;
  }
  e.lc.ir_primero();
  for (; !e.lc.fin(); e.lc.avanzar()) {
    EXPECT_BITS(e.lc.actual()->masa, 42.0f) << "changed in place";
  }
}

struct CasoGravedad {
  std::string nombre;
  bool tecla_g, g_libre;
  float antes, despues;  ///< y of the gravity
};

class GiroDeGravedad : public Control, public ::testing::WithParamInterface<CasoGravedad> {};

// The turn needs the key held and its latch armed together; with either one missing the gravity
// stays as it was.
TEST_P(GiroDeGravedad, SoloConGPulsadaYArmada) {
  const CasoGravedad& caso = GetParam();
  cuerpo(1).gravedad = Vector(0, caso.antes);
  e.tecla_g = caso.tecla_g;
  e.g_libre = caso.g_libre;
  controlar_cuerpo(e);
  EXPECT_BITS(cuerpo(1).gravedad.x, 0.0f);
  EXPECT_BITS(cuerpo(1).gravedad.y, caso.despues);
  // modulo is a length, so it must be 9.8 for gravity in either direction.
  EXPECT_BITS(cuerpo(1).gravedad.modulo, caso.despues < 0 ? -caso.despues : caso.despues);
  EXPECT_BITS(cuerpo(0).gravedad.y, 9.8f) << "only the selected body";
  EXPECT_BITS(cuerpo(2).gravedad.y, 9.8f) << "only the selected body";
}

// The turn is not a plain change of sign: 9.8 becomes -9.8, but both -9.8 and 0 become 9.8, so a
// body without gravity starts to fall.
INSTANTIATE_TEST_SUITE_P(
    Tabla, GiroDeGravedad,
    ::testing::Values(CasoGravedad{"hacia_arriba", true, true, 9.8f, -9.8f},
                      CasoGravedad{"hacia_abajo", true, true, -9.8f, 9.8f},
                      CasoGravedad{"sin_gravedad_cae", true, true, 0.0f, 9.8f},
                      CasoGravedad{"sin_soltar_g_antes", true, false, 9.8f, 9.8f},
                      CasoGravedad{"sin_pulsar_g", false, true, 9.8f, 9.8f}),
    [](const ::testing::TestParamInfo<CasoGravedad>& info) { return info.param.nombre; });

TEST_F(Control, GConservaSuGiroEnCadaTick) {
  // G held with its latch armed flips on every control tick.
  e.tecla_g = true;
  e.g_libre = true;
  // The scene starts the body at 9.8, so the first tick turns it to -9.8 and the next ones
  // alternate.
  for (const float y : {-9.8f, 9.8f, -9.8f}) {
    controlar_cuerpo(e);
    EXPECT_BITS(cuerpo(1).gravedad.y, y);
  }
  EXPECT_TRUE(e.g_libre) << "never spent";
}

struct CasoSalto {
  std::string nombre;
  bool apoyado, tecla_arriba, arriba_libre;
  bool salta;
};

class Salto : public Control, public ::testing::WithParamInterface<CasoSalto> {};

// A jump needs all three conditions at once; each of the other rows takes away just one.
TEST_P(Salto, SoloApoyadoConArribaPulsadaYArmada) {
  const CasoSalto& caso = GetParam();
  cuerpo(1).apoyado = caso.apoyado;
  // A force already present shows that the jump adds to it instead of replacing it: 4 - 12000 =
  // -11996, with x left at 3.
  cuerpo(1).fuerza = Vector(3, 4);
  e.tecla_arriba = caso.tecla_arriba;
  e.arriba_libre = caso.arriba_libre;
  controlar_cuerpo(e);
  EXPECT_BITS(cuerpo(1).fuerza.x, 3.0f);
  EXPECT_BITS(cuerpo(1).fuerza.y, caso.salta ? 4.0f - 12000.0f : 4.0f);
  // Only a jump that happens spends the latch. A press in the air leaves it armed, ready for the
  // landing.
  EXPECT_EQ(e.arriba_libre, caso.arriba_libre && !caso.salta);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Salto,
    ::testing::Values(CasoSalto{"apoyado_pulsada_armada", true, true, true, true},
                      CasoSalto{"en_el_aire_queda_armada", false, true, true, false},
                      CasoSalto{"sin_pulsar", true, false, true, false},
                      CasoSalto{"gastada", true, true, false, false}),
    [](const ::testing::TestParamInfo<CasoSalto>& info) { return info.param.nombre; });

// Up is the fixed negative y of the screen: the jump does not follow the sign of the body's
// gravity, so here it pushes the way the body already falls.
TEST_F(Control, ElSaltoApuntaArribaAunConGravedadInvertida) {
  cuerpo(1).gravedad = Vector(0, -9.8f);
  cuerpo(1).apoyado = true;
  e.tecla_arriba = true;
  e.arriba_libre = true;
  controlar_cuerpo(e);
  EXPECT_BITS(cuerpo(1).fuerza.y, -12000.0f);
}

// The key is held from before the landing. The first tick finds the body in the air and keeps the
// latch, the second jumps and spends it, and the third adds nothing. No physics runs in between,
// so the force would read -24000 after a second jump.
TEST_F(Control, SaltaEnElPrimerTickEnQueSeApoya) {
  e.tecla_arriba = true;
  e.arriba_libre = true;
  controlar_cuerpo(e);
  EXPECT_TRUE(e.arriba_libre);
  cuerpo(1).apoyado = true;
  controlar_cuerpo(e);
  EXPECT_FALSE(e.arriba_libre);
  EXPECT_BITS(cuerpo(1).fuerza.y, -12000.0f);
  controlar_cuerpo(e);
  EXPECT_BITS(cuerpo(1).fuerza.y, -12000.0f) << "one jump per press";
}

struct CasoLado {
  std::string nombre;
  bool izquierda, derecha;
  float fx;
};

class Empuje : public Control, public ::testing::WithParamInterface<CasoLado> {};

// The push is added to the pending force, here 0.25, and has no vertical part, so y stays at 1.
TEST_P(Empuje, IzquierdaYDerechaSumanD) {
  cuerpo(1).fuerza = Vector(0.25f, 1);
  e.tecla_izquierda = GetParam().izquierda;
  e.tecla_derecha = GetParam().derecha;
  controlar_cuerpo(e);
  EXPECT_BITS(cuerpo(1).fuerza.x, GetParam().fx);
  EXPECT_BITS(cuerpo(1).fuerza.y, 1.0f);
  EXPECT_BITS(cuerpo(0).fuerza.x, 0.0f);
}

// Holding both keys cancels out: 0.25 - 500 = -499.75 is exact in float, and adding 500 brings
// back 0.25.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Empuje,
    ::testing::Values(CasoLado{"ninguna", false, false, 0.25f},
                      CasoLado{"izquierda", true, false, 0.25f - 500.0f},
                      CasoLado{"derecha", false, true, 0.25f + 500.0f},
                      // Left first, then right: (0.25 - 500) + 500 in float.
                      CasoLado{"ambas", true, true, (0.25f - 500.0f) + 500.0f}),
    [](const ::testing::TestParamInfo<CasoLado>& info) { return info.param.nombre; });

// The three controls do not get in each other's way: one tick turns the gravity and leaves the sum
// of the side push and the jump, (500, -12000), in the force.
TEST_F(Control, TodoEnUnTick) {
  // Without support the jump would be skipped and the vertical force would stay at 0.
  cuerpo(1).apoyado = true;
  e.tecla_g = e.g_libre = true;
  e.tecla_arriba = e.arriba_libre = true;
  e.tecla_derecha = true;
  controlar_cuerpo(e);
  EXPECT_BITS(cuerpo(1).gravedad.y, -9.8f);
  EXPECT_BITS(cuerpo(1).fuerza.x, 500.0f);
  EXPECT_BITS(cuerpo(1).fuerza.y, -12000.0f);
}

}  // namespace
