// obstaculos_test - a placed circle is listed last, painted into the layer, and found by the
// search
#include "render/obstaculos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bucle/pasada.h"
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

}  // namespace

namespace {

// Circles taken in one go (as a snapshot puts them back) keep the list and the index in step:
// the index holds, and finds the circle the full scan finds, with the circles added one by
// one after them: among chains of craters, small regions and rocks, and regions far larger
// than the window.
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
    ASSERT_EQ(l1.indice().cantidad(), campo.size());
    ASSERT_TRUE(l1.indice().validar());
    Obstaculos referencia(Indice::Modo::recorrido);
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
