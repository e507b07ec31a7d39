// arbol_circulos - trees of bounding boxes over the centres of large circles
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "indice/cotas.h"
#include "model/circulo.h"
#include "model/vector.h"

/// Large circles, each stored once whatever its radius: two trees of boxes over their
/// centres, each built at once, so that a search visits only the boxes near the point. A box
/// knows the largest radius under it, which bounds the ratio of every circle inside.
class ArbolCirculos {
 public:
  /// When the tree of the newest circles joins the large one: once it holds `parte` of the
  /// square root of the large one's size, and at least `minimo`. Up to `sueltos` of the
  /// newest wait outside both trees, tested one by one, and join the tree with the next.
  struct Nuevos {
    std::size_t minimo;
    double parte;
    std::size_t sueltos;
  };
  /// Where circles come seldom (drawn with the mouse), a small second tree keeps the
  /// searches quick; where one may come at every pass (craters), a larger one, rebuilt once
  /// in seventeen circles, keeps each insertion within the pass's budget.
  static constexpr Nuevos kPocosNuevos{16, 0.125, 0};
  static constexpr Nuevos kMuchosNuevos{256, 1.0, 16};

  explicit ArbolCirculos(Nuevos nuevos) : nuevos_(nuevos) {}

  /// Stores circle number i, a situable one. Throws std::bad_alloc, the trees then being
  /// of no further use until vaciar.
  void agregar(const Circulo& c, std::uint32_t i);
  /// Forgets every circle and gives back the memory.
  void vaciar();
  bool vacio() const { return arboles_.empty() && sueltos_.empty(); }

  /// A circle as the trees keep it: the callers read it from here, not from their own list.
  struct Elemento {
    float x, y, radio;
    std::uint32_t indice;
    bool solido;
  };

  /// Calls probar(e) for every solid disc e numbered above k that may contain a point of q,
  /// newest first within each box; probar may raise k (when the disc contains the point).
  template <typename F>
  void visitar_solidos(const Caja& q, const std::int64_t& k, const F& probar) const;
  /// Calls probar(e) for every open region e numbered above k whose ratio at some point of q
  /// may be at most mejor; probar may lower mejor (when the region beats it).
  template <typename F>
  void visitar_abiertos(const Caja& q, std::int64_t k, const float& mejor, const F& probar) const;

  /// The same searches at one point; a point that is not finite finds nothing.
  template <typename F>
  void visitar_solidos(const Vector& p, const std::int64_t& k, const F& probar) const {
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
      visitar_solidos(Caja::punto(p), k, probar);
    }
  }
  template <typename F>
  void visitar_abiertos(const Vector& p, std::int64_t k, const float& mejor,
                        const F& probar) const {
    if (std::isfinite(p.x) && std::isfinite(p.y)) {
      visitar_abiertos(Caja::punto(p), k, mejor, probar);
    }
  }

  /// Bytes held by the trees.
  std::size_t bytes() const;

 private:
  struct Nodo {
    float x0, y0, x1, y1;         ///< box of the centres below
    float radio_abierto;          ///< largest radius of an open region below, or 0
    float radio_solido;           ///< largest radius of a solid disc below, or 0
    std::int32_t ultimo_abierto;  ///< newest open region below, or -1 (a list holds fewer
    std::int32_t ultimo_solido;   ///< newest solid disc below, or -1   than 2^31 circles)
    std::uint32_t desde, hasta;   ///< its elements, in the tree's order
    std::uint32_t hijo;           ///< first of two children, or 0 for a leaf
  };
  struct Arbol {
    std::vector<Elemento> elementos;
    std::vector<Nodo> nodos;  ///< the root first
  };

  /// The boxes a search keeps waiting: one sibling for each level above the box it opens,
  /// and its two halves. Each split halves its elements and a leaf holds up to eight, so a
  /// tree of fewer than 2^32 circles is at most 29 levels deep.
  static constexpr int kPila = 32;

  /// A box around no element, which every element widens.
  static Nodo caja_vacia();
  /// Widens the box and the bounds of n to hold el.
  static void abarcar(Nodo& n, const Elemento& el);
  /// Puts the circles waiting outside the trees into them.
  void plantar();
  static void construir(Arbol& a);
  static void construir_nodo(Arbol& a, std::uint32_t yo, std::uint32_t desde, std::uint32_t hasta);
  /// The square of the least distance from a point of q to the box of n.
  static double distancia2(const Caja& q, const Nodo& n) {
    return ::distancia2(q, n.x0, n.y0, n.x1, n.y1);
  }

  Nuevos nuevos_;
  std::vector<Arbol> arboles_;        ///< none, or the large tree and the one of the newest circles
  std::vector<Elemento> sueltos_;     ///< the newest circles, in no tree yet, oldest first
  Nodo caja_sueltos_ = caja_vacia();  ///< their box and bounds, as a node of a tree knows them
};

