// vector - two-dimensional float vector with a cached length
#pragma once

#include <cmath>
#include <ostream>

/// Correctly rounded single-precision square root: widened to double and rounded once.
inline float raiz(float v) {
  return static_cast<float>(std::sqrt(double(v)));
}

/// The length of (x, y): the products are exact in double, the sum is rounded to double,
/// then to float, and the root is taken of that float.
inline float longitud(float x, float y) {
  const float s = static_cast<float>(double(x) * x + double(y) * y);
  return raiz(s);
}

struct Vector {
  float x = 0;       ///< x component, window pixels to the right
  float y = 0;       ///< y component, window pixels downward
  float modulo = 0;  ///< cached length of (x, y); stale after a direct write to x or y

  // Everything small is defined here: the physics builds and adds vectors at every step,
  // and a call per operation cost more than the arithmetic.
  Vector() = default;
  /// Stores the components and computes the length.
  Vector(float x, float y) : x(x), y(y), modulo(longitud(x, y)) {}
  /// Stores all three fields as given, consistent or not.
  Vector(float x, float y, float modulo) : x(x), y(y), modulo(modulo) {}

  float get_x() const { return x; }
  float get_y() const { return y; }
  /// Stores x and recomputes the length.
  void set_x(float v) {
    x = v;
    calcular_modulo();
  }
  /// Stores y and recomputes the length.
  void set_y(float v) {
    y = v;
    calcular_modulo();
  }
  /// Recomputes, stores and returns the length.
  float calcular_modulo() {
    modulo = longitud(x, y);
    return modulo;
  }
  /// Sets all three fields to zero.
  void limpiar() {
    x = 0;
    y = 0;
    modulo = 0;
  }
  /// Truncates each component toward zero and recomputes the length.
  Vector truncar() const;
  /// Dot product, evaluated in double and rounded once.
  float producto_punto(const Vector& b) const {
    return static_cast<float>(double(x) * b.x + double(y) * b.y);
  }

  Vector operator+(const Vector& b) const { return Vector(x + b.x, y + b.y); }
  Vector operator-(const Vector& b) const { return Vector(x - b.x, y - b.y); }
  /// Scales the components; the length is the cached one times |k|, not recomputed.
  Vector operator*(const float& k) const {
    // A strict test: k = -0 and NaN take the second branch.
    const float m = k < 0 ? -k * modulo : modulo * k;
    return Vector(x * k, y * k, m);
  }
  /// Divides the components; the length is the cached one over |k|, not recomputed.
  Vector operator/(const float& k) const {
    const float m = k < 0 ? modulo / -k : modulo / k;
    return Vector(x / k, y / k, m);
  }
  /// Compares x and y only.
  bool operator==(const Vector& b) const { return x == b.x && y == b.y; }
  bool operator!=(const Vector& b) const { return !(*this == b); }
};

/// Scalar on the left: the same as v * k.
inline Vector operator*(const float& k, const Vector& v) {
  return v * k;
}

/// Debug print: "(x, y): modulo  " with the components truncated to integers.
std::ostream& operator<<(std::ostream& os, const Vector& v);
