// mezcla - the hash of the keys of cells
#pragma once

#include <cstdint>

/// A mix of every bit of the key (the finaliser of splitmix64).
inline std::uint64_t mezcla(std::uint64_t v) {
  v ^= v >> 30;
  v *= 0xBF58476D1CE4E5B9ull;
  v ^= v >> 27;
  v *= 0x94D049BB133111EBull;
  return v ^ (v >> 31);
}
