// Vector: the cached length, its rules and the precision of every result.
#include "base/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// Pins down how Vector's modulo field follows x and y. The two-argument constructor, the setters,
// sums, differences and truncar work the length out from the components, while scaling and
// division only scale the stored one. False lengths such as 99 are passed in to tell the two
// apart. The comparisons are exact, so a change of rounding inside an operation fails here.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Vector, ConstructorsSetTheCachedLength) {
  EXPECT_EQ(Vector(3, 4).modulo, 5.0f);
  const Vector cero;
  EXPECT_EQ(cero.x, 0.0f);
  EXPECT_EQ(cero.y, 0.0f);
  EXPECT_EQ(cero.modulo, 0.0f);
  // The third argument is stored as given, even when it contradicts the components.
  EXPECT_EQ(Vector(3, 4, 99).modulo, 99.0f);
}

TEST(Vector, SettersRecomputeButDirectWritesLeaveTheLengthStale) {
  Vector v(3, 4);
  v.set_x(6);
  EXPECT_EQ(v.modulo, 7.2111025f);
  Vector w(3, 4);
  w.x = 6;
  EXPECT_EQ(w.modulo, 5.0f);
  // The call both returns the length, the root of 36 + 16, and stores it, which the next line
  // checks.
  EXPECT_EQ(w.calcular_modulo(), 7.2111025f);
  EXPECT_EQ(w.modulo, 7.2111025f);
  Vector z(3, 4);
  z.set_y(0);
  EXPECT_EQ(z.modulo, 3.0f);
  z.limpiar();
  EXPECT_EQ(z.x, 0.0f);
  EXPECT_EQ(z.modulo, 0.0f);
}

// The sum of squares is rounded to double and then to float before the root;
// witnesses where doing it all in float, or all in double, gives another length.
TEST(Vector, LengthRoundsTheSumToFloatBeforeTheRoot) {
  const Vector a(0x1.ccbcb4p+9f, 0x1.5b08a2p+8f);
  EXPECT_EQ(a.modulo, 0x1.ec53f4p+9f);
  EXPECT_NE(a.modulo, std::sqrt(a.x * a.x + a.y * a.y));  // single precision throughout
  const Vector b(0x1.574742p+7f, 0x1.d1678cp+8f);
  EXPECT_EQ(b.modulo, 0x1.f00bb4p+8f);
  EXPECT_NE(b.modulo, static_cast<float>(std::sqrt(double(b.x) * b.x + double(b.y) * b.y)));
}

TEST(Vector, SumAndDifferenceRecomputeTheLength) {
  // Lengths of 99 and 7 would show up in the result if the operators combined them; (3, 4) gives 5
  // either way.
  const Vector a(3, 4, 99);
  const Vector b(0, 0, 7);
  EXPECT_EQ((a + b).modulo, 5.0f);
  EXPECT_EQ((a - b).modulo, 5.0f);
  const Vector d = Vector(1, 2) - Vector(4, 6);
  EXPECT_EQ(d.x, -3.0f);
  EXPECT_EQ(d.y, -4.0f);
  EXPECT_EQ(d.modulo, 5.0f);
}

TEST(Vector, ScalingScalesTheCachedLength) {
  // The length takes the factor without its sign: 5 * 2 = 10, never -10.
  const Vector v = Vector(3, 4) * -2.0f;
  EXPECT_EQ(v.x, -6.0f);
  EXPECT_EQ(v.y, -8.0f);
  EXPECT_EQ(v.modulo, 10.0f);
  // 99 * 2 = 198; recomputing from (6, 8) would give 10.
  EXPECT_EQ((Vector(3, 4, 99) * 2.0f).modulo, 198.0f);
  const Vector izquierda = -2.0f * Vector(3, 4, 99);
  EXPECT_EQ(izquierda.x, -6.0f);
  EXPECT_EQ(izquierda.modulo, 198.0f);
}

