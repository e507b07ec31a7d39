// entero - the one conversion from floating point to integers
#include "base/entero.h"

#include <cmath>
#include <limits>

std::int32_t entero_truncado(double v) {
  // A plain cast of NaN or of an out-of-range value is undefined behaviour.
  if (std::isnan(v)) {
    return 0;
  }
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (v <= kMin) {
    return std::numeric_limits<std::int32_t>::min();
  }
  if (v >= kMax) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(v);
}
