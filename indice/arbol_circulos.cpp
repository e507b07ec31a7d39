// arbol_circulos - trees of bounding boxes over the centres of large circles
#include "indice/arbol_circulos.h"

#include <algorithm>

namespace {

// Elements in a leaf: few enough to test one by one.
constexpr std::uint32_t kPorHoja = 8;
static_assert(kPorHoja >= 8, "a search's stack of boxes is sized for leaves of eight or more");

}  // namespace

void ArbolCirculos::agregar(const Circulo& c, std::uint32_t i) {
  sueltos_.push_back(Elemento{c.centro.x, c.centro.y, c.radio, i, c.solido});
  abarcar(caja_sueltos_, sueltos_.back());
  if (sueltos_.size() > nuevos_.sueltos) {
    plantar();
  }
}

void ArbolCirculos::plantar() {
  // A search descends every tree, so there are two: the large one, rebuilt seldom, and a
  // small one of the newest circles, rebuilt whenever some arrive. The small one joins the large
  // one once it holds the chosen share of the square root of its size: each circle then costs
  // a few square roots of the count in rebuilds, over the share.
  if (arboles_.empty()) {
    arboles_.resize(2);
  }
  Arbol& grande = arboles_[0];
  Arbol& nuevo = arboles_[1];
  const std::size_t limite = std::max(
      nuevos_.minimo, static_cast<std::size_t>(
                          std::sqrt(static_cast<double>(grande.elementos.size())) * nuevos_.parte));
  Arbol& destino = nuevo.elementos.size() + sueltos_.size() > limite ? grande : nuevo;
  if (&destino == &grande) {
    grande.elementos.insert(grande.elementos.end(), nuevo.elementos.begin(), nuevo.elementos.end());
    nuevo = Arbol();
  }
  destino.elementos.insert(destino.elementos.end(), sueltos_.begin(), sueltos_.end());
  sueltos_.clear();
  caja_sueltos_ = caja_vacia();
  construir(destino);
}

void ArbolCirculos::vaciar() {
  std::vector<Arbol>().swap(arboles_);
  std::vector<Elemento>().swap(sueltos_);
  caja_sueltos_ = caja_vacia();
}

std::size_t ArbolCirculos::bytes() const {
  std::size_t total = arboles_.capacity() * sizeof(Arbol) + sueltos_.capacity() * sizeof(Elemento);
  for (const Arbol& a : arboles_) {
    total += a.elementos.capacity() * sizeof(Elemento) + a.nodos.capacity() * sizeof(Nodo);
  }
  return total;
}

ArbolCirculos::Nodo ArbolCirculos::caja_vacia() {
  Nodo n{};
  n.x0 = n.y0 = HUGE_VALF;
  n.x1 = n.y1 = -HUGE_VALF;
  n.ultimo_abierto = n.ultimo_solido = -1;
  return n;
}

void ArbolCirculos::abarcar(Nodo& n, const Elemento& el) {
  n.x0 = std::min(n.x0, el.x);
  n.y0 = std::min(n.y0, el.y);
  n.x1 = std::max(n.x1, el.x);
  n.y1 = std::max(n.y1, el.y);
  if (el.solido) {
    n.radio_solido = std::max(n.radio_solido, el.radio);
    n.ultimo_solido = std::max(n.ultimo_solido, static_cast<std::int32_t>(el.indice));
  } else {
    n.radio_abierto = std::max(n.radio_abierto, el.radio);
    n.ultimo_abierto = std::max(n.ultimo_abierto, static_cast<std::int32_t>(el.indice));
  }
}

void ArbolCirculos::construir(Arbol& a) {
  a.nodos.clear();
  // A full binary tree over n elements in leaves of up to kPorHoja has fewer than
  // 2 n / (kPorHoja / 2) nodes.
  a.nodos.reserve(2 * (a.elementos.size() / (kPorHoja / 2) + 1));
  a.nodos.emplace_back();
  construir_nodo(a, 0, 0, static_cast<std::uint32_t>(a.elementos.size()));
}

// Fills node yo, already in place, over the elements [desde, hasta), and its subtree.
void ArbolCirculos::construir_nodo(Arbol& a, std::uint32_t yo, std::uint32_t desde,
                                   std::uint32_t hasta) {
  Nodo n = caja_vacia();
  n.desde = desde;
  n.hasta = hasta;
  for (std::uint32_t e = desde; e < hasta; ++e) {
    abarcar(n, a.elementos[e]);
  }
  if (hasta - desde <= kPorHoja) {
    a.nodos[yo] = n;
    return;
  }
  // Split at the median of the wider side of the box.
  const bool en_x = double(n.x1) - n.x0 >= double(n.y1) - n.y0;
  const std::uint32_t medio = desde + (hasta - desde) / 2;
  std::nth_element(
      a.elementos.begin() + desde, a.elementos.begin() + medio, a.elementos.begin() + hasta,
      [en_x](const Elemento& u, const Elemento& v) { return en_x ? u.x < v.x : u.y < v.y; });
  n.hijo = static_cast<std::uint32_t>(a.nodos.size());
  a.nodos[yo] = n;
  a.nodos.emplace_back();
  a.nodos.emplace_back();
  construir_nodo(a, n.hijo, desde, medio);
  construir_nodo(a, n.hijo + 1, medio, hasta);
}
