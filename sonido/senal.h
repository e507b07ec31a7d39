// senal - what a pass did that is heard: a blast, a body striking a rim, a landing
#pragma once

#include <cstdint>

enum class TipoSenal : std::uint8_t {
  estallido,   ///< a drop blew a crater
  golpe,       ///< a body struck a rim its weight does not press into: a wall, a ceiling
  aterrizaje,  ///< a body came down onto a rim under its weight
};

/// One sound to play; fuerza runs from 0 (barely heard) to 1 (the loudest of its kind).
struct Senal {
  TipoSenal tipo = TipoSenal::golpe;
  float fuerza = 0;
};
