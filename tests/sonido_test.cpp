// sonido_test - the sounds told from real passes of a small scene, their mixing into samples,
// and which passes of a session are heard
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "harness/sesion.h"
#include "sonido/detectar_senales.h"
#include "sonido/mezclador.h"
#include "sonido/sonido.h"

namespace {

// One open region, the whole fixture's room: its floor is at y = 550.
const Circulo kRegion(700.0f, 300.0f, 250.0f, false);
constexpr float kSuelo = 550.0f;

// The program's start-up, its circles replaced by one open region and its bodies by the one
// under test and two that never move (no gravity, at rest in the region's middle).
class Escenario {
 public:
  bool montar(const Cuerpo& sujeto) {
    if (!sesion_.iniciar()) {
      return false;
    }
    Escena& e = sesion_.escena;
    e.l1.vaciar();
    e.l1.agregar(kRegion);
    e.lc.vaciar();
    e.lp.vaciar();
    Cuerpo quieto(700, 300, 1.0f, 0.05f, 0.4f);
    quieto.gravedad = Vector(0.0f, 0.0f);
    e.lc.insertar_antes(sujeto);
    e.lc.insertar_antes(quieto);
    e.lc.insertar_antes(quieto);
    return true;
  }

  // One pass, looked at before and after; its sounds.
  std::vector<Senal> pasar() {
    detector_.antes(sesion_.escena);
    sesion_.pasar(nullptr);
    Senal s[64];
    const int n = detector_.despues(sesion_.escena, s, 64);
    return std::vector<Senal>(s, s + n);
  }

  // Passes until one makes a sound, at most `hasta`: that pass's sounds, and how many passes
  // ran.
  std::vector<Senal> hasta_sonar(int hasta, int& pasadas) {
    for (pasadas = 1; pasadas <= hasta; ++pasadas) {
      std::vector<Senal> s = pasar();
      if (!s.empty()) {
        return s;
      }
    }
    return {};
  }

  Escena& escena() { return sesion_.escena; }

 private:
  SesionHeadless sesion_;
  Detector detector_;
};

Cuerpo bola(float x, float y) {
  return Cuerpo(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), 1.0f, 0.05f, 0.4f);
}

// A drop a pixel inside the region's floor at x: in the rim's contact band, it blows in its
// first physics pass.
Cuerpo gota_en_el_suelo(std::int32_t x, std::int32_t potencia) {
  const double dx = x - 700;
  const double y = 300 + std::sqrt(250.0 * 250.0 - dx * dx) - 1;
  return Cuerpo(x, static_cast<std::int32_t>(y), 1.0f, potencia);
}

TEST(DetectarSenales, UnaGotaQueEstallaSuenaConSuPotencia) {
  float anterior = -1;
  for (const std::int32_t potencia : {10, 30, 60, 80, 200}) {
    SCOPED_TRACE(potencia);
    Escenario e;
    ASSERT_TRUE(e.montar(bola(700, 300)));
    e.escena().lp.insertar_antes(gota_en_el_suelo(700, potencia));
    int pasadas = 0;
    const std::vector<Senal> s = e.hasta_sonar(4, pasadas);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].tipo, TipoSenal::estallido);
    EXPECT_EQ(e.escena().lp.cantidad(), 0);
    // Louder with the power, up to the loudest blast.
    EXPECT_GT(s[0].fuerza, 0.0f);
    EXPECT_LE(s[0].fuerza, 1.0f);
    if (potencia <= kPotenciaPlena) {
      EXPECT_GT(s[0].fuerza, anterior);
    } else {
      EXPECT_EQ(s[0].fuerza, anterior);
    }
    anterior = s[0].fuerza;
  }
  EXPECT_EQ(anterior, 1.0f);
}

TEST(DetectarSenales, VariasGotasEnUnaPasadaSonVariosEstallidos) {
  Escenario e;
  ASSERT_TRUE(e.montar(bola(700, 300)));
  for (int i = 0; i < 5; ++i) {
    e.escena().lp.insertar_antes(gota_en_el_suelo(620 + 40 * i, 20));
  }
  int pasadas = 0;
  const std::vector<Senal> s = e.hasta_sonar(4, pasadas);
  ASSERT_EQ(s.size(), 5u);
  for (const Senal& x : s) {
    EXPECT_EQ(x.tipo, TipoSenal::estallido);
    EXPECT_EQ(x.fuerza, s[0].fuerza);
  }
}

