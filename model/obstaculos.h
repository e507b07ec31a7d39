// obstaculos - the obstacle circles in the order they were added, with a grid over them
#pragma once

#include <cstdint>
#include <vector>

#include "model/circulo.h"
#include "model/lista.h"
#include "model/vector.h"

/// An open region governs only the points nearer to its centre than this many radii once a
/// solid disc contains them; the grid lists open regions out to this reach.
inline constexpr float kAlcanceAbierto = 1.2f;

/// The obstacle list l1 and a uniform grid over the playfield that names, for each cell, the
/// circles that can govern a point of it. Circles come and go only through agregar and
/// vaciar, which keep the two in step; every walk goes through the list's own cursor.
class Obstaculos {
 public:
  /// An open region listed in a cell, with a lower bound of its ratio (distance over radius)
  /// at every point of the cell, rounding included.
  struct Candidato {
    float cota;
    std::uint32_t indice;  ///< position in the list, 0 the oldest
  };

  /// What a cell lists. A circle whose ratio can be within the reach at some point of the
  /// cell is listed; one that is listed may still be out of reach.
  struct Celda {
    std::vector<std::uint32_t> solidos;  ///< solid discs that can contain a point, oldest first
    std::vector<Candidato> abiertos;     ///< open regions within kAlcanceAbierto radii, by cota
                                         ///< and then oldest first
  };

  /// How the governing circle is searched: through the grid, or by the full scan alone.
  enum class Indice { rejilla, ninguno };

  /// Without a grid every search scans the whole list: the reference the grid must match.
  explicit Obstaculos(Indice indice = Indice::rejilla) : sin_rejilla_(indice == Indice::ninguno) {}
  Obstaculos(const Obstaculos&) = delete;
  Obstaculos& operator=(const Obstaculos&) = delete;

  /// Appends a copy of c at the back; false, nothing changed, when it cannot be stored.
  bool agregar(const Circulo& c);
  /// Removes every circle.
  void vaciar();

  /// The walk over the circles, oldest first, through the list's cursor.
  void ir_primero() { lista_.ir_primero(); }
  void ir_ultimo() { lista_.ir_ultimo(); }
  bool avanzar() { return lista_.avanzar(); }
  bool fin() const { return lista_.fin(); }
  bool obtener(Circulo& out) const { return lista_.obtener(out); }
  /// The circle at the cursor, to read only; null past the end.
  const Circulo* actual() { return lista_.actual(); }
  std::int32_t cantidad() const { return lista_.cantidad(); }

  /// The list itself, for walks and for the full scan. Nothing may be added to it or removed
  /// from it here: that would leave the grid behind.
  Lista<Circulo>& lista() { return lista_; }

  /// The circle at position i of the list, from the grid's own copy: for the search through
  /// the cells, and so only while celda finds them.
  const Circulo& circulo(std::uint32_t i) const { return circulos_[i]; }

  /// False only when the ratio at p of circle i, a circle listed in the cells, is surely
  /// above r, however the ratio is rounded: a square distance in double, far cheaper than
  /// the ratio itself, with room for its rounding.
  bool puede_bajar_de(const Vector& p, std::uint32_t i, float r) const {
    const Circulo& c = circulos_[i];
    const double dx = double(p.x) - double(c.centro.x);
    const double dy = double(p.y) - double(c.centro.y);
    const double alcance = double(r) * double(c.radio);
    return dx * dx + dy * dy <= alcance * alcance * (1 + 1e-5);
  }

  /// The cell holding p, or null when p lies off the grid, is not finite, or there is no grid
  /// (none asked for, or it could not be kept): the caller then scans the whole list.
  const Celda* celda(const Vector& p) const;

  /// Circles that no cell can place (a radius that is not a positive number of reasonable
  /// size, a centre that is not finite): candidates at every point, oldest first.
  const std::vector<std::uint32_t>& en_todas() const { return en_todas_; }

 private:
  void indexar(std::uint32_t i);

  Lista<Circulo> lista_;
  std::vector<Circulo> circulos_;  ///< the list's circles, in its order, for direct access
  std::vector<Celda> celdas_;      ///< row by row; empty until the first circle
  std::vector<std::uint32_t> en_todas_;
  bool sin_rejilla_ = false;  ///< never a grid: every search scans the list
  bool roto_ = false;         ///< the grid ran out of memory; the full scan serves until vaciar
};
