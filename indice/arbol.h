// arbol - circles of one kind and one band of radii in trees of boxes over their centres
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vector.h"
#include "indice/razon.h"

/// A circle as the index keeps it: centre, radius and its number in the list. The kind is
/// that of the tree that holds it.
struct Entrada {
  float x, y, radio;
  std::uint32_t numero;
};

/// Circles of one kind, each with a finite centre and a finite radius above 0. They wait in
/// a short list until there are kSueltos of them, then join the tree of the recent ones,
/// which joins the main tree once it outgrows the square root of it. Both trees are built at
/// once by halving at the median of the wider side, so that their depth is known; a node
/// knows the box of the centres below it, the largest radius and the newest number there,
/// which bound every ratio and number below it.
class Arbol {
 public:
  /// Stores e. Throws std::bad_alloc, the tree then as it was.
  void agregar(const Entrada& e);
  /// Stores n entries at once, with every one held before, in a single main tree: one build
  /// instead of one every square root of arrivals. Throws std::bad_alloc, the tree then as
  /// it was.
  void agregar_varios(const Entrada* e, std::size_t n);
  std::size_t cantidad() const;
  std::size_t bytes() const;

  /// Solid discs: raises k to the number of the newest disc numbered above k that contains
  /// p. p is finite.
  void buscar_solido(const Vector& p, std::int64_t& k) const;
  /// Open regions: offers m every region numbered above k whose ratio at p may beat or tie
  /// m's. p is finite.
  void buscar_abierto(const Vector& p, std::int64_t k, Mejor& m) const;

  /// Every entry in the order the trees keep them, for the index's checks.
  template <typename F>
  void cada_entrada(const F& f) const {
    for (const Estatico* a : {&principal_, &recientes_}) {
      for (const Entrada& e : a->entradas) {
        f(e);
      }
    }
    for (const Entrada& e : sueltos_) {
      f(e);
    }
  }
  /// The invariants of both trees and of the waiting list; false when one fails.
  bool validar() const;

 private:
  struct Nodo {
    float x0, y0, x1, y1;  ///< the box of the centres below
    float radio;           ///< the largest radius below
    std::uint32_t ultimo;  ///< the newest number below
    std::uint32_t desde;   ///< its entries, [desde, hasta) of the tree's
    std::uint32_t hasta;
    std::uint32_t hijo;  ///< the first of its two children, or 0 for a leaf
  };
  /// A tree built at once; nodos[0] is the root, a child always after its parent.
  struct Estatico {
    std::vector<Entrada> entradas;
    std::vector<Nodo> nodos;
  };

  static void construir(Estatico& a);
  static void construir_nodo(Estatico& a, std::uint32_t yo, std::uint32_t desde,
                             std::uint32_t hasta);
  static bool validar(const Estatico& a);
  static void buscar_solido(const Estatico& a, const Vector& p, std::int64_t& k);
  static void buscar_abierto(const Estatico& a, const Vector& p, std::int64_t k, Mejor& m);

  Estatico principal_;
  Estatico recientes_;
  std::vector<Entrada> sueltos_;  ///< the newest, in no tree yet, oldest first
};
