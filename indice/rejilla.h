// rejilla - small circles of one kind in square cells over their centres, found by a hash
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vector.h"
#include "indice/razon.h"

/// Circles of one kind whose centres lie within kLimite of the origin and whose radii are
/// above 0 and at most kRadio. Each is held once, in the square cell that holds its centre;
/// a cell lists its circles newest first and knows their largest radius. Now and then the
/// lists are put in rows, so that a search reads them from consecutive memory, and the side
/// of the cells is halved or doubled to keep a few circles in each. A search
/// visits the cells around the point in rings, nearest first, and stops where no ring can
/// hold a circle that beats the best found.
class Rejilla {
 public:
  /// The largest radius the cells take: larger circles go to the trees.
  static constexpr float kRadio = 64.0f;
  /// The side of a cell is a power of two, so that a centre's cell is exact, within these.
  static constexpr double kLadoMinimo = 8.0;
  static constexpr double kLadoInicial = 32.0;
  static constexpr double kLadoMaximo = 256.0;
  /// The cells take centres below this in magnitude on both axes: a cell's number fits in 32
  /// bits and its corners are exact in double.
  static constexpr float kLimite = 1073741824.0f;  // 2^30

  /// A circle as the cells keep it: centre, radius, number, and the next older one of its
  /// cell.
  struct Entrada {
    float x, y, radio;
    std::uint32_t numero;
    std::uint32_t siguiente;  ///< kFin at the oldest of the cell
  };
  static constexpr std::uint32_t kFin = ~std::uint32_t{0};

  /// True when a circle of this centre and radius belongs in the cells.
  static bool admite(float x, float y, float radio);

  /// Stores a circle numbered above every one held. Throws std::bad_alloc, nothing then
  /// changed.
  void agregar(float x, float y, float radio, std::uint32_t numero);
  std::size_t cantidad() const { return entradas_.size(); }
  std::size_t bytes() const;

  /// Solid discs: raises k to the number of the newest disc numbered above k that contains
  /// p. p is finite.
  void buscar_solido(const Vector& p, std::int64_t& k) const;
  /// Open regions: offers m every region numbered above k whose ratio at p may beat or tie
  /// m's. p is finite.
  void buscar_abierto(const Vector& p, std::int64_t k, Mejor& m) const;

  /// Every entry, in the order of the cells' lists, for the index's checks.
  const std::vector<Entrada>& entradas() const { return entradas_; }
  /// The invariants of the cells and of their lists; false when one fails.
  bool validar() const;

 private:
  /// A cell in the hash table: its place, the newest entry of its list and the largest
  /// radius there. A slot with cabeza kFin is free.
  struct Celda {
    std::int32_t cx, cy;
    std::uint32_t cabeza;
    float radio;
  };

  std::int32_t columna(float v) const;
  std::size_t ranura(std::int32_t cx, std::int32_t cy) const;
  const Celda* celda(std::int64_t cx, std::int64_t cy) const;
  void crecer();
  /// Stores e in its cell, newest of the list. Throws std::bad_alloc, nothing then changed.
  void insertar(const Entrada& e);
  /// Chooses the side anew and puts the lists in rows.
  void ordenar();
  /// The same entries in cells of another side. Throws std::bad_alloc, nothing then changed.
  void rehacer(double lado);
  /// Puts each cell's list in a row of the array, newest first.
  void en_filas();
  /// A box of cells, bounds included.
  struct Caja {
    std::int64_t x0, y0, x1, y1;
  };
  /// The cell of a coordinate within a few cells of those in use.
  std::int64_t columna_de(double v) const;
  /// Calls f on every cell in use of ring j around cell (cx, cy) that lies in the box c.
  template <typename F>
  void anillo(std::int64_t cx, std::int64_t cy, std::int64_t j, const Caja& c, const F& f) const;
  /// Calls f on every cell in use that may hold a circle whose ratio at p is at most cota,
  /// read anew at every ring, nearest rings first.
  template <typename F>
  void cerca(const Vector& p, const float& cota, const F& f) const;
  /// The least squared distance from p to a cell.
  double distancia2(const Vector& p, std::int64_t cx, std::int64_t cy) const;
  /// The least squared distance from p to the box of the cells in use.
  double distancia2_cajas(const Vector& p) const;
  /// The least squared distance from p to every cell of ring j around its own cell (cx, cy).
  double distancia2_anillo(const Vector& p, std::int64_t cx, std::int64_t cy, std::int64_t j) const;

  std::vector<Entrada> entradas_;  ///< in rows by cell, then the newest since, oldest first
  std::size_t sin_ordenar_ = 0;    ///< entries appended since the last ordering
  std::vector<Celda> tabla_;       ///< a power of two slots, or none
  std::size_t celdas_ = 0;         ///< slots in use
  float radio_ = 0.0f;             ///< the largest radius held
  double lado_ = kLadoInicial;     ///< the side of a cell
  std::int32_t cx0_ = 0, cy0_ = 0, cx1_ = -1, cy1_ = -1;  ///< the box of the cells in use
};
