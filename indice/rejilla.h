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
/// radius; a point looks up its own cell at every level in use. A cell where many circles
/// crowd is divided into quarters, each a cell of a table of its own listing the circles that
/// reach it: a search there reads the quarter that holds its point.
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
  /// A slot of a hash table: a cell's key and its block, null for a divided cell.
  struct Ranura {
    std::uint64_t clave;  ///< kClaveVacia in a free slot
    Celda* celda;
  };

  /// Cells by key: open addressing, linear probing, at most three quarters full.
  class Tabla {
   public:
    Tabla() = default;
    Tabla(const Tabla&) = delete;
    Tabla& operator=(const Tabla&) = delete;
    ~Tabla() { vaciar(); }

    /// The slot of key k, or null.
    const Ranura* buscar(std::uint64_t k) const;
    /// The slot of key k, or the free one where it would go, with room for one more cell;
    /// valid until the next call.
    Ranura& ranura_de(std::uint64_t k);
    /// Appends e to the cell of key k, made or grown as needed, in its slot r from ranura_de.
    const Celda* agregar(Ranura& r, std::uint64_t k, const Candidato& e);
    void vaciar();
    std::size_t bytes() const;

   private:
    void crecer();

    std::vector<Ranura> ranuras_;
    std::size_t ocupadas_ = 0;
  };

  /// Lists the circle in the cell of the level at (col, fila), made or grown as needed, or in
  /// the quarters it reaches when the cell is divided; nothing when it reaches no point of it.
  void listar(const Circulo& c, std::uint32_t i, double alcance, int nivel, std::int64_t col,
              std::int64_t fila);
  /// Lists the circle in the quarters of the divided cell (col, fila) of the level that it
  /// reaches.
  void listar_en_cuartos(const Circulo& c, std::uint32_t i, double alcance, int nivel,
                         std::int64_t col, std::int64_t fila);
  /// How far from its centre c may govern a point, with the margin.
  double alcance_de(const Circulo& c) const;
  /// Appends e to the block, made or grown as needed; the block may move.
  static void agregar_a(Celda*& celda, const Candidato& e);
  /// Lists the circles of a crowded cell in its quarters instead, and gives back its block.
  void dividir(Ranura& r, int nivel, std::int64_t col, std::int64_t fila);

  double alcance_abierto_;
  std::uint64_t niveles_ = 0;  ///< bit n set: level n lists some circle
  Tabla celdas_;               ///< the cells of every level
  Tabla cuartos_;              ///< the quarters of the divided cells, by level and place
};
