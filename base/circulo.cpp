// circulo - a circle of the playfield: a solid disc or an open region
#include "base/circulo.h"

Circulo::Circulo(float x, float y, float radio, bool solido)
    : centro(x, y), radio(radio), solido(solido) {}

bool Circulo::operator==(const Circulo& b) const {
  return centro == b.centro && radio == b.radio;
}

bool Circulo::operator!=(const Circulo& b) const {
  return centro != b.centro || radio != b.radio;
}
