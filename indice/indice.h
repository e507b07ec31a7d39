// indice - which circle governs a point, found without scanning every circle
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/circulo.h"
#include "base/vector.h"

/// The governing-circle rule, fed the circles oldest first: the full scan, and the reference
/// every search of Indice matches bit for bit. Of the circles seen, the last solid disc that
/// contains p (rim included, its ratio at most 1) governs, unless a later open region comes
/// within 1.2 radii: then the one of the least ratio does, the older on a tie. With no such
/// disc, the open region of the least ratio below 10 governs, the older on a tie. The ratio
/// is the float length of p minus the centre over the radius, divided in double and stored
/// as float; NaN fails every test.
class Recorrido {
 public:
  explicit Recorrido(const Vector& p) : p_(p) {}

  /// Takes in the next circle of the list.
  void ver(const Circulo& c);
  /// The circle that governs p among those seen; Circulo() when none does.
  const Circulo& gobernante() const { return gobernante_; }
  /// Its place among them, 0 the oldest; ~0 when none governs.
  std::uint32_t numero() const { return numero_; }

 private:
  Vector p_;
  float mejor_ = 10.0f;
  Circulo gobernante_;
  std::uint32_t vistos_ = 0;
  std::uint32_t numero_ = ~std::uint32_t{0};
};

/// The circles of the playfield in the order they were appended, and the structure that
/// finds the one that governs a point without scanning them all. Its invariants, the float
/// margins of its bounds and the cost of each operation are in docs/indice.md.
class Indice {
 public:
  /// The number of no circle: as a hint, one that gives the search nothing.
  static constexpr std::uint32_t kNinguno = ~std::uint32_t{0};

  /// How a search runs: through the structure, or by the full scan of the circles held.
  enum class Modo { indexado, recorrido };

  explicit Indice(Modo modo = Modo::indexado);
  ~Indice();
  Indice(const Indice&) = delete;
  Indice& operator=(const Indice&) = delete;

  /// Chooses how searches run from now on; the circles held are kept, indexed anew.
  void elegir(Modo modo);
  /// Appends a copy of c as circle number cantidad(); false, nothing changed, when there is
  /// no memory for it.
  bool agregar(const Circulo& c);
  /// Appends copies of n circles in order, as n calls of agregar would, each tree they join
  /// built once (a snapshot's circles put back in milliseconds, not seconds); false, nothing
  /// changed, when there is no memory for them.
  bool agregar_varios(const Circulo* c, std::size_t n);
  /// Removes every circle and gives back the memory.
  void vaciar();

  std::uint32_t cantidad() const;
  /// Circle number n, as appended; n below cantidad().
  const Circulo& circulo(std::uint32_t n) const;

  /// The number of the circle that governs p, the one Recorrido finds over the circles in
  /// order; kNinguno when none does. `pista` is any number: the one this search handed back
  /// to the same body the last time saves most of the work, and no number changes the
  /// answer. On return it is the number of the open region found, or kNinguno.
  std::uint32_t buscar(const Vector& p, std::uint32_t& pista);

  /// Bytes held, the copies of the circles included.
  std::size_t bytes() const;
  /// Checks every invariant of the structure (slow: it walks all of it); true when they hold.
  bool validar() const;

 private:
  struct Datos;
  std::unique_ptr<Datos> d_;
};
