// arbol - circles of one kind and one band of radii in trees of boxes over their centres
#include "indice/arbol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Entries in a leaf: a search tests them one by one, cheaper than two more boxes.
constexpr std::uint32_t kPorHoja = 8;
// The newest entries wait outside the trees until there are this many: each arrival then
// costs no rebuild, and a search tests at most a leaf's worth of them one by one.
constexpr std::size_t kSueltos = kPorHoja;
// The recent tree joins the main one once it holds more than the square root of the main
// one's size, and at least this many: each entry is then rebuilt into the main tree once per
// square root of arrivals, a few microseconds per crater at twenty thousand, and a search
// descends two trees, never more.
constexpr std::size_t kRecientesMinimo = 64;

// A node of m entries, m > kPorHoja, has children of floor(m / 2) and ceil(m / 2), so a node
// of depth d holds at most ceil(n / 2^d) entries, and one of depth 29 at most
// ceil(2^32 / 2^29) = 8 for any n below 2^32 (the list counts in 32 bits): a leaf. No node
// is deeper than 29.
constexpr int kProfundidadMaxima = 29;
// A search of solid discs pops a node and pushes its two children; the stack then holds at
// most one waiting sibling for each level down to the popped node's, and the two children:
// at most kProfundidadMaxima + 1 boxes. A search of open regions goes down one side and
// leaves at most the other waiting, one box per level: at most kProfundidadMaxima.
constexpr int kPila = 32;
static_assert(kPila >= kProfundidadMaxima + 1);

/// Stops the program when a search's stack would overflow: only a broken tree can do that.
void comprobar_pila(int n) {
  if (n + 2 > kPila) {
    std::fputs("indice: a tree deeper than its bound\n", stderr);
    std::abort();
  }
}

/// The least squared distance from p to a node's box.
template <typename Nodo>
double caja2(const Vector& p, const Nodo& n) {
  return distancia2(p, n.x0, n.y0, n.x1, n.y1);
}

}  // namespace

void Arbol::agregar(const Entrada& e) {
  sueltos_.reserve(kSueltos);
  sueltos_.push_back(e);
  if (sueltos_.size() < kSueltos) {
    return;
  }
  // The trees are built apart and swapped in whole, so that without memory nothing changes.
  const std::size_t limite = std::max(
      kRecientesMinimo,
      static_cast<std::size_t>(std::sqrt(static_cast<double>(principal_.entradas.size()))));
  const bool juntar = recientes_.entradas.size() + sueltos_.size() > limite;
  try {
    Estatico nuevo;
    if (juntar) {
      nuevo.entradas.reserve(principal_.entradas.size() + recientes_.entradas.size() +
                             sueltos_.size());
      nuevo.entradas = principal_.entradas;
    } else {
      nuevo.entradas.reserve(recientes_.entradas.size() + sueltos_.size());
    }
    nuevo.entradas.insert(nuevo.entradas.end(), recientes_.entradas.begin(),
                          recientes_.entradas.end());
    nuevo.entradas.insert(nuevo.entradas.end(), sueltos_.begin(), sueltos_.end());
    construir(nuevo);
    if (juntar) {
      principal_ = std::move(nuevo);
      recientes_ = Estatico();
    } else {
      recientes_ = std::move(nuevo);
    }
  } catch (...) {
    sueltos_.pop_back();
    throw;
  }
  sueltos_.clear();
}

void Arbol::agregar_varios(const Entrada* e, std::size_t n) {
  Estatico nuevo;
  nuevo.entradas.reserve(cantidad() + n);
  cada_entrada([&](const Entrada& vieja) { nuevo.entradas.push_back(vieja); });
  nuevo.entradas.insert(nuevo.entradas.end(), e, e + n);
  construir(nuevo);
  principal_ = std::move(nuevo);
  recientes_ = Estatico();
  sueltos_.clear();
}

std::size_t Arbol::cantidad() const {
  return principal_.entradas.size() + recientes_.entradas.size() + sueltos_.size();
}

std::size_t Arbol::bytes() const {
  std::size_t total = sueltos_.capacity() * sizeof(Entrada);
  for (const Estatico* a : {&principal_, &recientes_}) {
    total += a->entradas.capacity() * sizeof(Entrada) + a->nodos.capacity() * sizeof(Nodo);
  }
  return total;
}

