// rejilla - hashed cells at levels of doubling side, each listing the circles that reach it
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/circulo.h"
#include "model/vector.h"

/// Levels of the grid: the side of level n is 16 * 2^n pixels, enough for any circle whose
/// centre and radius are within 1e15.
inline constexpr int kNivelesRejilla = 52;

/// Cells over the whole plane, kept only where a circle reaches. A circle is listed at the
/// one level whose side is at least its reach, so it lands in at most nine cells whatever its
/// radius; a point looks up its own cell at every level in use.
class Rejilla {
 public:
  /// A circle listed in a cell: for an open region, a lower bound of its ratio (distance
  /// over radius) at every point of the cell, rounding included; for a solid disc, -1.
  struct Candidato {
    float cota;
    std::uint32_t indice;  ///< position in the list, 0 the oldest
    float x, y, radio;     ///< the circle itself, so that a search reads nothing else
  };

  /// What a cell lists, in a block of its own: this header, then the entries, so that a
  /// search reads the slot and then one block. A circle whose ratio can be within the reach
  /// at some point of the cell is listed; one that is listed may still be out of reach.
  class Celda {
   public:
    /// By cota and then oldest first up to the sorted count, in arrival order after it:
    /// once in order, the solid discs that can contain a point of the cell, oldest first,
    /// then the open regions within the reach, nearest bound first.
    const Candidato* entradas() const { return reinterpret_cast<const Candidato*>(this + 1); }
    std::uint32_t tam() const { return tam_; }
    std::uint32_t capacidad() const { return cap_; }
    /// How many of the entries are solid discs.
    std::uint32_t solidos() const { return solidos_; }

    /// Brings the late arrivals into the order.
    void ordenar();

   private:
    friend class Rejilla;
    Candidato* escribibles() { return reinterpret_cast<Candidato*>(this + 1); }

    std::uint32_t tam_ = 0;
    std::uint32_t cap_ = 0;
    std::uint32_t ordenados_ = 0;
    std::uint32_t solidos_ = 0;
  };

  /// Open regions are listed out to `alcance_abierto` radii; solid discs out to one radius.
  explicit Rejilla(double alcance_abierto) : alcance_abierto_(alcance_abierto) {}
  ~Rejilla();
  Rejilla(const Rejilla&) = delete;
  Rejilla& operator=(const Rejilla&) = delete;

  /// True when c can be listed: a finite centre and a radius of reasonable size.
  static bool situable(const Circulo& c) { return situable(c.centro.x, c.centro.y, c.radio); }
  static bool situable(float x, float y, float radio);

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
  /// A slot of the hash table: a cell's key and its block.
  struct Ranura {
    std::uint64_t clave;  ///< kClaveVacia in a free slot
    Celda* celda;
  };

  /// Appends c to the cell of key k, made or grown as needed.
  void agregar_a(std::uint64_t k, const Candidato& c);
  std::size_t ranura(std::uint64_t clave) const;
  void crecer();

  double alcance_abierto_;
  std::uint64_t niveles_ = 0;    ///< bit n set: level n lists some circle
  std::vector<Ranura> ranuras_;  ///< open addressing, linear probing
  std::size_t ocupadas_ = 0;     ///< cells in use
};
