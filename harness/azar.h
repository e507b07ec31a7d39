// azar - the one seeded random generator of the tests, the fuzzer's helpers and the benchmarks
#pragma once

#include <cstdint>

/// splitmix64: a fixed stream for a seed, so a failing scene is replayed by its seed alone.
class Azar {
 public:
  explicit Azar(std::uint64_t semilla) : estado_(semilla) {}

  /// The next 64 bits of the stream.
  std::uint64_t siguiente();
  /// A whole number in [0, n), n > 0.
  int hasta(int n);
  /// A whole number in [a, b), a < b.
  int entero_entre(int a, int b);
  /// A number in [a, b).
  double entre(double a, double b);
  /// True once in n.
  bool una_de(int n);

 private:
  std::uint64_t estado_;
};
