// exacto - comparing floats bit for bit, and lists filled from tables
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/circulo.h"
#include "base/vector.h"
#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

inline std::uint32_t bits(float v) {
  return std::bit_cast<std::uint32_t>(v);
}

/// Same bits: -0 differs from 0 and every NaN is told apart from every number.
#define EXPECT_BITS(a, b) EXPECT_EQ(bits(a), bits(b)) << #a " = " << (a) << ", " #b " = " << (b)
#define ASSERT_BITS(a, b) ASSERT_EQ(bits(a), bits(b)) << #a " = " << (a) << ", " #b " = " << (b)

inline bool finito(const Vector& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.modulo);
}

inline bool finito(const Cuerpo& c) {
  return finito(c.posicion) && finito(c.velocidad) && finito(c.aceleracion) && finito(c.fuerza) &&
         finito(c.gravedad);
}

/// Appends the circles in order, the way every circle reaches the obstacle list.
inline void llenar(Lista<Circulo>& l1, const std::vector<Circulo>& circulos) {
  for (const Circulo& c : circulos) {
    l1.ir_ultimo();
    l1.insertar_despues(c);
  }
}

/// Appends the circles in order, through the one way circles reach the obstacles.
inline void llenar(Obstaculos& l1, const std::vector<Circulo>& circulos) {
  for (const Circulo& c : circulos) {
    l1.agregar(c);
  }
}

/// Appends the bodies in order.
inline void llenar(Lista<Cuerpo>& lc, const std::vector<Cuerpo>& cuerpos) {
  for (const Cuerpo& c : cuerpos) {
    lc.ir_ultimo();
    lc.insertar_despues(c);
  }
}
