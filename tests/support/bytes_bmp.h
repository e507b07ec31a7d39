// bytes_bmp - little-endian fields for the bitmap files the tests write by hand
#pragma once

#include <cstdint>
#include <string>

/// Appends a 16-bit field, low byte first, as the file and info headers store it.
inline void u16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8 & 0xFF);
}

/// Appends a 32-bit field, low byte first.
inline void u32(std::string& s, std::uint32_t v) {
  u16(s, v & 0xFFFF);
  u16(s, v >> 16);
}
