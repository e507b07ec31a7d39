// obstaculos - the obstacle circles in the order they were added, and the search among them
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/arbol_circulos.h"
#include "model/celdas_finas.h"
#include "model/circulo.h"
#include "model/lista.h"
#include "model/rejilla.h"
#include "model/vector.h"

/// The circle of the list that governs a point, by a scan of the whole list, oldest circle
/// first: the last solid disc that contains the point, and after it the open region of the
/// smallest ratio (distance over radius) below 1.2, the older on a tie; with no such disc,
/// the smallest ratio below 10; Circulo() when nothing qualifies. The cursor ends past the end.
Circulo buscar_recorriendo(Lista<Circulo>& lista, const Vector& p);

/// The obstacle list l1 and an index over it that finds the circle governing a point without
/// scanning the list. Circles come and go only through agregar and vaciar, which keep the
/// two in step; every walk goes through the list's own cursor.
class Obstaculos {
 public:
  /// How the governing circle is searched: through the index, or by the full scan alone.
  enum class Indice { rejilla, ninguno };

  /// Without an index every search scans the whole list: the reference the index must match.
  explicit Obstaculos(Indice indice = Indice::rejilla);
  Obstaculos(const Obstaculos&) = delete;
  Obstaculos& operator=(const Obstaculos&) = delete;

  /// Chooses how the search runs from now on; the circles already held are indexed again.
  void elegir_indice(Indice indice);

  /// Appends a copy of c at the back; false, nothing changed, when it cannot be stored.
  bool agregar(const Circulo& c);
  /// Appends copies of n circles, as n calls of agregar would, with the index's trees built
  /// once at the end instead of as they grow. False when one cannot be stored; those before
  /// it are kept.
  bool agregar_varios(const Circulo* circulos, std::size_t n);
  /// Removes every circle.
  void vaciar();

  /// The circle that governs a point at p, the same one that buscar_recorriendo finds, or
  /// Circulo() when none does. The cursor ends past the end, as after the scan.
  Circulo buscar(const Vector& p);

  /// No circle: a hint that gives the search nothing.
  static constexpr std::uint32_t kSinPista = ~std::uint32_t{0};

  /// The same search, begun from circle number `pista`, which may govern p: the one found for
  /// the same body the last time, for a body moves little between two searches. Any number
  /// gives the same answer; a good one saves the search most of its tests. On return, pista
  /// is the number of the open region found, or kSinPista.
  Circulo buscar(const Vector& p, std::uint32_t& pista);

  /// The walk over the circles, oldest first, through the list's cursor.
  void ir_primero() { lista_.ir_primero(); }
  void ir_ultimo() { lista_.ir_ultimo(); }
  bool avanzar() { return lista_.avanzar(); }
  bool fin() const { return lista_.fin(); }
  bool obtener(Circulo& out) const { return lista_.obtener(out); }
  /// The circle at the cursor, to read only; null past the end.
  const Circulo* actual() { return lista_.actual(); }
  std::int32_t cantidad() const { return lista_.cantidad(); }
  /// How many times the circles were all removed: a change tells a wipe from a growth.
  std::uint64_t vaciados() const { return vaciados_; }

  /// The list itself, for walks and for the full scan. Nothing may be added to it or removed
  /// from it here: that would leave the index behind.
  Lista<Circulo>& lista() { return lista_; }

  /// Bytes the index holds beside the list, for the benchmarks.
  std::size_t bytes_indice() const;

 private:
  /// What a search has found so far: the newest containing solid disc and the best open region.
  struct Hallazgo;

  using Entrada = CeldasFinas::Entrada;

  /// With plantar false the circle waits outside the trees until they are planted.
  void indexar(std::uint32_t i, bool plantar = true);
  /// The small cell where a search at p tests its few circles, made or brought up to date
  /// as needed; null when the search must go through the index instead.
  const CeldasFinas::Celda* celda_fina(const Vector& p);
  /// celda_fina, while the cells are found made often enough to pay for themselves.
  const CeldasFinas::Celda* usar_celda_fina(const Vector& p);
  /// Brings the cell's entries up to the circles added since; false when it must be made again.
  bool poner_al_dia(CeldasFinas::Celda& c, const Caja& caja, int nivel);
  /// The large circles that may govern a point of the box and every solid disc that may hold
  /// one, gathered from the index into reunidas_, oldest first.
  void reunir(const Caja& caja);
  /// What a cell keeps besides its entries: the ratio no point of it exceeds, and its state.
  struct Filtrado {
    float cota;
    CeldasFinas::Estado estado;
  };
  /// Of the entries, those that may govern a point of the box, into filtradas_ (none when
  /// the cell is to be left to the trees).
  Filtrado filtrar(const std::vector<Entrada>& desde, const Caja& caja, int nivel);

  void vaciar_indice();
  /// Each with the cells of the index that hold p and, when there is one, the small cell
  /// that lists the large circles there in place of their trees.
  void buscar_solido(const Vector& p, Hallazgo& h, Rejilla::Celda* const* celdas, int n,
                     const CeldasFinas::Celda* fina) const;
  void buscar_abierto(const Vector& p, Hallazgo& h, Rejilla::Celda* const* celdas, int n,
                      const CeldasFinas::Celda* fina) const;
  void probar(const Vector& p, std::uint32_t i, Hallazgo& h) const;
  void tomar(float razon, std::uint32_t i, Hallazgo& h) const;
  auto probar_elemento(const Vector& p, Hallazgo& h) const;

  Lista<Circulo> lista_;
  std::vector<Circulo> circulos_;    ///< the list's circles, in its order, for direct access
  Rejilla cerca_;                    ///< small solid discs, and small open regions within 1.2 radii
  ArbolCirculos abiertos_pequenos_;  ///< the small open regions again, for the points that
                                     ///< nothing within 1.2 radii governs
  ArbolCirculos abiertos_grandes_;   ///< open regions too large for the cells to list cheaply
  ArbolCirculos solidos_grandes_;    ///< solid discs too large for the cells to list cheaply
  std::vector<std::uint32_t> en_todas_;  ///< circles no cell can place: candidates everywhere
  std::size_t grandes_ = 0;              ///< circles in the trees of large ones
  CeldasFinas finas_;                    ///< where searches have been, and what governs there
  int credito_ = 0;                      ///< searches not yet spent on making cells
  int intentos_ = 0;                     ///< searches that went to the cells this round,
  int aciertos_ = 0;                     ///< and those that found their cell made
  int pausa_ = 0;                        ///< searches left that go straight to the trees
  int ultima_pausa_ = 0;                 ///< the length of the last pause, 0 after a good round
  std::vector<Entrada> reunidas_;        ///< scratch of the cells' making: what was gathered,
  std::vector<Entrada> filtradas_;       ///< and what is kept
  bool sin_indice_ = false;              ///< never an index: every search scans the list
  bool roto_ = false;           ///< the index ran out of memory; the full scan serves until vaciar
  std::uint64_t vaciados_ = 0;  ///< calls of vaciar
};