void Arbol::construir(Estatico& a) {
  a.nodos.clear();
  // A full binary tree whose leaves hold more than kPorHoja / 2 entries each (every split
  // leaves each half above it) has fewer than 2 n / (kPorHoja / 2) nodes.
  a.nodos.reserve(2 * (a.entradas.size() / (kPorHoja / 2) + 1));
  a.nodos.emplace_back();
  construir_nodo(a, 0, 0, static_cast<std::uint32_t>(a.entradas.size()));
}

void Arbol::construir_nodo(Estatico& a, std::uint32_t yo, std::uint32_t desde,
                           std::uint32_t hasta) {
  Nodo n{HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF, 0.0f, 0, desde, hasta, 0};
  for (std::uint32_t i = desde; i < hasta; ++i) {
    const Entrada& e = a.entradas[i];
    n.x0 = std::min(n.x0, e.x);
    n.y0 = std::min(n.y0, e.y);
    n.x1 = std::max(n.x1, e.x);
    n.y1 = std::max(n.y1, e.y);
    n.radio = std::max(n.radio, e.radio);
    n.ultimo = std::max(n.ultimo, e.numero);
  }
  if (hasta - desde <= kPorHoja) {
    a.nodos[yo] = n;
    return;
  }
  // Halved at the median of the wider side of the box.
  const bool en_x = double(n.x1) - n.x0 >= double(n.y1) - n.y0;
  const std::uint32_t medio = desde + (hasta - desde) / 2;
  std::nth_element(
      a.entradas.begin() + desde, a.entradas.begin() + medio, a.entradas.begin() + hasta,
      [en_x](const Entrada& u, const Entrada& v) { return en_x ? u.x < v.x : u.y < v.y; });
  n.hijo = static_cast<std::uint32_t>(a.nodos.size());
  a.nodos[yo] = n;
  a.nodos.emplace_back();
  a.nodos.emplace_back();
  construir_nodo(a, n.hijo, desde, medio);
  construir_nodo(a, n.hijo + 1, medio, hasta);
}

void Arbol::buscar_solido(const Vector& p, std::int64_t& k) const {
  // The newest first: once a disc contains p, only newer ones are worth a test.
  for (auto e = sueltos_.rbegin(); e != sueltos_.rend(); ++e) {
    if (std::int64_t{e->numero} > k && contiene_solido(p, *e)) {
      k = e->numero;
      break;
    }
  }
  buscar_solido(recientes_, p, k);
  buscar_solido(principal_, p, k);
}

void Arbol::buscar_solido(const Estatico& a, const Vector& p, std::int64_t& k) {
  if (a.nodos.empty()) {
    return;
  }
  std::uint32_t pila[kPila];
  int n = 0;
  pila[n++] = 0;
  while (n > 0) {
    const Nodo& nodo = a.nodos[pila[--n]];
    if (std::int64_t{nodo.ultimo} <= k || mas_alla(caja2(p, nodo), nodo.radio, kLimiteSolido)) {
      continue;
    }
    if (nodo.hijo == 0) {
      for (std::uint32_t i = nodo.desde; i < nodo.hasta; ++i) {
        const Entrada& e = a.entradas[i];
        if (std::int64_t{e.numero} > k && contiene_solido(p, e)) {
          k = e.numero;
        }
      }
      continue;
    }
    // The newer side last on the stack, so searched first.
    comprobar_pila(n);
    const bool izquierda_nueva = a.nodos[nodo.hijo].ultimo > a.nodos[nodo.hijo + 1].ultimo;
    pila[n++] = izquierda_nueva ? nodo.hijo + 1 : nodo.hijo;
    pila[n++] = izquierda_nueva ? nodo.hijo : nodo.hijo + 1;
  }
}

void Arbol::buscar_abierto(const Vector& p, std::int64_t k, Mejor& m) const {
  buscar_abierto(principal_, p, k, m);
  buscar_abierto(recientes_, p, k, m);
  for (const Entrada& e : sueltos_) {
    probar_abierto(p, e, k, m);
  }
}