template <typename F>
void ArbolCirculos::visitar_solidos(const Caja& en, const std::int64_t& k, const F& probar) const {
  // A copy of its own, which probar cannot reach, stays in registers.
  const Caja q = en;
  for (auto e = sueltos_.rbegin(); e != sueltos_.rend(); ++e) {
    if (e->solido && std::int64_t{e->indice} > k) {
      probar(*e);
    }
  }
  std::uint32_t pila[kPila];
  for (auto a = arboles_.rbegin(); a != arboles_.rend(); ++a) {
    if (a->nodos.empty()) {
      continue;
    }
    int n = 0;
    pila[n++] = 0;
    while (n > 0) {
      const Nodo& nodo = a->nodos[pila[--n]];
      // A solid disc contains p only within its radius of its centre.
      if (nodo.ultimo_solido <= k || mas_alla(distancia2(q, nodo), nodo.radio_solido, 1.0)) {
        continue;
      }
      if (nodo.hijo == 0) {
        for (std::uint32_t e = nodo.hasta; e > nodo.desde; --e) {
          const Elemento& el = a->elementos[e - 1];
          if (el.solido && std::int64_t{el.indice} > k) {
            probar(el);
          }
        }
        continue;
      }
      // The newer side last on the stack, so visited first.
      const Nodo& izq = a->nodos[nodo.hijo];
      const Nodo& der = a->nodos[nodo.hijo + 1];
      if (izq.ultimo_solido > der.ultimo_solido) {
        pila[n++] = nodo.hijo + 1;
        pila[n++] = nodo.hijo;
      } else {
        pila[n++] = nodo.hijo;
        pila[n++] = nodo.hijo + 1;
      }
    }
  }
}

template <typename F>
void ArbolCirculos::visitar_abiertos(const Caja& en, std::int64_t k, const float& mejor,
                                     const F& probar) const {
  // A copy of its own, which probar cannot reach, stays in registers.
  const Caja q = en;
  // Each box waits on the stack with its square distance, computed once.
  struct Pendiente {
    std::uint32_t nodo;
    double d2;
  };
  Pendiente pila[kPila];
  for (const Arbol& a : arboles_) {
    if (a.nodos.empty()) {
      continue;
    }
    int n = 0;
    pila[n++] = Pendiente{0, distancia2(q, a.nodos[0])};
    while (n > 0) {
      const Pendiente pendiente = pila[--n];
      const Nodo& nodo = a.nodos[pendiente.nodo];
      // The best may have improved since the box was put on the stack.
      if (nodo.ultimo_abierto <= k || mas_alla(pendiente.d2, nodo.radio_abierto, mejor)) {
        continue;
      }
      if (nodo.hijo == 0) {
        for (std::uint32_t e = nodo.desde; e < nodo.hasta; ++e) {
          const Elemento& el = a.elementos[e];
          if (!el.solido && std::int64_t{el.indice} > k) {
            probar(el);
          }
        }
        continue;
      }
      // The nearer side, in units of its largest radius, last on the stack, so visited
      // first: its best prunes the other.
      const Pendiente u{nodo.hijo, distancia2(q, a.nodos[nodo.hijo])};
      const Pendiente v{nodo.hijo + 1, distancia2(q, a.nodos[nodo.hijo + 1])};
      const double ru = a.nodos[u.nodo].radio_abierto;
      const double rv = a.nodos[v.nodo].radio_abierto;
      if (u.d2 * (rv * rv) < v.d2 * (ru * ru)) {
        pila[n++] = v;
        pila[n++] = u;
      } else {
        pila[n++] = u;
        pila[n++] = v;
      }
    }
  }
  // The newest last, once the trees have lowered the best: their box may rule them all out.
  const Nodo& caja = caja_sueltos_;
  if (caja.ultimo_abierto > k && !mas_alla(distancia2(q, caja), caja.radio_abierto, mejor)) {
    for (const Elemento& e : sueltos_) {
      if (!e.solido && std::int64_t{e.indice} > k) {
        probar(e);
      }
    }
  }
}
