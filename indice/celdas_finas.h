// celdas_finas - small cells that remember which circles can govern a point inside them
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "indice/cotas.h"
#include "model/vector.h"

/// Square cells of 16, 8, 4, 2 and 1 pixels, each made the first time a search falls in it
/// and kept until the circles are wiped: a cell lists, oldest first, the circles its owner
/// chose as those that can govern some point of it, so that a search there tests those few
/// in place of a descent of a tree. A cell with too many is divided, and its quarters are
/// made from its list.
class CeldasFinas {
 public:
  static constexpr int kNiveles = 5;
  /// The cells cover the plane out to this far from the origin on either axis.
  static constexpr double kExtension = 16777216.0;

  /// A circle a cell lists: its centre, its radius and its place in the list, with the top
  /// bit of `numero` set for a solid disc (a list holds fewer than 2^31 circles).
  struct Entrada {
    float x, y, radio;
    std::uint32_t numero;

    static constexpr std::uint32_t kSolido = std::uint32_t{1} << 31;
    std::uint32_t indice() const { return numero & ~kSolido; }
    bool solido() const { return (numero & kSolido) != 0; }
  };

  enum class Estado : std::uint8_t {
    lista,     ///< a search tests the entries
    dividida,  ///< too many: a search goes on to the quarter that holds the point
    llena,     ///< too many even at the smallest side: the search goes through the index
  };

  struct Celda {
    std::vector<Entrada> entradas;  ///< oldest first
    std::uint32_t visto = 0;        ///< circles in the list when last brought up to date
    float cota = 0;                 ///< no ratio at a point of the cell is above it, out to `visto`
    Estado estado = Estado::lista;
  };

  /// The side of the cells of level n.
  static double lado(int nivel) { return 16.0 / double(1 << nivel); }
  /// The cell of level n that holds p, by column and row; false when p lies beyond the cells.
  static bool situar(const Vector& p, int nivel, std::int32_t& col, std::int32_t& fila);
  /// The box of a cell, edges included.
  static Caja caja(int nivel, std::int32_t col, std::int32_t fila);

  /// The cell, or null when it has not been made.
  Celda* buscar(int nivel, std::int32_t col, std::int32_t fila);
  /// The cell, made empty when it is new. Throws std::bad_alloc.
  Celda& crear(int nivel, std::int32_t col, std::int32_t fila);
  /// Forgets every cell and gives back the memory.
  void vaciar();
  /// Gives the cell these entries in place of its own. Throws std::bad_alloc.
  void poner(Celda& c, const std::vector<Entrada>& entradas);
  /// Appends an entry to the cell's. Throws std::bad_alloc.
  void agregar(Celda& c, const Entrada& e);
  /// Bytes held by the cells, their entries and the hash table.
  std::size_t bytes() const;

 private:
  struct Ranura {
    std::uint64_t clave;
    Celda celda;
  };
  std::size_t ranura(std::uint64_t clave) const;
  void crecer();

  std::vector<Ranura> ranuras_;  ///< open addressing, linear probing
  std::size_t ocupadas_ = 0;
  std::size_t bytes_entradas_ = 0;
};
