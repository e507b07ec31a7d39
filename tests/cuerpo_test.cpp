// Cuerpo: constructor defaults, the braking speed, and the sprite rectangle.
#include "model/cuerpo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Builds bodies through each constructor and checks the values they derive: the vector lengths,
// the braking speed and the sprite rectangle. actualizar_rect then recomputes the rectangle from
// the position and the sprite's size, so those tests set both before calling it. The sprites are
// blank SDL surfaces that the tests own and free; a body only holds the pointer.
TEST(Cuerpo, DefaultBody) {
  const Cuerpo c;
  EXPECT_EQ(c.posicion.modulo, 0.0f);
  EXPECT_EQ(c.velocidad.modulo, 0.0f);
  EXPECT_EQ(c.gravedad.x, 0.0f);
  EXPECT_EQ(c.gravedad.y, 9.8f);
  EXPECT_EQ(c.gravedad.modulo, 9.8f);
  EXPECT_EQ(c.masa, 1.0f);
  EXPECT_EQ(c.friccion, 0.0f);
  EXPECT_EQ(c.potencia, 0);
  EXPECT_EQ(c.v_freno, 0.0f);
  EXPECT_EQ(c.imagen, nullptr);
  EXPECT_EQ(c.r_imagen.x, 0);
  EXPECT_EQ(c.r_imagen.w, 0);
  EXPECT_FALSE(c.contacto);
  EXPECT_FALSE(c.apoyado);
}

TEST(Cuerpo, BallConstructor) {
  const Cuerpo c(600, 300, 5, 0.05f, 0.4f);
  EXPECT_EQ(c.posicion.x, 600.0f);
  EXPECT_EQ(c.posicion.y, 300.0f);
  // 600² + 300² = 450000, so the length of the position goes through the same raiz as the code.
  EXPECT_EQ(c.posicion.modulo, raiz(450000.0f));
  EXPECT_EQ(c.velocidad.modulo, 0.0f);
  // Fits sqrt(2 * friccion / masa): 2 * 0.05 / 5 = 0.02, whose root is 0.1414. Without friction,
  // as in the last check, it is 0.
  EXPECT_EQ(c.v_freno, 0.141421348f);
  EXPECT_EQ(c.r_imagen.x, 600);
  EXPECT_EQ(c.r_imagen.y, 300);
  EXPECT_EQ(c.r_imagen.w, 0);
  EXPECT_EQ(c.r_imagen.h, 0);
  EXPECT_EQ(c.gravedad.y, 9.8f);
  EXPECT_EQ(c.gravedad.modulo, 9.8f);
  EXPECT_EQ(c.elasticidad, 0.4f);
  EXPECT_EQ(c.potencia, 0);
  EXPECT_FALSE(c.apoyado);
  EXPECT_EQ(c.radio, 0.0f);
  EXPECT_EQ(Cuerpo(700, 300, 3, 0.0f, 1.0f).v_freno, 0.0f);
}

TEST(Cuerpo, DropConstructorHasTheDropsOwnMaterial) {
  const Cuerpo b(200, 300, 1.0f, 50);
  EXPECT_EQ(b.friccion, 0.1f);
  EXPECT_EQ(b.elasticidad, 0.8f);
  EXPECT_EQ(b.potencia, 50);
  // The same rule with the drop's friction of 0.1 and mass 1: the root of 0.2.
  EXPECT_EQ(b.v_freno, 0.44721359f);
  EXPECT_EQ(b.masa, 1.0f);
}