TEST(Vector, ScalingByNegativeZeroTakesTheNonNegativeBranch) {
  const Vector v = Vector(3, 4) * -0.0f;
  EXPECT_TRUE(std::signbit(v.x));
  EXPECT_TRUE(std::signbit(v.y));
  // -0.0f is not below zero, so the factor keeps its sign and 5 * -0 is -0. It equals 0, hence the
  // separate sign check.
  EXPECT_EQ(v.modulo, 0.0f);
  EXPECT_TRUE(std::signbit(v.modulo));
}

TEST(Vector, DivisionDividesTheCachedLength) {
  const Vector v(3, 4);
  const Vector u = v / v.modulo;
  EXPECT_EQ(u.x, 0.6f);
  EXPECT_EQ(u.y, 0.8f);
  EXPECT_EQ(u.modulo, 1.0f);
  // The length divides by 3, 99 / 3 = 33, while x keeps the sign.
  EXPECT_EQ((Vector(3, 4, 99) / -3.0f).modulo, 33.0f);
  EXPECT_EQ((Vector(3, 4, 99) / -3.0f).x, -1.0f);
}

TEST(Vector, DivisionByZeroFollowsIeee) {
  const Vector inf = Vector(3, 4) / 0.0f;
  EXPECT_EQ(inf.x, kInf);
  EXPECT_EQ(inf.y, kInf);
  EXPECT_EQ(inf.modulo, kInf);
  const Vector nan = Vector() / 0.0f;
  EXPECT_TRUE(std::isnan(nan.x));
  EXPECT_TRUE(std::isnan(nan.y));
  EXPECT_TRUE(std::isnan(nan.modulo));
}

TEST(Vector, ComparisonIgnoresTheLength) {
  EXPECT_TRUE(Vector(3, 4) == Vector(3, 4, 99));
  EXPECT_FALSE(Vector(3, 4) != Vector(3, 4, 99));
  EXPECT_TRUE(Vector(3, 4) != Vector(3, 5));
  const Vector nan(kNaN, 0);
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
}

// Both products and their sum in double: in float, (1 + 2^-12)^2 would lose its 2^-24.
TEST(Vector, DotProductIsEvaluatedInDouble) {
  EXPECT_EQ(Vector(1, 2).producto_punto(Vector(3, 4)), 11.0f);
  // The square is 1 + 2^-11 + 2^-24, so less 1 it leaves 2^-11 + 2^-24, the literal below.
  const float a = 1.0f + 0x1p-12f;
  const float r = Vector(a, 1).producto_punto(Vector(a, -1));
  EXPECT_EQ(r, 0x1.0008p-11f);
  EXPECT_NE(r, a * a - 1.0f);
}

TEST(Vector, TruncarTruncatesTowardZeroAndRecomputes) {
  const Vector t = Vector(3.7f, -2.9f, 42).truncar();
  EXPECT_EQ(t.x, 3.0f);
  EXPECT_EQ(t.y, -2.0f);
  EXPECT_EQ(t.modulo, raiz(13.0f));
  // Values no integer can hold get defined results: NaN to 0, the rest saturated.
  const Vector raro = Vector(kNaN, 1e20f).truncar();
  EXPECT_EQ(raro.x, 0.0f);
  // The largest int, 2147483647, has no float of its own and rounds up to 2^31.
  EXPECT_EQ(raro.y, 2147483648.0f);
}

TEST(Vector, PrintsTruncatedComponentsAndTheLength) {
  std::ostringstream os;
  // The length printed is the stored one: 4.70106 belongs to (3.7, -2.9), where (3, -2) would give
  // 3.60555.
  os << Vector(3.7f, -2.9f) << Vector(kNaN, -1e30f, 1);
  EXPECT_EQ(os.str(), "(3, -2): 4.70106  (0, -2147483648): 1  ");
}

TEST(Vector, RaizIsTheCorrectlyRoundedSingleRoot) {
  EXPECT_EQ(raiz(2.0f), 1.41421354f);
  EXPECT_EQ(raiz(25.0f), 5.0f);
  EXPECT_TRUE(std::isnan(raiz(-1.0f)));
}

}  // namespace
