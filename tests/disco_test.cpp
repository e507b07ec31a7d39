// The disc painter against the point-by-point rule it must reproduce, pixel for pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "render/raster.h"
#include "support/disco_literal.h"

namespace {

// Paints each disc twice, with dibujar_circulo and with the literal rule, on two surfaces of equal
// size and compares them row by row. The tests vary radius, centre and surface size so that the
// clipping is exercised on each side. A failure names the radius, the centre and the first row
// that differs.
struct Centro {
  int x, y;
};

// Inside, on every edge and corner of the clip window, and wholly outside it.
constexpr Centro kCentros[] = {
    {700, 300}, {0, 0},     {1399, 599}, {1400, 600}, {-1, 300},  {700, -1},
    {13, 587},  {1390, 10}, {-150, -90}, {1600, 300}, {700, 800}, {-7, 605},
};

class Disco : public ::testing::Test {
 protected:
  void SetUp() override {
    rapido_ = crear(1400, 600);
    literal_ = crear(1400, 600);
  }
  void TearDown() override {
    SDL_FreeSurface(rapido_);
    SDL_FreeSurface(literal_);
  }
  static SDL_Surface* crear(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  }
  // Paints the same disc both ways over the same picture and compares every pixel.
  ::testing::AssertionResult iguales(SDL_Surface* a, SDL_Surface* b, int cx, int cy, int r) {
    // Both start from the same plain colour, so nothing of the previous disc is left and a pixel
    // painted by only one of them shows.
    SDL_FillRect(a, nullptr, 0x123456);
    SDL_FillRect(b, nullptr, 0x123456);
    dibujar_circulo(cx, cy, r, a, 0x906090);
    dibujar_circulo_literal(cx, cy, r, b, 0x906090);
    for (int y = 0; y < a->h; ++y) {
      const auto* fa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
      const auto* fb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
      // Only the w * 4 bytes of pixels are compared; the pitch may include padding with no defined
      // content.
      if (std::memcmp(fa, fb, static_cast<size_t>(a->w) * 4) != 0) {
        return ::testing::AssertionFailure()
               << "r " << r << " centre (" << cx << ", " << cy << ") differs in row " << y;
      }
    }
    return ::testing::AssertionSuccess();
  }
  SDL_Surface* rapido_ = nullptr;
  SDL_Surface* literal_ = nullptr;
};

TEST_F(Disco, EveryRadiusUpTo400MatchesTheRule) {
  for (int r = 0; r <= 400; ++r) {
    // Radii take the 12 centres in turn: radius 13 gets index 1, the corner (0, 0).
    const Centro c = kCentros[r % std::size(kCentros)];
    ASSERT_TRUE(iguales(rapido_, literal_, c.x, c.y, r));
  }
}

TEST_F(Disco, SmallRadiiAtEveryCentreMatchTheRule) {
  for (const Centro& c : kCentros) {
    for (int r = 0; r <= 40; ++r) {
      ASSERT_TRUE(iguales(rapido_, literal_, c.x, c.y, r));
    }
  }
}

TEST_F(Disco, LargeDiscsAroundTheWindowMatchTheRule) {
  // From (0, 0) the far corner is about 1522 away, so radius 1523 covers the whole surface.
  const int radios[] = {450, 701, 1000, 1523};
  for (const Centro& c : kCentros) {
    for (int r : radios) {
      ASSERT_TRUE(iguales(rapido_, literal_, c.x, c.y, r));
    }
  }
}

TEST_F(Disco, SurfacesSmallerThanTheWindowClipAlike) {
  SDL_Surface* a = crear(300, 200);
  SDL_Surface* b = crear(300, 200);
  for (const Centro& c : {Centro{150, 100}, Centro{290, 190}, Centro{310, 50}, Centro{0, 0}}) {
    for (int r : {1, 2, 7, 60, 199, 250}) {
      // EXPECT rather than ASSERT, so a mismatch still reaches the two frees below.
      EXPECT_TRUE(iguales(a, b, c.x, c.y, r));
    }
  }
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

}  // namespace
