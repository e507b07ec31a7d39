// indice - which circle governs a point, found without scanning every circle
#include "indice/indice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <vector>

#include "indice/arbol.h"
#include "indice/razon.h"
#include "indice/rejilla.h"

namespace {

// A tree bounds each ratio below a node by the largest radius there: within a band the radii
// differ by less than 2^kOctavasPorBanda, so a search reaches at most that much farther than
// it needs. The trees hold the circles above the cells' radius of 64: three octaves a band,
// [64, 512) and [512, 4096), give the window's circles two trees, and the regions a user
// drags out, 800 to 1,600, one, whose single descent costs less than a tighter bound saves.
constexpr int kOctavasPorBanda = 3;

/// Where a circle goes: nowhere, into the list of those that may govern everywhere, into
/// the cells of its kind (small circles near enough the origin), or into the tree of its
/// kind and band.
enum class Destino { ninguno, en_todas, rejilla, arbol };

// The ratio of a circle at p is the float distance over the radius. A NaN radius, a radius of
// +0, or a centre that is not finite with a radius above 0 make it infinite or NaN at every
// point: such a circle never governs. A radius whose sign bit is set (negative or -0) makes
// it at most 0, and an infinite one makes it 0, wherever the distance is finite: no box
// bounds where those govern. Every other circle has a finite centre and a finite radius
// above 0: the cells take the small ones, and a tree bounds the others.
Destino destino(const Circulo& c) {
  const float r = c.radio;
  if (std::isnan(r)) {
    return Destino::ninguno;
  }
  if (std::signbit(r) || std::isinf(r)) {
    return Destino::en_todas;
  }
  const bool centro_finito = std::isfinite(c.centro.x) && std::isfinite(c.centro.y);
  if (r == 0 || !centro_finito) {
    return Destino::ninguno;
  }
  return Rejilla::admite(c.centro.x, c.centro.y, r) ? Destino::rejilla : Destino::arbol;
}

/// The band of a finite radius above 0: floor(log2(r) / kOctavasPorBanda).
int banda(float radio) {
  const int octava = std::ilogb(radio);
  return octava >= 0 ? octava / kOctavasPorBanda
                     : -((-octava + kOctavasPorBanda - 1) / kOctavasPorBanda);
}

float razon(const Vector& p, const Circulo& c) {
  return razon(p, c.centro.x, c.centro.y, c.radio);
}

}  // namespace

void Recorrido::ver(const Circulo& cir) {
  const float r = razon(p_, cir);
  if (cir.solido) {
    // A containing solid disc overrides everything before it, whatever the best so far.
    if (contiene(r)) {
      gobernante_ = cir;
      numero_ = vistos_;
      mejor_ = kMejorSolido;
    }
  } else if (r < mejor_) {
    gobernante_ = cir;
    numero_ = vistos_;
    mejor_ = r;
  }
  ++vistos_;
}

struct Indice::Datos {
  /// One tree: the circles of one kind whose radii fall in one band.
  struct Instancia {
    bool solido;
    int banda;
    Arbol arbol;
  };

  /// The tree of the kind and band, made when it is new. Throws std::bad_alloc.
  Instancia& instancia(bool solido, int b);
  /// Puts circle n where its kind and radius send it. Throws std::bad_alloc, nothing then
  /// changed.
  void indexar(std::uint32_t n);
  /// Puts the circles from number desde on where they go, each tree they join built once.
  /// Throws std::bad_alloc, the trees then half made: the caller drops them.
  void indexar_desde(std::size_t desde);
  std::uint32_t buscar(const Vector& p, std::uint32_t& pista) const;
  std::uint32_t recorrer(const Vector& p) const;
  bool validar() const;

  std::vector<Circulo> circulos_;        ///< every circle, in its order
  Rejilla rejillas_[2];                  ///< the small circles: open regions, solid discs
  std::vector<Instancia> instancias_;    ///< the trees, by kind (open first) and band
  std::vector<std::uint32_t> en_todas_;  ///< circles no box bounds, oldest first
  bool recorrido_ = false;               ///< every search scans the circles
};

Indice::Datos::Instancia& Indice::Datos::instancia(bool solido, int b) {
  const auto antes = [](const Instancia& i, std::pair<bool, int> clave) {
    return std::pair{i.solido, i.banda} < clave;
  };
  auto it = std::lower_bound(instancias_.begin(), instancias_.end(), std::pair{solido, b}, antes);
  if (it == instancias_.end() || it->solido != solido || it->banda != b) {
    it = instancias_.insert(it, Instancia{solido, b, Arbol()});
  }
  return *it;
}

