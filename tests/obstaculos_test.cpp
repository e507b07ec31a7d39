// obstaculos_test - a placed circle is listed last and painted into the layer; the index
// over the circles stays small whatever their size
#include "render/obstaculos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/bucle.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "model/obstaculos.h"
#include "support/exacto.h"
#include "support/pixeles.h"

namespace {

class AgregarObstaculo : public ::testing::Test {
 protected:
  AgregarObstaculo()
      : lienzo(SDL_CreateRGBSurface(SDL_SWSURFACE, kAnchoVentana, kAltoVentana, 32, 0xFF0000,
                                    0xFF00, 0xFF, 0)) {}
  ~AgregarObstaculo() override { SDL_FreeSurface(lienzo); }

  // The circles from first to last, as the dynamics walk them.
  std::vector<Circulo> circulos() {
    std::vector<Circulo> v;
    Circulo c;
    l1.ir_primero();
    while (l1.obtener(c)) {
      v.push_back(c);
      l1.avanzar();
    }
    return v;
  }

  Obstaculos l1;
  SDL_Surface* lienzo;
};

TEST_F(AgregarObstaculo, CadaCirculoQuedaUltimoEnElOrdenEnQueSeColoca) {
  agregar_obstaculo(l1, 550, 300, 200, false, lienzo, kColorAbierto);
  l1.ir_primero();  // a cursor left on the first element must not change where the next goes
  agregar_obstaculo(l1, 400, 300, 200, true, lienzo, kColorSolido);
  agregar_obstaculo(l1, -7, 9, 3, false, lienzo, kColorAbierto);

  ASSERT_EQ(l1.cantidad(), 3);
  const std::vector<Circulo> v = circulos();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v[0].centro.x, 550.0f);
  EXPECT_EQ(v[0].centro.y, 300.0f);
  EXPECT_EQ(v[0].radio, 200.0f);
  EXPECT_FALSE(v[0].solido);
  EXPECT_EQ(v[1].centro.x, 400.0f);
  EXPECT_EQ(v[1].centro.y, 300.0f);
  EXPECT_EQ(v[1].radio, 200.0f);
  EXPECT_TRUE(v[1].solido);
  EXPECT_EQ(v[2].centro.x, -7.0f);
  EXPECT_EQ(v[2].centro.y, 9.0f);
  EXPECT_EQ(v[2].radio, 3.0f);
  EXPECT_FALSE(v[2].solido);
}

// The start-up pair: the later solid disc covers the left of the open region.
TEST_F(AgregarObstaculo, ElUltimoCirculoCubreAlAnteriorConSuColor) {
  agregar_obstaculo(l1, 550, 300, 200, false, lienzo, kColorAbierto);
  agregar_obstaculo(l1, 400, 300, 200, true, lienzo, kColorSolido);

  EXPECT_EQ(leer_pixel(lienzo, 400, 300), 0xE5E5E5u);
  EXPECT_EQ(leer_pixel(lienzo, 500, 300), 0xE5E5E5u);  // in both: the later wins
  EXPECT_EQ(leer_pixel(lienzo, 700, 300), 0x906090u);
  EXPECT_EQ(leer_pixel(lienzo, 749, 300), 0x906090u);
  EXPECT_EQ(leer_pixel(lienzo, 750, 300), 0u);
  EXPECT_EQ(leer_pixel(lienzo, 201, 300), 0xE5E5E5u);
  EXPECT_EQ(leer_pixel(lienzo, 200, 300), 0u);
}

TEST_F(AgregarObstaculo, RadioCeroSeAnadeSinPintar) {
  agregar_obstaculo(l1, 100, 100, 0, true, lienzo, kColorSolido);
  EXPECT_EQ(l1.cantidad(), 1);
  EXPECT_TRUE(pixeles_pintados(lienzo).empty());
}

TEST_F(AgregarObstaculo, CentroFueraDeLaVentanaSeAnadeYSoloSePintaLoVisible) {
  agregar_obstaculo(l1, 1500, 300, 50, false, lienzo, kColorAbierto);  // wholly outside
  EXPECT_EQ(l1.cantidad(), 1);
  EXPECT_TRUE(pixeles_pintados(lienzo).empty());

  agregar_obstaculo(l1, 1420, -10, 50, true, lienzo, kColorSolido);  // a corner of it shows
  EXPECT_EQ(l1.cantidad(), 2);
  const auto pintados = pixeles_pintados(lienzo);
  ASSERT_FALSE(pintados.empty());
  for (const auto& [x, y] : pintados) {
    EXPECT_GE(x, 1371);
    EXPECT_LE(y, 39);
    EXPECT_EQ(leer_pixel(lienzo, x, y), 0xE5E5E5u);
  }
  EXPECT_TRUE(pintados.count({1399, 0}));
}

