// paso_fisico_test - one physics pass over the bodies and the drops, and long runs of it
#include "dynamics/paso_fisico.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/entero.h"
#include "bucle/escena_inicial.h"
#include "bucle/pasada.h"
#include "dynamics/comandos.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "model/escena.h"
#include "render/obstaculos.h"
#include "support/exacto.h"
#include "support/lienzo.h"
#include "support/paso_referencia.h"

namespace {

/// A drop at rest with no gravity: on a rim it explodes exactly where it lies.
Cuerpo gota_quieta(float x, float y) {
  Cuerpo d(0, 0, 1.0f, 50);
  d.posicion = Vector(x, y);
  d.gravedad = Vector(0, 0);
  return d;
}

/// A drop at rest that falls freely from (x, y).
Cuerpo gota_libre(float x, float y) {
  Cuerpo d(0, 0, 1.0f, 50);
  d.posicion = Vector(x, y);
  return d;
}

bool dentro_de_la_ventana(const Vector& p) {
  return p.x >= 0 && p.x <= kAnchoVentana && p.y >= 0 && p.y <= kAltoVentana;
}

class PasoFisico : public ::testing::Test {
 protected:
  Lienzo lienzo;
  Obstaculos l1;
  Lista<Cuerpo> lc;
  Lista<Cuerpo> lp;

