// comandos_test - launching a drop towards the pointer and duplicating the selected body
#include "dynamics/comandos.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bucle/escena_inicial.h"
#include "harness/escenas.h"
#include "support/exacto.h"

namespace {

// Three starting bodies, with the middle one as the selected shooter. Its position, velocity and
// force are set here, so that a test can tell which values a drop or a copy took from it.
class Comandos : public ::testing::Test {
 protected:
  void SetUp() override {
    // The size matters: half of 8 by 6 is the (4, 3) offset expected between a drop's position and
    // its sprite rectangle.
    sprite = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 6, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    std::vector<Cuerpo> inicio = cuerpos_iniciales();
    Cuerpo& b = inicio[1];
    b.posicion = Vector(650.5f, 300.25f);
    b.velocidad = Vector(3, -4);
    b.fuerza = Vector(500, 0);
    b.apoyado = true;
    b.imagen = sprite;
    llenar(e.lc, inicio);
    e.bola = gota_inicial();
    e.bola.imagen = sprite;
    e.sel = 1;
  }
  // The bodies, the drop template and whatever is copied from them share this one surface, so it
  // is freed once, here.
  void TearDown() override { SDL_FreeSurface(sprite); }

  /// The element at index i of a list.
  static Cuerpo& en(Lista<Cuerpo>& l, int i) {
    // The walk moves the list's own cursor, so looking up an element also changes where the list
    // stands for the next command. Nothing checks i; it must be below cantidad().
    l.ir_primero();
    for (int k = 0; k < i; ++k) {
      l.avanzar();
    }
    return *l.actual();
  }

  SDL_Surface* sprite = nullptr;
  Escena e;
};

// ---- Launch -------------------------------------------------------------------------

struct CasoLanzamiento {
  std::string nombre;
  int mx, my;
  float x, y;    ///< start point of the drop
  float vx, vy;  ///< its velocity
};

class Lanzamiento : public Comandos, public ::testing::WithParamInterface<CasoLanzamiento> {};

// Each axis is handled apart: 3 pixels towards the pointer's side, and a fifth of the offset as
// velocity. For x = 750 the offset is 750 - 650.5 = 99.5, so the drop starts at 653.5 with a
// velocity of 19.9.
TEST_P(Lanzamiento, SaleTresPixelesHaciaElPunteroConUnQuintoDeSuDistancia) {
  // The shooter sits at (650.5, 300.25).
  const CasoLanzamiento& caso = GetParam();
  e.mx = caso.mx;
  e.my = caso.my;
  lanzar_bola(e);

  ASSERT_EQ(e.lp.cantidad(), 1);
  const Cuerpo& d = en(e.lp, 0);
  EXPECT_BITS(d.posicion.x, caso.x);
  EXPECT_BITS(d.posicion.y, caso.y);
  EXPECT_BITS(d.velocidad.x, caso.vx);
  EXPECT_BITS(d.velocidad.y, caso.vy);
  // The offsets are exact here: the pointer minus (650.5, 300.25).
  EXPECT_BITS(e.v_aux.x, static_cast<float>(caso.mx - 650.5));
  EXPECT_BITS(e.v_aux.y, static_cast<float>(caso.my - 300.25));
}

// The velocities are written as float divisions because a result such as 19.9 has no exact float;
// the division rounds it as a float operation does.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Lanzamiento,
    ::testing::Values(
        // v_aux = (99.5, -100.25), the drop leaves right and up.
        CasoLanzamiento{"arriba_a_la_derecha", 750, 200, 653.5f, 297.25f, 99.5f / 5.0f,
                        -100.25f / 5.0f},
        CasoLanzamiento{"abajo_a_la_izquierda", 0, 600, 647.5f, 303.25f, -650.5f / 5.0f,
                        299.75f / 5.0f},
        // Before any motion the pointer is (0, 0): towards the top-left corner.
        CasoLanzamiento{"sin_mover_el_raton", 0, 0, 647.5f, 297.25f, -650.5f / 5.0f,
                        -300.25f / 5.0f}),
    [](const ::testing::TestParamInfo<CasoLanzamiento>& info) { return info.param.nombre; });

TEST_F(Comandos, PunteroExactamenteANivelOSobreElTirador) {
  // A whole-number position lets the integer pointer match it exactly, which 650.5 never could.
  en(e.lc, 1).posicion = Vector(650, 300);
  e.mx = 900;
  e.my = 300;
  lanzar_bola(e);
  // my is still 300, so the pointer is now on the shooter itself. An offset of zero counts as the
  // negative side: the drop still starts 3 pixels left and up, at (647, 297), but with no
  // velocity.
  e.mx = 650;
  lanzar_bola(e);

  const Cuerpo& nivel = en(e.lp, 0);
  EXPECT_BITS(nivel.posicion.x, 653.0f);
  EXPECT_BITS(nivel.posicion.y, 297.0f);
  EXPECT_BITS(nivel.velocidad.x, 50.0f);
  EXPECT_BITS(nivel.velocidad.y, 0.0f);
  const Cuerpo& encima = en(e.lp, 1);
  EXPECT_BITS(encima.posicion.x, 647.0f);
  EXPECT_BITS(encima.posicion.y, 297.0f);
  EXPECT_BITS(encima.velocidad.x, 0.0f);
  EXPECT_BITS(encima.velocidad.y, 0.0f);
}

