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

  Vector() = default;
  /// Stores the components and computes the length.
  Vector(float x, float y);
  /// Stores all three fields as given, consistent or not.
  Vector(float x, float y, float modulo);

  float get_x() const { return x; }
  float get_y() const { return y; }
  /// Stores x and recomputes the length.
  void set_x(float v);
  /// Stores y and recomputes the length.
  void set_y(float v);
  /// Recomputes, stores and returns the length.
  float calcular_modulo();
  /// Sets all three fields to zero.
  void limpiar();
  /// Truncates each component toward zero and recomputes the length.
  Vector truncar() const;
  /// Dot product, evaluated in double and rounded once.
  float producto_punto(const Vector& b) const;

  Vector operator+(const Vector& b) const;
  Vector operator-(const Vector& b) const;
  /// Scales the components; the length is the cached one times |k|, not recomputed.
  Vector operator*(const float& k) const;
  /// Divides the components; the length is the cached one over |k|, not recomputed.
  Vector operator/(const float& k) const;
  /// Compares x and y only.
  bool operator==(const Vector& b) const;
  bool operator!=(const Vector& b) const;
};

/// Scalar on the left: the same as v * k.
Vector operator*(const float& k, const Vector& v);

/// Debug print: "(x, y): modulo  " with the components truncated to integers.
std::ostream& operator<<(std::ostream& os, const Vector& v);