// The layer is unlocked again afterwards: it can be blitted right away.
TEST_F(AgregarObstaculo, DejaLaSuperficieDesbloqueada) {
  agregar_obstaculo(l1, 550, 300, 200, false, lienzo, kColorAbierto);
  SDL_Surface* copia = SDL_CreateRGBSurface(SDL_SWSURFACE, kAnchoVentana, kAltoVentana, 32,
                                            0xFF0000, 0xFF00, 0xFF, 0);
  EXPECT_EQ(SDL_UpperBlit(lienzo, nullptr, copia, nullptr), 0);
  EXPECT_EQ(leer_pixel(copia, 550, 300), 0x906090u);
  SDL_FreeSurface(copia);
}

// ---- Memory of the index ------------------------------------------------------------

struct CasoMemoria {
  std::string nombre;
  float x0, x1, y0, y1;   ///< where the centres fall
  float r0, r1;           ///< the range of the radii
  bool alternar_solidos;  ///< every other circle a solid disc
};

class MemoriaDelIndice : public ::testing::TestWithParam<CasoMemoria> {};

// A circle far larger than a cell is not copied into every cell it covers: the bytes per
// circle stay a small constant at any radius and anywhere.
TEST_P(MemoriaDelIndice, PocosCientosDeBytesPorCirculo) {
  const CasoMemoria& caso = GetParam();
  constexpr int kCirculos = 5000;
  // The most is taken by small circles far apart, each alone in the few cells it reaches.
  constexpr std::size_t kBytesPorCirculo = 700;
  Obstaculos l1;
  std::uint32_t azar = 7;
  const auto entre = [&azar](float a, float b) {
    azar = azar * 1664525u + 1013904223u;
    return a + (b - a) * static_cast<float>(azar >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < kCirculos; ++i) {
    ASSERT_TRUE(l1.agregar(Circulo(entre(caso.x0, caso.x1), entre(caso.y0, caso.y1),
                                   entre(caso.r0, caso.r1), caso.alternar_solidos && i % 2 == 1)));
  }
  EXPECT_LE(l1.bytes_indice(), kBytesPorCirculo * kCirculos)
      << l1.bytes_indice() / kCirculos << " bytes per circle";
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, MemoriaDelIndice,
    ::testing::Values(CasoMemoria{"crateres", 0, 1400, 0, 600, 40, 60, false},
                      CasoMemoria{"crateres_bajo_la_ventana", -4e3f, 1600, -1e3f, 1e5f, 50, 50,
                                  false},
                      CasoMemoria{"regiones_sobre_la_ventana", 0, 1400, 0, 600, 800, 1600, false},
                      CasoMemoria{"todo_el_puntero", -32768, 32767, -32768, 32767, 1, 92682, true},
                      CasoMemoria{"diminutos", 0, 1400, 0, 600, 1, 3, true},
                      CasoMemoria{"enormes", -1e9f, 1e9f, -1e9f, 1e9f, 1e6f, 1e9f, true},
                      CasoMemoria{"medianos_amontonados", 600, 800, 200, 400, 60, 400, true}),
    [](const ::testing::TestParamInfo<CasoMemoria>& info) { return info.param.nombre; });

}  // namespace

namespace {

// Circles taken in one go, the trees built once at the end, find the circle the full scan
// finds, and so do the circles added one by one after them: among chains of craters, small
// regions and rocks, and regions far larger than the window.
TEST(AgregarVarios, ElIndiceHechoDeUnaVezEncuentraLoQueElRecorrido) {
  Azar azar(0x0B57ACu);
  std::vector<std::vector<Circulo>> campos = {campo_de_sesion_de_gotas(azar, 3000),
                                              campo_de_regiones_y_rocas(azar, 2000),
                                              campo_de_regiones_dibujadas(azar, 300)};
  for (const std::vector<Circulo>& campo : campos) {
    const std::size_t mitad = campo.size() / 2;
    Obstaculos l1;
    ASSERT_TRUE(l1.agregar_varios(campo.data(), mitad));
    for (std::size_t i = mitad; i < campo.size(); ++i) {
      l1.agregar(campo[i]);
    }
    ASSERT_EQ(l1.cantidad(), static_cast<std::int32_t>(campo.size()));
    Obstaculos referencia(Obstaculos::Indice::ninguno);
    llenar(referencia, campo);
    for (int k = 0; k < 4000; ++k) {
      const Vector p(static_cast<float>(azar.entre(-300, 1700)),
                     static_cast<float>(azar.entre(-300, 900)));
      const Circulo a = l1.buscar(p);
      const Circulo b = referencia.buscar(p);
      ASSERT_BITS(a.centro.x, b.centro.x) << p.x << ',' << p.y;
      ASSERT_BITS(a.centro.y, b.centro.y) << p.x << ',' << p.y;
      ASSERT_BITS(a.radio, b.radio) << p.x << ',' << p.y;
      ASSERT_EQ(a.solido, b.solido) << p.x << ',' << p.y;
    }
  }
}

}  // namespace