TEST_F(Comandos, LaGotaEsUnaCopiaDeBolaAlFinalDeLp) {
  // The pointer is still at (0, 0), so this drop flies left; the one launched at x = 1000 flies
  // right, and the sign of its velocity tells them apart.
  lanzar_bola(e);
  e.mx = 1000;
  e.lp.ir_primero();
  e.lp.avanzar();  // every walk of lp ends on its sentinel
  lanzar_bola(e);

  ASSERT_EQ(e.lp.cantidad(), 2);
  const Cuerpo& d = en(e.lp, 1);
  EXPECT_GT(d.velocidad.x, 0.0f) << "the newer drop is the last";
  EXPECT_EQ(d.potencia, 50);
  EXPECT_BITS(d.masa, 1.0f);
  EXPECT_BITS(d.friccion, 0.1f);
  EXPECT_BITS(d.elasticidad, 0.8f);
  EXPECT_BITS(d.gravedad.y, 9.8f);
  // The shooter carries a force of 500, so a zero here shows that the drop comes from the
  // template, not from the shooter.
  EXPECT_BITS(d.fuerza.x, 0.0f);
  EXPECT_EQ(d.imagen, sprite);
  // The sprite rectangle is centred on the start point: (653.5 - 4, 297.25 - 3).
  EXPECT_EQ(d.r_imagen.x, 649);
  // The rectangle holds integers and the fraction is dropped: 649.5 becomes 649 and 294.25 becomes
  // 294.
  EXPECT_EQ(d.r_imagen.y, 294);
  EXPECT_EQ(d.r_imagen.w, 8);
  EXPECT_EQ(d.r_imagen.h, 6);
  // A launch writes into the template itself, so its position and velocity are leftovers that the
  // next launch has to overwrite.
  EXPECT_BITS(e.bola.posicion.x, d.posicion.x) << "the template keeps the last launch";
  EXPECT_EQ(e.lc.cantidad(), 3);
}

// ---- Duplicate ----------------------------------------------------------------------

TEST_F(Comandos, ElDuplicadoVaJustoTrasElSeleccionadoConVelocidadOpuesta) {
  // With index 1 selected, the x positions go from 600, 650.5, 700 to 600, 650.5, 650.5, 700.
  duplicar_cuerpo(e);

  ASSERT_EQ(e.lc.cantidad(), 4);
  EXPECT_BITS(en(e.lc, 0).posicion.x, 600.0f);
  EXPECT_BITS(en(e.lc, 1).posicion.x, 650.5f);
  const Cuerpo& copia = en(e.lc, 2);
  EXPECT_BITS(en(e.lc, 3).posicion.x, 700.0f);

  EXPECT_BITS(copia.posicion.x, 650.5f);
  EXPECT_BITS(copia.posicion.y, 300.25f);
  EXPECT_BITS(copia.velocidad.x, -3.0f);
  EXPECT_BITS(copia.velocidad.y, 4.0f);
  // Reversing both components leaves the length positive: sqrt(9 + 16) = 5.
  EXPECT_BITS(copia.velocidad.modulo, 5.0f);
  EXPECT_BITS(copia.fuerza.x, 500.0f) << "the pending force is copied";
  EXPECT_TRUE(copia.apoyado);
  EXPECT_EQ(copia.imagen, sprite);
  EXPECT_BITS(en(e.lc, 1).velocidad.x, 3.0f) << "the original keeps its velocity";
  // As the copy goes in after the original, the selected index still points to the original.
  EXPECT_EQ(e.sel, 1);
  EXPECT_BITS(e.crp_aux.velocidad.x, -3.0f);
}

TEST_F(Comandos, DuplicarElUltimoLoPoneAlFinal) {
  // Index 2 is the last body, so there is no follower to insert before.
  e.sel = 2;
  duplicar_cuerpo(e);
  ASSERT_EQ(e.lc.cantidad(), 4);
  EXPECT_BITS(en(e.lc, 2).posicion.x, 700.0f);
  EXPECT_BITS(en(e.lc, 3).posicion.x, 700.0f);
}

TEST_F(Comandos, DuplicarUnCuerpoQuietoDaOtroQuieto) {
  e.sel = 0;
  duplicar_cuerpo(e);
  const Cuerpo& copia = en(e.lc, 1);
  EXPECT_BITS(copia.posicion.x, 600.0f);
  // 0 times -1 is -0: the copy is at rest all the same.
  EXPECT_EQ(copia.velocidad.x, 0.0f);
  EXPECT_EQ(copia.velocidad.y, 0.0f);
}

}  // namespace
