// azar - the seeded generator: a fixed stream for a seed, numbers within their ranges
#include "harness/azar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Three generators advance in lockstep, so every comparison is between draws at the same position
// in their streams.
TEST(Azar, UnaSemillaDaSiempreLaMismaSerie) {
  Azar a(42);
  Azar b(42);
  Azar c(43);
  int iguales_a_otra = 0;
  for (int i = 0; i < 1000; ++i) {
    const std::uint64_t x = a.siguiente();
    EXPECT_EQ(x, b.siguiente());
    iguales_a_otra += x == c.siguiente();
  }
  EXPECT_EQ(iguales_a_otra, 0);
}

// Half-open: a can be drawn, b cannot.
struct Rango {
  int a, b;
};

// Every value of a small range turns up, and none outside it.
TEST(Azar, LosEnterosCubrenSuRangoYNoSalen) {
  Azar azar(7);
  for (const Rango r : {Rango{0, 1}, Rango{0, 3}, Rango{-25, 26}, Rango{20, 1380}}) {
    // One counter per value, indexed by v - a: {-25, 26} gives 51 slots, with -25 in slot 0 and 25
    // in slot 50.
    std::vector<int> vistos(static_cast<std::size_t>(r.b - r.a), 0);
    // A hundred draws per value on average make a missed value very unlikely.
    for (int i = 0; i < 100 * (r.b - r.a); ++i) {
      const int v = azar.entero_entre(r.a, r.b);
      ASSERT_GE(v, r.a);
      ASSERT_LT(v, r.b);
      ++vistos[static_cast<std::size_t>(v - r.a)];
    }
    for (std::size_t k = 0; k < vistos.size(); ++k) {
      EXPECT_GT(vistos[k], 0) << r.a + static_cast<int>(k) << " never drawn in [" << r.a << ", "
                              << r.b << ")";
    }
  }
}

TEST(Azar, LosRealesQuedanEnSuIntervalo) {
  Azar azar(9);
  // Both start outside the interval, so the first draw replaces them.
  double menor = 1e9;
  double mayor = -1e9;
  for (int i = 0; i < 10000; ++i) {
    const double v = azar.entre(-2.5, 4.0);
    ASSERT_GE(v, -2.5);
    ASSERT_LT(v, 4.0);
    menor = std::min(menor, v);
    mayor = std::max(mayor, v);
  }
  // Each 0.1-wide end band should catch about 150 of the 10000 draws over a width of 6.5.
  EXPECT_LT(menor, -2.4);
  EXPECT_GT(mayor, 3.9);
}

}  // namespace
