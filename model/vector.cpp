// vector - two-dimensional float vector with a cached length
#include "model/vector.h"

#include <cmath>

#include "model/entero.h"

// Does two-component float arithmetic around a cached length. Sums, differences and truncation
// take a fresh root through this constructor; scaling and division derive the length from the
// operand's cached one, so a stale length carries over.
Vector::Vector(float x, float y) : x(x), y(y), modulo(longitud(x, y)) {}

Vector::Vector(float x, float y, float modulo) : x(x), y(y), modulo(modulo) {}

void Vector::set_x(float v) {
  x = v;
  calcular_modulo();
}

void Vector::set_y(float v) {
  y = v;
  calcular_modulo();
}

float Vector::calcular_modulo() {
  modulo = longitud(x, y);
  return modulo;
}

void Vector::limpiar() {
  x = 0;
  y = 0;
  modulo = 0;
}

Vector Vector::truncar() const {
  return Vector(static_cast<float>(entero_truncado(x)), static_cast<float>(entero_truncado(y)));
}

// A product of two floats fits exactly in a double, so only the sum and the final narrowing can
// round.
float Vector::producto_punto(const Vector& b) const {
  return static_cast<float>(double(x) * b.x + double(y) * b.y);
}

Vector Vector::operator+(const Vector& b) const {
  return Vector(x + b.x, y + b.y);
}

Vector Vector::operator-(const Vector& b) const {
  return Vector(x - b.x, y - b.y);
}

Vector Vector::operator*(const float& k) const {
  // A strict test: k = -0 and NaN take the second branch.
  const float m = k < 0 ? -k * modulo : modulo * k;
  // With k = -2, (3, 4) of length 5 becomes (-6, -8) of length 10.
  return Vector(x * k, y * k, m);
}

Vector Vector::operator/(const float& k) const {
  const float m = k < 0 ? modulo / -k : modulo / k;
  return Vector(x / k, y / k, m);
}

// A NaN component makes a vector unequal even to itself.
bool Vector::operator==(const Vector& b) const {
  return x == b.x && y == b.y;
}

bool Vector::operator!=(const Vector& b) const {
  return !(*this == b);
}

Vector operator*(const float& k, const Vector& v) {
  return v * k;
}

// Prints the cached length as it stands, without recomputing it.
std::ostream& operator<<(std::ostream& os, const Vector& v) {
  return os << "(" << entero_truncado(v.x) << ", " << entero_truncado(v.y) << "): " << v.modulo
            << "  ";
}