TEST(Cuerpo, BrakingSpeedOfAMasslessBodyIsNotGuarded) {
  EXPECT_EQ(Cuerpo(0, 0, 0.0f, 0.5f, 0.0f).v_freno, std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so EXPECT_EQ could not check 0 / 0.
  EXPECT_TRUE(std::isnan(Cuerpo(0, 0, 0.0f, 0.0f, 0.0f).v_freno));
}

TEST(Cuerpo, StartRectangleKeepsTheLow16Bits) {
  const Cuerpo c(70000, -70000, 1, 0.0f, 0.0f);
  EXPECT_EQ(c.posicion.x, 70000.0f);
  // 70000 - 65536 = 4464; the position keeps the full value, only the rectangle wraps.
  EXPECT_EQ(c.r_imagen.x, 4464);
  EXPECT_EQ(c.r_imagen.y, -4464);
}

class ActualizarRect : public ::testing::Test {
 protected:
  // Remembers just the latest surface for TearDown, so a test that calls this twice must free the
  // first one itself.
  SDL_Surface* sprite(int w, int h) {
    superficie_ = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    return superficie_;
  }
  void TearDown() override { SDL_FreeSurface(superficie_); }
  SDL_Surface* superficie_ = nullptr;
};

TEST_F(ActualizarRect, CentresTheSpriteOnThePosition) {
  Cuerpo c(0, 0, 1, 0.0f, 0.0f);
  c.imagen = sprite(40, 30);
  c.posicion = Vector(100.7f, 50.2f);
  ASSERT_TRUE(c.actualizar_rect());
  // 100.7 - 20 = 80.7 and 50.2 - 15 = 35.2, both cut to whole pixels; centro below takes these cut
  // values, and radio is half the height of 30.
  EXPECT_EQ(c.r_imagen.x, 80);
  EXPECT_EQ(c.r_imagen.y, 35);
  EXPECT_EQ(c.r_imagen.w, 40);
  EXPECT_EQ(c.r_imagen.h, 30);
  EXPECT_EQ(c.radio, 15.0f);
  EXPECT_EQ(c.centro.x, 80.0f);
  EXPECT_EQ(c.centro.y, 35.0f);
  EXPECT_EQ(c.centro.modulo, raiz(80.0f * 80.0f + 35.0f * 35.0f));
}

TEST_F(ActualizarRect, TruncatesTowardZeroAndHalvesDown) {
  struct Caso {
    int w, h;
    float px, py;
    int x, y;
  };
  const Caso casos[] = {
      {40, 30, 10.5f, 5.0f, -9, -10},   // -9.5 and -10 truncate toward zero
      {41, 30, 100.0f, 50.0f, 80, 35},  // a 41-pixel width halves to 20
      {40, 30, 70020.0f, 15.0f, 4464, 0},
  };
  for (const Caso& k : casos) {
    Cuerpo c;
    c.imagen = sprite(k.w, k.h);
    c.posicion = Vector(k.px, k.py);
    ASSERT_TRUE(c.actualizar_rect());
    EXPECT_EQ(c.r_imagen.x, k.x) << k.px;
    EXPECT_EQ(c.r_imagen.y, k.y) << k.py;
    SDL_FreeSurface(superficie_);
    // Cleared so that TearDown, which also runs after a failed ASSERT, does not free the surface
    // twice.
    superficie_ = nullptr;
  }
}

TEST_F(ActualizarRect, PositionsNoIntegerHoldsGiveDefinedRectangles) {
  Cuerpo c;
  c.imagen = sprite(40, 30);
  c.posicion = Vector(std::numeric_limits<float>::quiet_NaN(), 1e20f);
  ASSERT_TRUE(c.actualizar_rect());
  // 0 and not -20: half the width comes off before the conversion, and NaN - 20 is still NaN.
  EXPECT_EQ(c.r_imagen.x, 0);
  EXPECT_EQ(c.r_imagen.y, -1);  // the low 16 bits of the saturated 2^31 - 1
}

TEST(Cuerpo, WithoutASpriteTheRectangleIsLeftAlone) {
  Cuerpo c(10, 20, 1, 0.0f, 0.0f);
  c.posicion = Vector(500, 500);
  EXPECT_FALSE(c.actualizar_rect());
  EXPECT_EQ(c.r_imagen.x, 10);
  EXPECT_EQ(c.r_imagen.y, 20);
  EXPECT_EQ(c.radio, 0.0f);
}

TEST(Cuerpo, CopiesShareTheSprite) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  Cuerpo a(1, 2, 3, 0.5f, 0.5f);
  a.imagen = s;
  a.velocidad = Vector(3, 4, 9);
  Cuerpo b;
  b = a;
  const Cuerpo c(a);
  EXPECT_EQ(b.imagen, s);
  EXPECT_EQ(c.imagen, s);
  // The length given as 9 is copied as it stands, not recomputed to 5.
  EXPECT_EQ(b.velocidad.modulo, 9.0f);
  EXPECT_EQ(b.v_freno, a.v_freno);
  // One free for three bodies: if Cuerpo released its sprite, this would be a double free.
  SDL_FreeSurface(s);
}

TEST(Cuerpo, ActualizarCentroFollowsThePosition) {
  Cuerpo c;
  c.posicion = Vector(3, 4);
  c.actualizar_centro();
  EXPECT_EQ(c.centro.x, 3.0f);
  EXPECT_EQ(c.centro.y, 4.0f);
  EXPECT_EQ(c.centro.modulo, 5.0f);
}

}  // namespace
