// rejilla - hashed cells at levels of doubling side, each listing the circles that reach it
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/circulo.h"
#include "model/vector.h"

/// Levels of the grid: the side of level n is 16 * 2^n pixels, enough for any circle whose
/// centre and radius are within 1e15.
inline constexpr int kNivelesRejilla = 52;

/// Cells over the whole plane, kept only where a circle reaches. A circle is listed at the
/// one level whose side is at least its reach's diameter, so it lands in at most four cells
/// whatever its radius; a point looks up its own cell at every level in use.
class Rejilla {
 public:
  /// A circle listed in a cell: for an open region, a lower bound of its ratio (distance
  /// over radius) at every point of the cell, rounding included; for a solid disc, -1.
  struct Candidato {
    float cota;
    std::uint32_t indice;  ///< position in the list, 0 the oldest
  };

  /// What a cell lists. A circle whose ratio can be within the reach at some point of the
  /// cell is listed; one that is listed may still be out of reach.
  struct Celda {
    /// By cota and then oldest first up to `ordenados`, in arrival order after it: once in
    /// order, the solid discs that can contain a point of the cell, oldest first, then the
    /// open regions within the reach, nearest bound first.
    std::vector<Candidato> entradas;
    std::uint32_t ordenados = 0;
    std::uint32_t solidos = 0;  ///< how many of the entries are solid discs

    /// Brings the late arrivals into the order.
    void ordenar();
  };
  /// Open regions are listed out to `alcance_abierto` radii; solid discs out to one radius.
  explicit Rejilla(double alcance_abierto) : alcance_abierto_(alcance_abierto) {}

  /// True when c can be listed: a finite centre and a radius of reasonable size.
  static bool situable(const Circulo& c);

  /// Lists circle number i, a situable one, in the cells its reach covers. Throws
  /// std::bad_alloc, the grid then holding part of it.
  void indexar(const Circulo& c, std::uint32_t i);
  /// Forgets every circle and gives back the memory.
  void vaciar();

  /// The cells holding p, one per level in use that has a cell there, each in order;
  /// returns their number.
  int celdas_de(const Vector& p, Celda* celdas[kNivelesRejilla]);

  /// Bytes held by the cells, their lists and the hash table.
  std::size_t bytes() const;

 private:
  Celda& celda_creada(int nivel, std::int64_t col, std::int64_t fila);
  std::size_t ranura(std::uint64_t clave) const;
  void crecer();

  double alcance_abierto_;
  std::uint64_t niveles_ = 0;           ///< bit n set: level n lists some circle
  std::vector<std::uint64_t> claves_;   ///< open addressing; kVacia marks a free slot
  std::vector<std::uint32_t> indices_;  ///< for each slot, the cell's place in celdas_
  std::deque<Celda> celdas_;            ///< grows without moving a cell or keeping room to spare
};