void Indice::Datos::indexar(std::uint32_t n) {
  const Circulo& c = circulos_[n];
  switch (destino(c)) {
    case Destino::ninguno:
      return;
    case Destino::en_todas:
      en_todas_.push_back(n);
      return;
    case Destino::rejilla:
      rejillas_[c.solido].agregar(c.centro.x, c.centro.y, c.radio, n);
      return;
    case Destino::arbol: {
      Instancia& i = instancia(c.solido, banda(c.radio));
      try {
        i.arbol.agregar(Entrada{c.centro.x, c.centro.y, c.radio, n});
      } catch (...) {
        // A tree made for this circle alone goes again: no tree is ever empty.
        if (i.arbol.cantidad() == 0) {
          instancias_.erase(instancias_.begin() + (&i - instancias_.data()));
        }
        throw;
      }
      return;
    }
  }
}

void Indice::Datos::indexar_desde(std::size_t desde) {
  // Each tree's arrivals gathered first, so that each tree is built once.
  std::map<std::pair<bool, int>, std::vector<Entrada>> llegadas;
  for (std::size_t k = desde; k < circulos_.size(); ++k) {
    const Circulo& c = circulos_[k];
    const auto n = static_cast<std::uint32_t>(k);
    switch (destino(c)) {
      case Destino::ninguno:
        break;
      case Destino::en_todas:
        en_todas_.push_back(n);
        break;
      case Destino::rejilla:
        rejillas_[c.solido].agregar(c.centro.x, c.centro.y, c.radio, n);
        break;
      case Destino::arbol:
        llegadas[{c.solido, banda(c.radio)}].push_back(Entrada{c.centro.x, c.centro.y, c.radio, n});
        break;
    }
  }
  for (const auto& [clave, entradas] : llegadas) {
    instancia(clave.first, clave.second).arbol.agregar_varios(entradas.data(), entradas.size());
  }
}

// The newest solid disc k that contains p, then the open region after it of the least ratio
// below 1.2 (below 10 without k), the older on a tie: what the scan keeps last.
std::uint32_t Indice::Datos::buscar(const Vector& p, std::uint32_t& pista) const {
  // A point that is not finite has an infinite or NaN ratio to every circle a tree holds.
  const bool finito = std::isfinite(p.x) && std::isfinite(p.y);
  std::int64_t k = -1;
  for (auto i = en_todas_.rbegin(); i != en_todas_.rend(); ++i) {
    const Circulo& c = circulos_[*i];
    if (c.solido && contiene(razon(p, c))) {
      k = *i;
      break;
    }
  }
  if (finito) {
    rejillas_[1].buscar_solido(p, k);
    for (const Instancia& i : instancias_) {
      if (i.solido) {
        i.arbol.buscar_solido(p, k);
      }
    }
  }
  Mejor m{k >= 0 ? kMejorSolido : kMejorInicial};
  // The hinted region first: the order of the offers does not change the answer (the least
  // ratio, the older on a tie), and a low bound from the start prunes most of the trees.
  if (pista < circulos_.size() && std::int64_t{pista} > k && !circulos_[pista].solido) {
    m.tomar(razon(p, circulos_[pista]), pista);
  }
  for (const std::uint32_t i : en_todas_) {
    if (std::int64_t{i} > k && !circulos_[i].solido) {
      m.tomar(razon(p, circulos_[i]), i);
    }
  }
  if (finito) {
    for (const Instancia& i : instancias_) {
      if (!i.solido) {
        i.arbol.buscar_abierto(p, k, m);
      }
    }
    rejillas_[0].buscar_abierto(p, k, m);
  }
  pista = m.numero >= 0 ? static_cast<std::uint32_t>(m.numero) : kNinguno;
  if (m.numero >= 0) {
    return static_cast<std::uint32_t>(m.numero);
  }
  return k >= 0 ? static_cast<std::uint32_t>(k) : kNinguno;
}

std::uint32_t Indice::Datos::recorrer(const Vector& p) const {
  Recorrido r(p);
  for (const Circulo& c : circulos_) {
    r.ver(c);
  }
  return r.numero();
}

