// guion_gotas - a replay script of a long drop session: a drop every 3 passes, no reset
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

/// A script that arms C, then launches `gotas` drops, one every 3 passes, each towards a
/// point of the window drawn from a fixed seed, and runs 200 passes more. The drops dig
/// chains of craters below the window and many stay in flight: the sessions the physics
/// pass must keep within its budget.
inline std::string guion_de_gotas(int gotas, std::uint32_t semilla = 0x5EED1234u) {
  std::uint32_t estado = semilla == 0 ? 1 : semilla;
  // xorshift32: the same stream on every machine.
  const auto entre = [&estado](std::uint32_t n) {
    estado ^= estado << 13;
    estado ^= estado >> 17;
    estado ^= estado << 5;
    return estado % n;
  };
  std::ostringstream s;
  // The first press of C only arms the key.
  s << "at 0 keydown c\nat 1 keyup c\n";
  for (int k = 0; k < gotas; ++k) {
    const long base = 2 + 3L * k;
    const std::uint32_t x = entre(1400);
    const std::uint32_t y = entre(600);
    s << "at " << base << " motion " << x << ' ' << y << '\n';
    s << "at " << base + 1 << " keydown c\n";
    s << "at " << base + 2 << " keyup c\n";
  }
  s << "run " << 2 + 3L * gotas + 200 << '\n';
  return s.str();
}
