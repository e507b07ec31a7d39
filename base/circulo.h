// circulo - a circle of the playfield: a solid disc or an open region
#pragma once

#include "base/vector.h"

struct Circulo {
  Vector centro;        ///< centre, window pixels
  float radio = 0;      ///< radius, pixels
  bool solido = false;  ///< true: bodies stay outside it; false: bodies stay inside it

  Circulo() = default;
  Circulo(float x, float y, float radio, bool solido);

  Vector get_centro() const { return centro; }
  float get_radio() const { return radio; }
  bool get_solido() const { return solido; }
  /// Moves the centre; its cached length is recomputed.
  void set_centro_x(float v) { centro.set_x(v); }
  void set_centro_y(float v) { centro.set_y(v); }
  void set_radio(float v) { radio = v; }

  /// Same centre (x and y) and radius; the kind is not compared.
  bool operator==(const Circulo& b) const;
  bool operator!=(const Circulo& b) const;
};
