// escenas - the shared scenes: the start-up one without video is the program's, and the
// random fields keep to their window and their seed
#include "harness/escenas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "bucle/pasada.h"
#include "formatos/volcado.h"
#include "harness/sesion.h"

namespace {

std::string volcado(Escena& e) {
  std::ostringstream s;
  // A default Bucle goes into both dumps, so a difference between them can only come from the
  // scene.
  volcar_estado(s, Bucle(), e);
  return s.str();
}

TEST(Escenas, LaEscenaInicialSinVideoEsLaDelPrograma) {
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  Escena e;
  // Left-overs that the scene must not keep.
  e.sel = 2;
  e.S = Vector(1, 1);
  e.c_libre = e.tecla_derecha = true;
  e.lp.insertar_antes(Cuerpo());
  e.l1.agregar(Circulo(5, 5, 5, true));
  montar_escena_inicial(e);

  const Escena& p = sesion.escena;
  // The text comparison takes in the whole dump at once; the field checks after it name the value
  // that differs.
  EXPECT_EQ(volcado(e), volcado(sesion.escena));
  EXPECT_EQ(e.bola.posicion, p.bola.posicion);
  EXPECT_EQ(e.bola.masa, p.bola.masa);
  EXPECT_EQ(e.bola.potencia, p.bola.potencia);
  EXPECT_EQ(e.bola.friccion, p.bola.friccion);
  EXPECT_EQ(e.bola.elasticidad, p.bola.elasticidad);
  EXPECT_EQ(e.S, p.S);
  EXPECT_EQ(e.D, p.D);
  EXPECT_EQ(e.sel, p.sel);
  EXPECT_EQ(e.c_libre, p.c_libre);
  EXPECT_EQ(e.p_libre, p.p_libre);
  EXPECT_EQ(e.tecla_derecha, p.tecla_derecha);
  EXPECT_EQ(e.boton_libre, p.boton_libre);
  for (SDL_Surface* s : e.sprites) {
    EXPECT_EQ(s, nullptr);
  }
}

bool entero(float v) {
  // NaN fails this test because it is not equal to itself, so a broken coordinate is reported as
  // not whole.
  return v == std::trunc(v);
}

TEST(Escenas, LosCrateresCaenDentroDelBordeYLosCuerposEnSusCrateres) {
  Azar azar(3);
  const std::vector<Circulo> campo = campo_de_crateres(azar, 2000);
  ASSERT_EQ(campo.size(), 2000u);
  // The starting circles lead the field and count towards the 2000 asked for. The range checks
  // begin after them, since their radius need not be 50.
  const std::vector<Circulo> inicio = circulos_iniciales();
  for (std::size_t i = 0; i < inicio.size(); ++i) {
    EXPECT_EQ(campo[i].centro, inicio[i].centro);
  }
  for (std::size_t i = inicio.size(); i < campo.size(); ++i) {
    const Circulo& c = campo[i];
    ASSERT_TRUE(entero(c.centro.x) && entero(c.centro.y)) << i;
    ASSERT_GE(c.centro.x, 20.0f);
    // The upper bound is exclusive and the lower one inclusive. With whole coordinates the last
    // column allowed is kAnchoVentana - 21.
    ASSERT_LT(c.centro.x, kAnchoVentana - 20.0f);
    ASSERT_GE(c.centro.y, 20.0f);
    ASSERT_LT(c.centro.y, kAltoVentana - 20.0f);
    ASSERT_EQ(c.radio, 50.0f);
    ASSERT_FALSE(c.solido);
  }
  const std::vector<Cuerpo> cuerpos = cuerpos_en_crateres(azar, campo, 300);
  ASSERT_EQ(cuerpos.size(), 300u);
  for (std::size_t i = 0; i < cuerpos.size(); ++i) {
    const Cuerpo& b = cuerpos[i];
    bool dentro = false;
    // The search skips the starting circles, so a body has to belong to a random crater. At most
    // 25 off on each axis is at most about 35.4 from the centre, well inside the radius of 50.
    for (std::size_t k = inicio.size(); k < campo.size() && !dentro; ++k) {
      dentro = std::fabs(b.posicion.x - campo[k].centro.x) <= 25 &&
               std::fabs(b.posicion.y - campo[k].centro.y) <= 25;
    }
    EXPECT_TRUE(dentro) << "body " << i;
    // The bodies take the three starting ones in turn: body 4 has the mass of number 1.
    EXPECT_EQ(b.masa, cuerpos_iniciales()[i % 3].masa);
    EXPECT_EQ(b.centro.x, b.posicion.x) << "the centre follows the position";
  }
}

TEST(Escenas, LaMismaSemillaDaElMismoCampo) {
  Azar a(0x5EED1234u);
  Azar b(0x5EED1234u);
  // This seed differs from the other by one, so neighbouring seeds must also give different
  // fields.
  Azar otra(0x5EED1235u);
  const std::vector<Circulo> ca = campo_de_regiones_y_rocas(a, 200);
  const std::vector<Circulo> cb = campo_de_regiones_y_rocas(b, 200);
  const std::vector<Circulo> co = campo_de_regiones_y_rocas(otra, 200);
  int distintos = 0;
  int rocas = 0;
  for (std::size_t i = 0; i < ca.size(); ++i) {
    EXPECT_EQ(ca[i].centro, cb[i].centro);
    EXPECT_EQ(ca[i].radio, cb[i].radio);
    // The comparison adds 1 when the centres differ. The limit below is 150 out of 200, which
    // leaves room for equal circles at the start and chance matches.
    distintos += ca[i].centro != co[i].centro;
    rocas += ca[i].solido;
    const float minimo = ca[i].solido ? 5.0f : 20.0f;
    // The first two circles are left out of the radius check; from the third on, rocks lie in [5,
    // 35) and open regions in [20, 140).
    if (i >= 2) {
      EXPECT_GE(ca[i].radio, minimo);
      EXPECT_LT(ca[i].radio, ca[i].solido ? 35.0f : 140.0f);
    }
  }
  EXPECT_GT(distintos, 150);
  // Between 21 and 99 rocks out of 200 are accepted, so both kinds must occur and rocks stay a
  // minority.
  EXPECT_GT(rocas, 20);
  EXPECT_LT(rocas, 100);
}

}  // namespace
