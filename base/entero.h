// entero - the one conversion from floating point to integers
#pragma once

#include <cstdint>

/// Truncates toward zero; NaN gives 0 and values beyond the int32 range saturate.
std::int32_t entero_truncado(double v);

/// Low 16 bits of an integer, read as signed (the SDL_Rect position fields).
inline std::int16_t bajo_16(std::int32_t v) {
  return static_cast<std::int16_t>(v);
}

/// Low 16 bits of an integer, read as unsigned (the SDL_Rect size fields).
inline std::uint16_t bajo_16u(std::int32_t v) {
  return static_cast<std::uint16_t>(v);
}
