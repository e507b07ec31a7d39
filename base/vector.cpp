// vector - two-dimensional float vector with a cached length
#include "base/vector.h"

#include "base/entero.h"

Vector Vector::truncar() const {
  return Vector(static_cast<float>(entero_truncado(x)), static_cast<float>(entero_truncado(y)));
}

std::ostream& operator<<(std::ostream& os, const Vector& v) {
  return os << "(" << entero_truncado(v.x) << ", " << entero_truncado(v.y) << "): " << v.modulo
            << "  ";
}