TEST(DetectarSenales, UnaCaidaEsUnAterrizajeMasFuerteDeMasAlto) {
  float anterior = 0;
  for (const float altura : {40.0f, 120.0f, 300.0f}) {
    SCOPED_TRACE(altura);
    Escenario e;
    ASSERT_TRUE(e.montar(bola(700, kSuelo - altura)));
    int pasadas = 0;
    const std::vector<Senal> s = e.hasta_sonar(4000, pasadas);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].tipo, TipoSenal::aterrizaje);
    EXPECT_GT(s[0].fuerza, anterior);
    anterior = s[0].fuerza;
    // It bounces less each time and comes to rest: the passes at rest are quiet.
    std::int64_t ultima = 0;
    for (int i = 0; i < 6000; ++i) {
      if (!e.pasar().empty()) {
        ultima = i;
      }
    }
    EXPECT_LT(ultima, 5000);
    e.escena().lc.ir_primero();
    EXPECT_TRUE(e.escena().lc.actual()->apoyado);
  }
}

TEST(DetectarSenales, UnGolpeContraLaParedSuenaSiEsFuerte) {
  struct Caso {
    float velocidad;
    bool suena;
  };
  float anterior = 0;
  for (const Caso c : {Caso{5.0f, false}, Caso{60.0f, true}, Caso{400.0f, true}}) {
    SCOPED_TRACE(c.velocidad);
    Escenario e;
    // Without weight, straight at the region's right wall.
    Cuerpo b = bola(700, 300);
    b.gravedad = Vector(0.0f, 0.0f);
    b.velocidad = Vector(c.velocidad, 0.0f);
    ASSERT_TRUE(e.montar(b));
    // The pass in which it meets the wall.
    std::vector<Senal> s;
    bool toca = false;
    for (int i = 0; i < 20000 && !toca; ++i) {
      s = e.pasar();
      e.escena().lc.ir_primero();
      toca = e.escena().lc.actual()->contacto;
      ASSERT_TRUE(toca || s.empty());
    }
    ASSERT_TRUE(toca);
    if (!c.suena) {
      EXPECT_TRUE(s.empty());
      continue;
    }
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].tipo, TipoSenal::golpe);
    EXPECT_GT(s[0].fuerza, anterior);
    anterior = s[0].fuerza;
  }
}

TEST(DetectarSenales, UnaEscenaRehechaNoSuena) {
  Escenario e;
  ASSERT_TRUE(e.montar(bola(700, kSuelo - 200)));
  int pasadas = 0;
  // Just before the landing, the circles are all made again: nothing is heard.
  ASSERT_FALSE(e.hasta_sonar(4000, pasadas).empty());
  Escenario f;
  ASSERT_TRUE(f.montar(bola(700, kSuelo - 200)));
  for (int i = 1; i < pasadas - 1; ++i) {
    ASSERT_TRUE(f.pasar().empty());
  }
  Detector d;
  d.antes(f.escena());
  f.escena().l1.vaciar();
  f.escena().l1.agregar(kRegion);
  Senal s[4];
  EXPECT_EQ(d.despues(f.escena(), s, 4), 0);
}

// The peak of n samples mixed.
int pico(Mezclador& m, int n) {
  std::vector<std::int16_t> b(static_cast<std::size_t>(n));
  m.mezclar(b.data(), n);
  int p = 0;
  for (const std::int16_t x : b) {
    p = std::max(p, std::abs(static_cast<int>(x)));
  }
  return p;
}

TEST(Mezclador, SinSonidosSonCeros) {
  Mezclador m;
  std::vector<std::int16_t> b(4096, 77);
  m.mezclar(b.data(), static_cast<int>(b.size()));
  EXPECT_TRUE(std::all_of(b.begin(), b.end(), [](std::int16_t x) { return x == 0; }));
  // And back to zeros once a sound has died away.
  ASSERT_TRUE(m.tocar(Senal{TipoSenal::golpe, 1.0f}));
  EXPECT_GT(pico(m, kMuestrasSegundo), 0);
  EXPECT_EQ(m.sonando(), 0);
  EXPECT_EQ(pico(m, 4096), 0);
}

TEST(Mezclador, MuchosALaVezNuncaLleganAlFondoDeEscala) {
  for (const int n : {1, 2, 5, 12, 200}) {
    SCOPED_TRACE(n);
    Mezclador m;
    for (int i = 0; i < n; ++i) {
      const TipoSenal t = i % 3 == 0   ? TipoSenal::estallido
                          : i % 3 == 1 ? TipoSenal::golpe
                                       : TipoSenal::aterrizaje;
      m.tocar(Senal{t, 1.0f});
    }
    EXPECT_EQ(m.sonando(), std::min(n, kVoces));
    const int p = pico(m, kMuestrasSegundo);
    EXPECT_LT(p, 32767);
    // Heard: a tenth of full scale and more.
    EXPECT_GT(p, 3276);
  }
}