// Each circle is where destino sends it, once: in the tree of its kind and band with its
// own centre and radius, in en_todas_ in order, or nowhere; the trees are in order of kind
// and band, none empty, each valid.
bool Indice::Datos::validar() const {
  std::vector<char> visto(circulos_.size(), 0);
  for (std::size_t k = 0; k < instancias_.size(); ++k) {
    const Instancia& i = instancias_[k];
    if (k > 0 && !(std::pair{instancias_[k - 1].solido, instancias_[k - 1].banda} <
                   std::pair{i.solido, i.banda})) {
      return false;
    }
    if (i.arbol.cantidad() == 0 || !i.arbol.validar()) {
      return false;
    }
    bool bien = true;
    i.arbol.cada_entrada([&](const Entrada& e) {
      if (e.numero >= circulos_.size() || visto[e.numero]) {
        bien = false;
        return;
      }
      visto[e.numero] = 1;
      const Circulo& c = circulos_[e.numero];
      bien = bien && destino(c) == Destino::arbol && c.solido == i.solido &&
             banda(c.radio) == i.banda && c.centro.x == e.x && c.centro.y == e.y &&
             c.radio == e.radio;
    });
    if (!bien) {
      return false;
    }
  }
  for (const bool solido : {false, true}) {
    const Rejilla& r = rejillas_[solido];
    if (!r.validar()) {
      return false;
    }
    for (const Rejilla::Entrada& e : r.entradas()) {
      if (e.numero >= circulos_.size() || visto[e.numero]) {
        return false;
      }
      visto[e.numero] = 1;
      const Circulo& c = circulos_[e.numero];
      if (destino(c) != Destino::rejilla || c.solido != solido || c.centro.x != e.x ||
          c.centro.y != e.y || c.radio != e.radio) {
        return false;
      }
    }
  }
  for (std::size_t k = 0; k < en_todas_.size(); ++k) {
    const std::uint32_t n = en_todas_[k];
    if (n >= circulos_.size() || (k > 0 && en_todas_[k - 1] >= n) ||
        destino(circulos_[n]) != Destino::en_todas) {
      return false;
    }
    visto[n] = 1;
  }
  for (std::size_t n = 0; n < circulos_.size(); ++n) {
    const bool indexado = !recorrido_ && destino(circulos_[n]) != Destino::ninguno;
    if (bool(visto[n]) != indexado) {
      return false;
    }
  }
  return true;
}

Indice::Indice(Modo modo) : d_(std::make_unique<Datos>()) {
  d_->recorrido_ = modo == Modo::recorrido;
}

Indice::~Indice() = default;

void Indice::elegir(Modo modo) {
  for (Rejilla& r : d_->rejillas_) {
    r = Rejilla();
  }
  d_->instancias_.clear();
  d_->en_todas_.clear();
  d_->recorrido_ = modo == Modo::recorrido;
  if (d_->recorrido_) {
    return;
  }
  try {
    d_->indexar_desde(0);
  } catch (const std::bad_alloc&) {
    // Without memory for the trees, the scan serves: it is always right.
    for (Rejilla& r : d_->rejillas_) {
      r = Rejilla();
    }
    d_->instancias_.clear();
    d_->en_todas_.clear();
    d_->recorrido_ = true;
  }
}

bool Indice::agregar(const Circulo& c) {
  try {
    d_->circulos_.push_back(c);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (d_->recorrido_) {
    return true;
  }
  try {
    d_->indexar(static_cast<std::uint32_t>(d_->circulos_.size() - 1));
  } catch (const std::bad_alloc&) {
    d_->circulos_.pop_back();
    return false;
  }
  return true;
}

bool Indice::agregar_varios(const Circulo* c, std::size_t n) {
  if (n == 0) {
    return true;
  }
  try {
    // Built apart and swapped in whole, so that without memory nothing changes.
    Datos nuevo = *d_;
    const std::size_t antes = nuevo.circulos_.size();
    nuevo.circulos_.insert(nuevo.circulos_.end(), c, c + n);
    if (!nuevo.recorrido_) {
      nuevo.indexar_desde(antes);
    }
    *d_ = std::move(nuevo);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void Indice::vaciar() {
  for (Rejilla& r : d_->rejillas_) {
    r = Rejilla();
  }
  std::vector<Circulo>().swap(d_->circulos_);
  std::vector<Datos::Instancia>().swap(d_->instancias_);
  std::vector<std::uint32_t>().swap(d_->en_todas_);
}

std::uint32_t Indice::cantidad() const {
  return static_cast<std::uint32_t>(d_->circulos_.size());
}

const Circulo& Indice::circulo(std::uint32_t n) const {
  return d_->circulos_[n];
}

std::uint32_t Indice::buscar(const Vector& p, std::uint32_t& pista) {
  if (d_->recorrido_) {
    const std::uint32_t n = d_->recorrer(p);
    pista = n != kNinguno && !d_->circulos_[n].solido ? n : kNinguno;
    return n;
  }
  return d_->buscar(p, pista);
}

std::size_t Indice::bytes() const {
  std::size_t total = d_->circulos_.capacity() * sizeof(Circulo) +
                      d_->instancias_.capacity() * sizeof(Datos::Instancia) +
                      d_->en_todas_.capacity() * sizeof(std::uint32_t);
  for (const Datos::Instancia& i : d_->instancias_) {
    total += i.arbol.bytes();
  }
  for (const Rejilla& r : d_->rejillas_) {
    total += r.bytes();
  }
  return total;
}

bool Indice::validar() const {
  return d_->validar();
}
