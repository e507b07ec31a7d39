// azar - the one seeded random generator of the tests, the fuzzer's helpers and the benchmarks
#include "harness/azar.h"

std::uint64_t Azar::siguiente() {
  std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Azar::hasta(int n) {
  return static_cast<int>(siguiente() % static_cast<std::uint64_t>(n));
}

int Azar::entero_entre(int a, int b) {
  return a + hasta(b - a);
}

double Azar::entre(double a, double b) {
  // The top 53 bits, the whole precision of a double in [0, 1).
  return a + (b - a) * double(siguiente() >> 11) * 0x1p-53;
}

bool Azar::una_de(int n) {
  return hasta(n) == 0;
}