TEST(Mezclador, MasFuerteConMasFuerza) {
  for (const TipoSenal t : {TipoSenal::estallido, TipoSenal::golpe, TipoSenal::aterrizaje}) {
    int anterior = 0;
    for (const float f : {0.0f, 0.3f, 0.7f, 1.0f}) {
      Mezclador m;
      m.tocar(Senal{t, f});
      const int p = pico(m, kMuestrasSegundo);
      EXPECT_GT(p, anterior) << static_cast<int>(t) << " " << f;
      anterior = p;
    }
  }
}

TEST(Mezclador, UnaVozLlenaEcharaLaMasDebil) {
  Mezclador m;
  for (int i = 0; i < kVoces; ++i) {
    ASSERT_TRUE(m.tocar(Senal{TipoSenal::estallido, 1.0f}));
  }
  // Nothing is quieter than the new one: it is dropped. A louder one takes a place.
  EXPECT_FALSE(m.tocar(Senal{TipoSenal::golpe, 0.0f}));
  std::vector<std::int16_t> b(kMuestrasSegundo / 2);
  m.mezclar(b.data(), static_cast<int>(b.size()));
  EXPECT_TRUE(m.tocar(Senal{TipoSenal::golpe, 1.0f}));
  EXPECT_EQ(m.sonando(), kVoces);
}

TEST(Limitar, IgualBajoLaRodillaYSiempreBajoUno) {
  for (const float x : {0.0f, 0.1f, 0.3f, kRodilla}) {
    EXPECT_EQ(limitar(x), x);
    EXPECT_EQ(limitar(-x), -x);
  }
  float anterior = kRodilla;
  // The voices' sum stays below kVoces times the loudest voice, a few units.
  for (const float x : {0.61f, 0.8f, 1.0f, 2.0f, 10.0f, 100.0f}) {
    const float y = limitar(x);
    EXPECT_GT(y, anterior) << x;
    EXPECT_LT(y, 1.0f) << x;
    EXPECT_EQ(limitar(-x), -y);
    anterior = y;
  }
}

// Where the session's sounds go in these tests: a mixer, as the device's glue has.
class SalidaDePrueba : public Salida {
 public:
  void entregar(const Senal* senales, int n) override {
    for (int i = 0; i < n; ++i) {
      mezclador.tocar(senales[i]);
    }
    recibidas += n;
  }
  void callar() override { mezclador.callar(); }
  bool disponible() const override { return true; }
  Mezclador mezclador;
  int recibidas = 0;
};

// Many drops that blow at once, played by a Sonido at `velocidad`; the sounds it hands over.
int estallidos_oidos(double velocidad, bool mudo, int gotas) {
  Escenario e;
  if (!e.montar(bola(700, 300))) {
    return -1;
  }
  for (int i = 0; i < gotas; ++i) {
    e.escena().lp.insertar_antes(gota_en_el_suelo(550 + 300 * i / gotas, 30));
  }
  SalidaDePrueba salida;
  Sonido sonido(&salida, mudo);
  for (int i = 0; i < 4; ++i) {
    sonido.antes_de_pasada(e.escena(), velocidad);
    e.pasar();
    sonido.tras_pasada(e.escena());
  }
  // A crater can take a neighbour in before it meets a rim: not every drop need have blown.
  EXPECT_LT(e.escena().lp.cantidad(), gotas);
  return salida.recibidas;
}

TEST(Sonido, SoloLasPasadasVistasSuenanYPocasPorCuadro) {
  struct Caso {
    double velocidad;
    bool mudo;
    int gotas;
    int oidas;
  };
  for (const Caso c : {Caso{1, false, 1, 1}, Caso{0.125, false, 3, 3}, Caso{2, false, 2, 2},
                       Caso{1, false, 40, kSenalesPorCuadro}, Caso{4, false, 3, 0},
                       Caso{0, false, 3, 0}, Caso{1, true, 3, 0}}) {
    SCOPED_TRACE(testing::Message() << c.velocidad << " " << c.mudo << " " << c.gotas);
    EXPECT_EQ(estallidos_oidos(c.velocidad, c.mudo, c.gotas), c.oidas);
  }
}

}  // namespace
