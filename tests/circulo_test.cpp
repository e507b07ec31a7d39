// Circulo: defaults, the centre's cached length and the comparison that ignores the kind.
#include "base/circulo.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Circulo, DefaultsAndConstruction) {
  const Circulo c;
  EXPECT_EQ(c.centro.x, 0.0f);
  EXPECT_EQ(c.centro.y, 0.0f);
  EXPECT_EQ(c.centro.modulo, 0.0f);
  EXPECT_EQ(c.radio, 0.0f);
  EXPECT_FALSE(c.solido);
  const Circulo d(550, 300, 200, false);
  // The constructor computes the length itself: sqrt(550² + 300²) = sqrt(392500), about 626.498.
  EXPECT_EQ(d.get_centro().modulo, 626.49823f);
  EXPECT_EQ(d.get_radio(), 200.0f);
  EXPECT_FALSE(d.get_solido());
}

TEST(Circulo, MovingTheCentreRecomputesItsLength) {
  Circulo c(3, 4, 1, true);
  // The setters recompute the length from both coordinates: (6, 4) gives sqrt(52), about 7.211,
  // then (6, 8) gives exactly 10.
  c.set_centro_x(6);
  EXPECT_EQ(c.centro.modulo, 7.2111025f);
  c.set_centro_y(8);
  EXPECT_EQ(c.centro.modulo, 10.0f);
  c.set_radio(2);
  EXPECT_EQ(c.radio, 2.0f);
}

TEST(Circulo, ComparisonLooksAtCentreAndRadiusOnly) {
  const Circulo a(1, 2, 3, false);
  const Circulo solido(1, 2, 3, true);
  EXPECT_TRUE(a == solido);
  EXPECT_FALSE(a != solido);
  const Circulo otro_radio(1, 2, 4, false);
  EXPECT_FALSE(a == otro_radio);
  EXPECT_TRUE(a != otro_radio);
  EXPECT_TRUE(a != Circulo(1, 5, 3, false));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN is unequal even to itself, so a circle with this radius differs from itself under both
  // operators.
  const Circulo n(1, 2, nan, false);
  EXPECT_TRUE(n != n);
  EXPECT_FALSE(n == n);
}

TEST(Circulo, AssignmentCopiesAStaleCentreLength) {
  Circulo a(3, 4, 1, true);
  a.centro.x = 6;  // leaves the cached length at 5
  Circulo b;
  b = a;
  EXPECT_EQ(b.centro.x, 6.0f);
  // Recomputing from (6, 4) would give about 7.21; the 5 shows that assignment carries the stored
  // length over as it stands.
  EXPECT_EQ(b.centro.modulo, 5.0f);
  EXPECT_TRUE(b.solido);
}

}  // namespace