void Arbol::buscar_abierto(const Estatico& a, const Vector& p, std::int64_t k, Mejor& m) {
  if (a.nodos.empty()) {
    return;
  }
  // A box waits with its squared distance, computed once.
  struct Pendiente {
    std::uint32_t nodo;
    double d2;
  };
  Pendiente pila[kPila];
  int n = 0;
  Pendiente actual{0, caja2(p, a.nodos[0])};
  for (;;) {
    const Nodo& nodo = a.nodos[actual.nodo];
    // The best may have improved since the box was put on the stack.
    if (std::int64_t{nodo.ultimo} > k && !mas_alla(actual.d2, nodo.radio, m.razon)) {
      if (nodo.hijo != 0) {
        // Down the nearer side, its best pruning the other, which waits only when it may
        // still hold a better region.
        const Pendiente u{nodo.hijo, caja2(p, a.nodos[nodo.hijo])};
        const Pendiente v{nodo.hijo + 1, caja2(p, a.nodos[nodo.hijo + 1])};
        const bool u_antes = u.d2 < v.d2;
        const Pendiente cerca = u_antes ? u : v;
        const Pendiente lejos = u_antes ? v : u;
        if (!mas_alla(lejos.d2, a.nodos[lejos.nodo].radio, m.razon)) {
          comprobar_pila(n);
          pila[n++] = lejos;
        }
        actual = cerca;
        continue;
      }
      for (std::uint32_t i = nodo.desde; i < nodo.hasta; ++i) {
        probar_abierto(p, a.entradas[i], k, m);
      }
    }
    if (n == 0) {
      return;
    }
    actual = pila[--n];
  }
}

bool Arbol::validar() const {
  for (const Entrada& e : sueltos_) {
    if (!(std::isfinite(e.x) && std::isfinite(e.y) && e.radio > 0 && std::isfinite(e.radio))) {
      return false;
    }
  }
  return sueltos_.size() < kSueltos && validar(principal_) && validar(recientes_);
}

// Every node is reached once from the root, no deeper than the bound; its entries are the
// concatenation of its children's; its box, radius and newest number are exactly those of
// the entries below it; a leaf holds at most kPorHoja entries, each a finite centre with a
// finite radius above 0.
bool Arbol::validar(const Estatico& a) {
  if (a.entradas.empty() != a.nodos.empty()) {
    return false;
  }
  if (a.nodos.empty()) {
    return true;
  }
  struct Visita {
    std::uint32_t nodo;
    int profundidad;
  };
  std::vector<Visita> pendientes{{0, 0}};
  std::vector<bool> visto(a.nodos.size(), false);
  std::size_t vistos = 0;
  if (a.nodos[0].desde != 0 || a.nodos[0].hasta != a.entradas.size()) {
    return false;
  }
  while (!pendientes.empty()) {
    const Visita v = pendientes.back();
    pendientes.pop_back();
    if (v.nodo >= a.nodos.size() || visto[v.nodo] || v.profundidad > kProfundidadMaxima) {
      return false;
    }
    visto[v.nodo] = true;
    ++vistos;
    const Nodo& n = a.nodos[v.nodo];
    if (n.desde >= n.hasta || n.hasta > a.entradas.size()) {
      return false;
    }
    Nodo caja{HUGE_VALF, HUGE_VALF, -HUGE_VALF, -HUGE_VALF, 0.0f, 0, n.desde, n.hasta, n.hijo};
    for (std::uint32_t i = n.desde; i < n.hasta; ++i) {
      const Entrada& e = a.entradas[i];
      if (!(std::isfinite(e.x) && std::isfinite(e.y) && e.radio > 0 && std::isfinite(e.radio))) {
        return false;
      }
      caja.x0 = std::min(caja.x0, e.x);
      caja.y0 = std::min(caja.y0, e.y);
      caja.x1 = std::max(caja.x1, e.x);
      caja.y1 = std::max(caja.y1, e.y);
      caja.radio = std::max(caja.radio, e.radio);
      caja.ultimo = std::max(caja.ultimo, e.numero);
    }
    if (caja.x0 != n.x0 || caja.y0 != n.y0 || caja.x1 != n.x1 || caja.y1 != n.y1 ||
        caja.radio != n.radio || caja.ultimo != n.ultimo) {
      return false;
    }
    if (n.hijo == 0) {
      if (n.hasta - n.desde > kPorHoja) {
        return false;
      }
      continue;
    }
    if (n.hijo <= v.nodo || n.hijo + 1 >= a.nodos.size()) {
      return false;
    }
    const Nodo& izq = a.nodos[n.hijo];
    const Nodo& der = a.nodos[n.hijo + 1];
    if (izq.desde != n.desde || izq.hasta != der.desde || der.hasta != n.hasta) {
      return false;
    }
    pendientes.push_back({n.hijo, v.profundidad + 1});
    pendientes.push_back({n.hijo + 1, v.profundidad + 1});
  }
  return vistos == a.nodos.size();
}
