// mezcla - the hash of the keys of cells, and where a key sits in a table of them
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The key of a free slot.
inline constexpr std::uint64_t kClaveVacia = ~std::uint64_t{0};

/// A mix of every bit of the key (the finaliser of splitmix64).
inline std::uint64_t mezcla(std::uint64_t v) {
  v ^= v >> 30;
  v *= 0xBF58476D1CE4E5B9ull;
  v ^= v >> 27;
  v *= 0x94D049BB133111EBull;
  return v ^ (v >> 31);
}

/// In a table of open addressing (a power of two of slots, each with its `clave`, probed one
/// slot on at a time), the slot holding key k, or the free slot where it would go.
template <typename Ranura>
std::size_t sondear(const std::vector<Ranura>& ranuras, std::uint64_t k) {
  const std::size_t mascara = ranuras.size() - 1;
  std::size_t s = mezcla(k) & mascara;
  while (ranuras[s].clave != k && ranuras[s].clave != kClaveVacia) {
    s = (s + 1) & mascara;
  }
  return s;
}
