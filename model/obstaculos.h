// obstaculos - the obstacle circles in the order they were added, and the search among them
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/circulo.h"
#include "base/vector.h"
#include "indice/indice.h"
#include "model/lista.h"

/// The circle of the list that governs a point, by a scan of the whole list through
/// Recorrido, oldest circle first; Circulo() when nothing qualifies. The cursor ends past
/// the end.
Circulo buscar_recorriendo(Lista<Circulo>& lista, const Vector& p);

/// The obstacle list l1 and the index over it that finds the circle governing a point without
/// scanning the list. Circles come and go only through agregar and vaciar, which keep the
/// two in step; every walk goes through the list's own cursor.
class Obstaculos {
 public:
  /// Without the index's structure every search scans the circles: the reference it matches.
  explicit Obstaculos(Indice::Modo modo = Indice::Modo::indexado);
  Obstaculos(const Obstaculos&) = delete;
  Obstaculos& operator=(const Obstaculos&) = delete;

  /// Chooses how the search runs from now on; the circles already held are indexed again.
  void elegir_indice(Indice::Modo modo) { indice_.elegir(modo); }

  /// Appends a copy of c at the back; false, nothing changed, when it cannot be stored.
  bool agregar(const Circulo& c);
  /// Appends copies of n circles, as n calls of agregar do, the index built once for them;
  /// false, nothing changed, when they cannot be stored.
  bool agregar_varios(const Circulo* circulos, std::size_t n);
  /// Removes every circle.
  void vaciar();

  /// The circle that governs a point at p, the same one that buscar_recorriendo finds, or
  /// Circulo() when none does. The cursor ends past the end, as after the scan.
  Circulo buscar(const Vector& p);

  /// No circle: a hint that gives the search nothing.
  static constexpr std::uint32_t kSinPista = Indice::kNinguno;

  /// The same search, begun from circle number `pista`, which may govern p: the one found for
  /// the same body the last time, for a body moves little between two searches. Any number
  /// gives the same answer; a good one saves the search most of its tests. On return, pista
  /// is the number of the open region found, or kSinPista.
  Circulo buscar(const Vector& p, std::uint32_t& pista);

  /// The walk over the circles, oldest first, through the list's cursor.
  void ir_primero() { lista_.ir_primero(); }
  void ir_ultimo() { lista_.ir_ultimo(); }
  bool avanzar() { return lista_.avanzar(); }
  bool retroceder() { return lista_.retroceder(); }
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
  /// The index, to read only: its checks and its size.
  const Indice& indice() const { return indice_; }

  /// Bytes the index holds beside the list, for the benchmarks.
  std::size_t bytes_indice() const { return indice_.bytes(); }

 private:
  Lista<Circulo> lista_;
  Indice indice_;
  std::uint64_t vaciados_ = 0;  ///< calls of vaciar
};