  Circulo circulo(int i) {
    l1.ir_primero();
    for (int k = 0; k < i; ++k) {
      l1.avanzar();
    }
    Circulo c;
    l1.obtener(c);
    return c;
  }
};

TEST_F(PasoFisico, DosGotasEstallanEnUnPasoYGanaLaSegunda) {
  llenar(l1, {Circulo(700, 300, 250, false)});
  Cuerpo b(700, 300, 5.0f, 0.05f, 0.4f);
  b.gravedad = Vector(0, 0);
  b.fuerza = Vector(5, 5);  // spent by the body's own step before the blasts
  llenar(lc, {b});
  // Both on the rim: the first straight below the centre, the second at (150, 200) from it.
  llenar(lp, {gota_quieta(700, 550), gota_quieta(850, 500)});

  paso_fisico(l1, lc, lp, lienzo.s);

  EXPECT_EQ(lp.cantidad(), 0);
  ASSERT_EQ(l1.cantidad(), 3);
  EXPECT_BITS(circulo(1).centro.x, 700.0f);
  EXPECT_BITS(circulo(1).centro.y, 550.0f);
  EXPECT_BITS(circulo(2).centro.x, 850.0f);
  EXPECT_BITS(circulo(2).centro.y, 500.0f);
  EXPECT_EQ(lienzo.pixel(700, 550), 0x906090u);
  EXPECT_EQ(lienzo.pixel(850, 500), 0x906090u);

  // The body moved by its (5, 5) first; the push is measured from where it ended.
  lc.ir_primero();
  const Cuerpo& c = *lc.actual();
  const float dx = c.posicion.x - 850.0f, dy = c.posicion.y - 500.0f;
  const float d = ref::largo(dx, dy);
  const float k = static_cast<float>(250000.0 / double(d));
  EXPECT_BITS(c.fuerza.x, (k * dx) / d);
  EXPECT_BITS(c.fuerza.y, (k * dy) / d);
}

TEST_F(PasoFisico, LaGotaQueEstallaSeQuitaYLaSiguienteAunSeMueve) {
  llenar(l1, {Circulo(700, 300, 250, false)});
  llenar(lp, {gota_libre(600, 300), gota_quieta(700, 550), gota_libre(800, 300)});

  paso_fisico(l1, lc, lp, lienzo.s);

  ASSERT_EQ(lp.cantidad(), 2);
  EXPECT_EQ(l1.cantidad(), 2);
  EXPECT_TRUE(lp.fin()) << "the walk ends on the sentinel, where a launch appends";
  // Each of the two was stepped exactly once.
  const float v = 9.8f * 0.04f;
  lp.ir_primero();
  EXPECT_BITS(lp.actual()->posicion.x, 600.0f);
  EXPECT_BITS(lp.actual()->velocidad.y, v);
  lp.avanzar();
  EXPECT_BITS(lp.actual()->posicion.x, 800.0f);
  EXPECT_BITS(lp.actual()->velocidad.y, v);
}

TEST_F(PasoFisico, LaUltimaGotaEstallaYLaListaQuedaEnSuCentinela) {
  llenar(l1, {Circulo(700, 300, 250, false)});
  llenar(lp, {gota_libre(600, 300), gota_quieta(700, 550)});
  paso_fisico(l1, lc, lp, lienzo.s);
  EXPECT_EQ(lp.cantidad(), 1);
  EXPECT_TRUE(lp.fin());
}

TEST_F(PasoFisico, CadaCuerpoUnaVezYElEmpujeSeUsaEnElPasoSiguiente) {
  llenar(l1, {Circulo(700, 300, 250, false)});
  llenar(lc, {Cuerpo(650, 300, 5.0f, 0.05f, 0.4f), Cuerpo(700, 300, 3.0f, 0.0f, 1.0f)});
  llenar(lp, {gota_quieta(700, 550)});

  paso_fisico(l1, lc, lp, lienzo.s);

  lc.ir_primero();
  for (const float masa : {5.0f, 3.0f}) {
    const Cuerpo& c = *lc.actual();
    EXPECT_BITS(c.velocidad.y, ((masa * 9.8f) / masa) * 0.04f) << "one step of free fall";
    EXPECT_LT(c.fuerza.y, 0.0f) << "the blast from below waits for the next pass";
    lc.avanzar();
  }

  lc.ir_primero();
  const Vector empuje = lc.actual()->fuerza;
  paso_fisico(l1, lc, lp, lienzo.s);
  lc.ir_primero();
  EXPECT_BITS(lc.actual()->aceleracion.x, (empuje.x + 5.0f * 0.0f) / 5.0f);
  EXPECT_BITS(lc.actual()->aceleracion.y, (empuje.y + 5.0f * 9.8f) / 5.0f);
  EXPECT_BITS(lc.actual()->fuerza.x, 0.0f);
  EXPECT_BITS(lc.actual()->fuerza.y, 0.0f);
}

TEST_F(PasoFisico, UnaGotaQueSaleEnLaBandaEstallaEnSuPrimerPaso) {
  // The shooter lies on the rim at 45 degrees below right of the centre. Towards the three
  // pointers the drop starts along the rim or outside it, inside the band, and explodes
  // whatever its velocity.
  const int punteros[][2] = {{kAnchoVentana, 0}, {0, kAltoVentana}, {kAnchoVentana, kAltoVentana}};
  for (const auto& p : punteros) {
    Escena e;
    llenar(e.l1, {Circulo(550, 300, 200, false)});
    Cuerpo tirador(0, 0, 5.0f, 0.05f, 0.4f);
    tirador.posicion = Vector(550 + 141.42136f, 300 + 141.42136f);
    llenar(e.lc, {tirador});
    e.bola = gota_inicial();
    e.mx = p[0];
    e.my = p[1];
    lanzar_bola(e);
    paso_fisico(e.l1, e.lc, e.lp, lienzo.s);
    EXPECT_EQ(e.lp.cantidad(), 0) << "pointer " << p[0] << ", " << p[1];
    EXPECT_EQ(e.l1.cantidad(), 2);
  }
}

TEST_F(PasoFisico, TrasElReinicioUnaGotaEstallaSobreLosCuerpos) {
  // With no circles every body and the drop end at (0, 0): the blast finds the bodies on its
  // point and pushes them straight up with the strength of one pixel.
  Escena e;
  llenar(e.lc, {cuerpo_inicial(0), cuerpo_inicial(2)});
  e.bola = gota_inicial();
  paso_fisico(e.l1, e.lc, e.lp, lienzo.s);
  e.mx = 700;
  e.my = 500;
  lanzar_bola(e);
  paso_fisico(e.l1, e.lc, e.lp, lienzo.s);

  EXPECT_EQ(e.lp.cantidad(), 0);
  EXPECT_EQ(e.l1.cantidad(), 1);
  e.lc.ir_primero();
  for (; !e.lc.fin(); e.lc.avanzar()) {
    EXPECT_BITS(e.lc.actual()->fuerza.x, 0.0f);
    EXPECT_BITS(e.lc.actual()->fuerza.y, -250000.0f);
  }
  for (int paso = 0; paso < 1000; ++paso) {
    paso_fisico(e.l1, e.lc, e.lp, lienzo.s);
    e.lc.ir_primero();
    for (; !e.lc.fin(); e.lc.avanzar()) {
      ASSERT_TRUE(finito(*e.lc.actual())) << "step " << paso;
    }
  }
}

// ---- Long runs ----------------------------------------------------------------------

class EscenaInicial : public PasoFisico {
 protected:
  void SetUp() override {
    llenar(l1, circulos_iniciales());
    llenar(lc, cuerpos_iniciales());
  }
};

TEST_F(EscenaInicial, CienMilPasosDejanCadaCuerpoFinitoYEnLaVentana) {
  for (long paso = 0; paso < 100000; ++paso) {
    paso_fisico(l1, lc, lp, lienzo.s);
    lc.ir_primero();
    for (int i = 0; !lc.fin(); ++i, lc.avanzar()) {
      const Cuerpo& c = *lc.actual();
      ASSERT_TRUE(finito(c)) << "step " << paso << " body " << i;
      ASSERT_TRUE(dentro_de_la_ventana(c.posicion))
          << "step " << paso << " body " << i << " at " << c.posicion;
    }
  }
}

TEST_F(EscenaInicial, ConGotasYEmpujesTodoSigueFinito) {
  // The controls' pushes every fifth step and a drop towards a wandering pointer every
  // 250: craters pile up and blasts throw the bodies about. Craters dug into craters can
  // reach beyond the window, so only finiteness is asked here.
  Escena e;
  llenar(e.lc, cuerpos_iniciales());
  e.bola = gota_inicial();
  Azar azar(7);
  const auto siguiente = [&](int n) { return azar.hasta(n); };
  for (long paso = 0; paso < 100000; ++paso) {
    if (paso % 5 == 0) {
      e.lc.ir_primero();
      for (int i = 0; i < siguiente(3); ++i) {
        e.lc.avanzar();
      }
      Cuerpo& c = *e.lc.actual();
      switch (siguiente(4)) {
        case 0:
          if (c.apoyado) {
            c.fuerza = c.fuerza - Vector(0, 12000);
          }
          break;
        case 1:
          c.fuerza = c.fuerza + Vector(500, 0);
          break;
        case 2:
          c.fuerza = c.fuerza - Vector(500, 0);
          break;
        default:
          break;
      }
    }
    if (paso % 250 == 0) {
      e.sel = siguiente(3);
      e.mx = siguiente(kAnchoVentana);
      e.my = siguiente(kAltoVentana);
      lanzar_bola(e);
    }
    paso_fisico(l1, e.lc, e.lp, lienzo.s);
    for (Lista<Cuerpo>* lista : {&e.lc, &e.lp}) {
      lista->ir_primero();
      for (; !lista->fin(); lista->avanzar()) {
        ASSERT_TRUE(finito(*lista->actual())) << "step " << paso;
      }
    }
  }
  EXPECT_GT(l1.cantidad(), 100) << "the drops did explode";
}

// ---- Through the index and by the full scan ----------------------------------------

/// One world: its circles searched through the index or by the full scan alone.
struct Mundo {
  explicit Mundo(Indice::Modo indice) : l1(indice) {}
  Obstaculos l1;
  Escena e;  ///< bodies, drops and the launch state; its own l1 stays empty
  Lienzo lienzo;
};

void expect_igual(const Cuerpo& a, const Cuerpo& b, const std::string& donde) {
  for (const auto& [va, vb] :
       {std::pair{a.posicion, b.posicion}, std::pair{a.velocidad, b.velocidad},
        std::pair{a.aceleracion, b.aceleracion}, std::pair{a.fuerza, b.fuerza},
        std::pair{a.gravedad, b.gravedad}}) {
    ASSERT_BITS(va.x, vb.x) << donde;
    ASSERT_BITS(va.y, vb.y) << donde;
    ASSERT_BITS(va.modulo, vb.modulo) << donde;
  }
  ASSERT_EQ(a.contacto, b.contacto) << donde;
  ASSERT_EQ(a.apoyado, b.apoyado) << donde;
}

void expect_iguales(Lista<Cuerpo>& a, Lista<Cuerpo>& b, const std::string& donde) {
  ASSERT_EQ(a.cantidad(), b.cantidad()) << donde;
  a.ir_primero();
  b.ir_primero();
  for (int i = 0; !a.fin(); ++i, a.avanzar(), b.avanzar()) {
    expect_igual(*a.actual(), *b.actual(), donde + " body " + std::to_string(i));
  }
}

// Craters pile up over a field of circles, blasts throw the bodies about and the reset
// wipes the field, after which new circles are drawn: every state stays the same to the bit.
TEST(PorElIndice, LosCuerposSiguenBitABitAlRecorridoCompleto) {
  Mundo indexado(Indice::Modo::indexado);
  Mundo lineal(Indice::Modo::recorrido);
  Azar azar(11);
  const auto siguiente = [&](int n) { return azar.hasta(n); };
  // The same circles in both worlds: the start-up pair and a field of regions and rocks.
  std::vector<Circulo> campo;
  const auto dibujar_campo = [&] {
    campo = campo_de_regiones_y_rocas(azar, 150);
    for (Mundo* m : {&indexado, &lineal}) {
      for (const Circulo& c : campo) {
        agregar_obstaculo(m->l1, entero_truncado(c.centro.x), entero_truncado(c.centro.y),
                          entero_truncado(c.radio), c.solido, m->lienzo.s,
                          c.solido ? kColorSolido : kColorAbierto);
      }
    }
  };
  dibujar_campo();
  for (Mundo* m : {&indexado, &lineal}) {
    llenar(m->e.lc, cuerpos_iniciales());
    for (int i = 0; i < 12; ++i) {
      m->e.lc.ir_ultimo();
      m->e.lc.insertar_despues(
          Cuerpo(100 + 100 * i, 100 + 35 * i, 1 + i % 4, 0.02f * (i % 5), 0.1f * (i % 10)));
    }
    m->e.bola = gota_inicial();
  }

  long explosiones = 0;
  for (long paso = 0; paso < 30000; ++paso) {
    if (paso % 7500 == 7499) {
      indexado.l1.vaciar();
      lineal.l1.vaciar();
      dibujar_campo();
    }
    if (paso % 5 == 0) {
      const int quien = siguiente(15);
      const int que = siguiente(4);
      for (Mundo* m : {&indexado, &lineal}) {
        m->e.lc.ir_primero();
        for (int i = 0; i < quien; ++i) {
          m->e.lc.avanzar();
        }
        Cuerpo& c = *m->e.lc.actual();
        if (que == 0) {
          c.fuerza = c.fuerza - Vector(0, 12000);
        } else if (que == 1) {
          c.fuerza = c.fuerza + Vector(500, 0);
        } else if (que == 2) {
          c.fuerza = c.fuerza - Vector(500, 0);
        }
      }
    }
    if (paso % 60 == 0) {
      const int sel = siguiente(15), mx = siguiente(kAnchoVentana), my = siguiente(kAltoVentana);
      for (Mundo* m : {&indexado, &lineal}) {
        m->e.sel = sel;
        m->e.mx = mx;
        m->e.my = my;
        lanzar_bola(m->e);
      }
    }
    const std::int32_t antes = indexado.l1.cantidad();
    for (Mundo* m : {&indexado, &lineal}) {
      paso_fisico(m->l1, m->e.lc, m->e.lp, m->lienzo.s);
    }
    explosiones += indexado.l1.cantidad() - antes;
    const std::string donde = "step " + std::to_string(paso);
    ASSERT_EQ(indexado.l1.cantidad(), lineal.l1.cantidad()) << donde;
    expect_iguales(indexado.e.lc, lineal.e.lc, donde);
    expect_iguales(indexado.e.lp, lineal.e.lp, donde + " drop");
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
  EXPECT_GT(explosiones, 300) << "the drops did explode";
}

TEST_F(EscenaInicial, SinCirculosTodoCuerpoVaAlOrigenYSeQueda) {
  for (int paso = 0; paso < 500; ++paso) {
    paso_fisico(l1, lc, lp, lienzo.s);
  }
  l1.vaciar();
  for (int paso = 0; paso < 1000; ++paso) {
    paso_fisico(l1, lc, lp, lienzo.s);
    lc.ir_primero();
    for (; !lc.fin(); lc.avanzar()) {
      ASSERT_BITS(lc.actual()->posicion.x, 0.0f);
      ASSERT_BITS(lc.actual()->posicion.y, 0.0f);
      ASSERT_TRUE(finito(*lc.actual()));
    }
  }
}

}  // namespace
