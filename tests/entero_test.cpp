// entero_truncado: truncation toward zero with defined results outside the int32 range.
#include "base/entero.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct Caso {
  double entrada;
  std::int32_t esperado;
};

TEST(EnteroTruncado, TruncatesTowardZeroAndSaturates) {
  // The last rows sit on the edges of the range: 2147483647.9 still truncates to kMax by itself,
  // and 2147483648.0 is the first value that has to saturate. NaN has no direction to saturate in
  // and gives 0.
  const Caso casos[] = {
      {7.9, 7},
      {-0.5, 0},
      {-1.5, -1},
      {12.9, 12},
      {-0.7, 0},
      {2147483647.0, kMax},
      {2147483647.9, kMax},
      {2147483648.0, kMax},
      {-2147483648.0, kMin},
      {-2147483648.9, kMin},
      {-2147483649.0, kMin},
      {1e300, kMax},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(entero_truncado(c.entrada), c.esperado) << c.entrada;
  }
}

TEST(EnteroTruncado, Low16BitsWrap) {
  // 70000 - 65536 leaves 4464. 32768 has only bit 15 set, which is the sign bit in 16 bits, hence
  // -32768.
  EXPECT_EQ(bajo_16(70000), 4464);
  EXPECT_EQ(bajo_16(-1), -1);
  EXPECT_EQ(bajo_16(32768), -32768);
  EXPECT_EQ(bajo_16u(65536 + 40), 40);
}

}  // namespace
