// indice - which circle governs a point, found without scanning every circle
#include "indice/indice.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "indice/arbol_circulos.h"
#include "indice/celdas_finas.h"
#include "indice/cotas.h"
#include "indice/rejilla.h"

namespace {

// Starting best ratio of the search: open regions ten radii away or more never govern.
constexpr float kMejorInicial = 10.0f;
// Best ratio once a solid disc contains the point: only a nearby later circle takes over.
constexpr float kMejorSolido = 1.2f;
// A solid disc governs a point inside it, rim included.
constexpr double kLimiteSolido = 1.0;
// From this radius on a circle goes into the trees: large circles overlap by the thousand
// where they are many, and a cell would list them all with the same bound.
constexpr float kRadioGrande = 100.0f;

/// The distance from p to the circle's centre over its radius: the freshly computed length
/// of the offset, in double, stored as float. Radius 0 gives infinity or NaN, and both fail
/// every test of the search.
float razon(const Vector& p, float x, float y, float radio) {
  const float d = longitud(p.x - x, p.y - y);
  return static_cast<float>(double(d) / double(radio));
}

float razon(const Vector& p, const Circulo& cir) {
  return razon(p, cir.centro.x, cir.centro.y, cir.radio);
}

float razon(const Vector& p, const Rejilla::Candidato& c) {
  return razon(p, c.x, c.y, c.radio);
}

/// A solid disc contains the point, rim included.
bool contiene(float razon) {
  return double(razon) <= kLimiteSolido;
}

/// A circle whose ratio is infinity or NaN at every point (a NaN radius, a radius of +0, an
/// unbounded centre with a radius that is not negative) fails every test of the search.
bool nunca_gobierna(const Circulo& c) {
  const float r = c.radio;
  const bool centro_finito = std::isfinite(c.centro.x) && std::isfinite(c.centro.y);
  return std::isnan(r) || (!std::signbit(r) && (r == 0 || !centro_finito));
}

/// False only when the ratio at p of c is surely above r, however the ratio is rounded: a
/// square distance in double, far cheaper than the ratio itself, with room for its rounding
/// and for a length that underflows to 0 (a tie at ratio 0, which the older circle wins).
bool puede_bajar_de(const Vector& p, float x, float y, float radio, float r) {
  const double dx = double(p.x) - double(x);
  const double dy = double(p.y) - double(y);
  return !mas_alla(dx * dx + dy * dy, radio, r);
}

/// A bound above the ratio at every point of the box of the situable circle (x, y, radio),
/// however the ratio is rounded.
float razon_maxima(const Caja& caja, float x, float y, float radio) {
  const double u = std::sqrt(distancia2_lejana(caja, x, y)) * (1 + 1e-5) / double(radio);
  const float f = static_cast<float>(u);
  return double(f) < u ? std::nextafter(f, HUGE_VALF) : f;
}

/// The square of the least distance from the entry's centre to the box.
double distancia2(const Caja& caja, const CeldasFinas::Entrada& e) {
  return distancia2(caja, e.x, e.y, e.x, e.y);
}

// A cell lists at most this many circles before it is divided; at the smallest side, beyond
// the larger count, the index serves its searches.
constexpr std::size_t kEntradasPorCelda = 6;
constexpr std::size_t kEntradasCeldaMinima = 24;
// A tree of fewer large circles is a short descent, quicker than finding a cell.
constexpr std::size_t kGrandesParaCeldas = 256;
// Making a cell costs credit that every search earns, up to a most: among many fast bodies,
// whose cells are seldom searched twice, the trees serve most searches, and the making stays
// a small share of the time; a few slow bodies soon have all the cells they go through.
constexpr int kCreditoMaximo = 1024;
constexpr int kCosteCelda = 128;
constexpr int kCosteCuarto = 16;
/// What a cell of the level does with so many entries: searched, divided, or, too many even
/// at the smallest side, handed to the trees.
CeldasFinas::Estado estado_de_celda(std::size_t entradas, int nivel) {
  if (entradas <= kEntradasPorCelda ||
      (nivel + 1 == CeldasFinas::kNiveles && entradas <= kEntradasCeldaMinima)) {
    return CeldasFinas::Estado::lista;
  }
  return nivel + 1 < CeldasFinas::kNiveles ? CeldasFinas::Estado::dividida
                                           : CeldasFinas::Estado::llena;
}

// Whether the cells pay: of each so many searches that go to them, at least half must find
// their cell made; otherwise the trees alone serve the next so many, twice as many after
// each round that failed again, up to the most.
constexpr int kIntentosPorRonda = 1024;
constexpr int kPausaSinCeldas = 16384;
constexpr int kPausaMaxima = 8 * kPausaSinCeldas;
// Beyond this many new circles a cell is made again rather than brought up to date.
constexpr std::uint32_t kNuevosPorCelda = 32;
// The cells may hold this much, and this much more per circle; past it they are forgotten.
constexpr std::size_t kBytesCeldas = std::size_t{1} << 20;
constexpr std::size_t kBytesCeldasPorCirculo = 128;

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

// The scan keeps the last containing solid disc k, and after it the open region with the
// smallest ratio below 1.2, the older on a tie; with no such k, the smallest ratio below 10.
// The near cells list every solid disc that can contain a point of the cell and every open
// region that can come within 1.2 radii; the trees hold the rest.
struct Indice::Datos {
  /// What a search has found so far: the newest containing solid disc and the best open region.
  struct Hallazgo {
    std::int64_t solido = -1;    ///< the newest containing solid disc, or -1
    std::int64_t abierto = -1;   ///< the best open region after it, or -1
    float mejor = kMejorSolido;  ///< its ratio, or the bound a region must beat
  };
  using Entrada = CeldasFinas::Entrada;

  Datos()
      : cerca_(kMejorSolido),
        abiertos_pequenos_(ArbolCirculos::kMuchosNuevos),
        abiertos_grandes_(ArbolCirculos::kPocosNuevos),
        solidos_grandes_(ArbolCirculos::kPocosNuevos) {}

  void indexar(std::uint32_t i);
  std::uint32_t buscar(const Vector& p, std::uint32_t& pista);
  std::uint32_t recorrer(const Vector& p) const;
  void vaciar_indice();
  std::size_t bytes() const;

  const CeldasFinas::Celda* celda_fina(const Vector& p);
  const CeldasFinas::Celda* usar_celda_fina(const Vector& p);
  bool poner_al_dia(CeldasFinas::Celda& c, const Caja& caja, int nivel);
  void reunir(const Caja& caja);
  struct Filtrado {
    float cota;
    CeldasFinas::Estado estado;
  };
  Filtrado filtrar(const std::vector<Entrada>& desde, const Caja& caja, int nivel);
  void buscar_solido(const Vector& p, Hallazgo& h, Rejilla::Celda* const* celdas, int n,
                     const CeldasFinas::Celda* fina) const;
  void buscar_abierto(const Vector& p, Hallazgo& h, Rejilla::Celda* const* celdas, int n,
                      const CeldasFinas::Celda* fina) const;
  void probar(const Vector& p, std::uint32_t i, Hallazgo& h) const;
  void tomar(float razon, std::uint32_t i, Hallazgo& h) const;
  auto probar_elemento(const Vector& p, Hallazgo& h) const;

  std::vector<Circulo> circulos_;    ///< the circles, in their order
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
  bool recorrido_ = false;               ///< every search scans the circles
  bool roto_ = false;  ///< the index ran out of memory; the full scan serves until vaciar
};

Indice::Indice(Modo modo) : d_(std::make_unique<Datos>()) {
  d_->recorrido_ = modo == Modo::recorrido;
}

Indice::~Indice() = default;

bool Indice::agregar(const Circulo& c) {
  try {
    d_->circulos_.push_back(c);
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!d_->roto_ && !d_->recorrido_) {
    // Without memory for the structure, the search falls back to scanning the circles,
    // which is always right.
    try {
      d_->indexar(static_cast<std::uint32_t>(d_->circulos_.size() - 1));
    } catch (const std::bad_alloc&) {
      d_->roto_ = true;
    }
  }
  return true;
}

void Indice::elegir(Modo modo) {
  d_->vaciar_indice();
  d_->recorrido_ = modo == Modo::recorrido;
  if (d_->recorrido_) {
    return;
  }
  try {
    for (std::uint32_t i = 0; i < d_->circulos_.size(); ++i) {
      d_->indexar(i);
    }
  } catch (const std::bad_alloc&) {
    d_->roto_ = true;
  }
}

void Indice::vaciar() {
  std::vector<Circulo>().swap(d_->circulos_);
  d_->vaciar_indice();
}

std::uint32_t Indice::cantidad() const {
  return static_cast<std::uint32_t>(d_->circulos_.size());
}

const Circulo& Indice::circulo(std::uint32_t n) const {
  return d_->circulos_[n];
}

std::uint32_t Indice::buscar(const Vector& p, std::uint32_t& pista) {
  if (d_->recorrido_ || d_->roto_) {
    const std::uint32_t n = d_->recorrer(p);
    pista = n != kNinguno && !d_->circulos_[n].solido ? n : kNinguno;
    return n;
  }
  return d_->buscar(p, pista);
}

std::size_t Indice::bytes() const {
  return d_->bytes();
}

bool Indice::validar() const {
  // The cells and trees keep no redundant state that a walk could check cheaply here; the
  // differential tests compare every answer with the scan.
  return true;
}

std::uint32_t Indice::Datos::recorrer(const Vector& p) const {
  Recorrido r(p);
  for (const Circulo& c : circulos_) {
    r.ver(c);
  }
  return r.numero();
}

void Indice::Datos::vaciar_indice() {
  std::vector<std::uint32_t>().swap(en_todas_);
  cerca_.vaciar();
  finas_.vaciar();
  grandes_ = 0;
  credito_ = intentos_ = aciertos_ = pausa_ = ultima_pausa_ = 0;
  abiertos_pequenos_.vaciar();
  abiertos_grandes_.vaciar();
  solidos_grandes_.vaciar();
  roto_ = false;
}

std::size_t Indice::Datos::bytes() const {
  return circulos_.capacity() * sizeof(Circulo) + en_todas_.capacity() * sizeof(std::uint32_t) +
         cerca_.bytes() + finas_.bytes() + abiertos_pequenos_.bytes() + abiertos_grandes_.bytes() +
         solidos_grandes_.bytes();
}

void Indice::Datos::indexar(std::uint32_t i) {
  const Circulo& c = circulos_[i];
  if (nunca_gobierna(c)) {
    return;
  }
  if (!Rejilla::situable(c)) {
    en_todas_.push_back(i);
    return;
  }
  if (c.radio >= kRadioGrande) {
    (c.solido ? solidos_grandes_ : abiertos_grandes_).agregar(c, i);
    ++grandes_;
  } else {
    cerca_.indexar(c, i);
    if (!c.solido) {
      abiertos_pequenos_.agregar(c, i);
    }
  }
}

// The test of an open region that a tree hands out, against the best so far.
auto Indice::Datos::probar_elemento(const Vector& p, Hallazgo& h) const {
  return [this, &p, &h](const ArbolCirculos::Elemento& e) {
    if (puede_bajar_de(p, e.x, e.y, e.radio, h.mejor)) {
      tomar(razon(p, e.x, e.y, e.radio), e.indice, h);
    }
  };
}

std::uint32_t Indice::Datos::buscar(const Vector& p, std::uint32_t& pista) {
  // Where large circles are drawn by the hundred, a small cell lists the few of them that may
  // govern a point in it, in place of a descent of their trees.
  const CeldasFinas::Celda* fina = nullptr;
  if (en_todas_.empty() && grandes_ >= kGrandesParaCeldas) {
    credito_ = std::min(credito_ + 1, kCreditoMaximo);
    try {
      if (pausa_ > 0) {
        --pausa_;
      } else {
        fina = usar_celda_fina(p);
      }
    } catch (const std::bad_alloc&) {
      // The cells are only a shortcut: without memory for them the trees serve.
      finas_.vaciar();
    }
  }
  // The hinted circle is fetched while the cells are looked up.
  if (pista < circulos_.size()) {
    __builtin_prefetch(circulos_.data() + pista);
  }
  Rejilla::Celda* celdas[kNivelesRejilla];
  Hallazgo h;
  const int n = cerca_.celdas_de(p, celdas);
  buscar_solido(p, h, celdas, n, fina);
  // The hinted region, when it counts here, is the best so far: the order of the tests does
  // not change the answer (the least ratio, the older on a tie), and a low bound from the
  // start rules out most of the entries of a crowded cell before their ratio is computed.
  // Where no cell lists a circle, it would only be one ratio more.
  if (n > 0 && pista < circulos_.size() && std::int64_t{pista} > h.solido &&
      !circulos_[pista].solido) {
    probar(p, pista, h);
  }
  buscar_abierto(p, h, celdas, n, fina);
  if (h.solido < 0 && h.abierto < 0) {
    // Nothing within 1.2 radii and no solid disc: the scan takes the nearest region out to
    // 10 radii, which the trees find among the small regions and the large ones alike.
    h.mejor = kMejorInicial;
    abiertos_pequenos_.visitar_abiertos(p, -1, h.mejor, probar_elemento(p, h));
    buscar_abierto(p, h, nullptr, 0, fina);
  }
  pista = h.abierto >= 0 ? static_cast<std::uint32_t>(h.abierto) : kNinguno;
  if (h.abierto >= 0) {
    return static_cast<std::uint32_t>(h.abierto);
  }
  if (h.solido >= 0) {
    return static_cast<std::uint32_t>(h.solido);
  }
  return kNinguno;
}

// The newest containing solid disc, from the cells, the trees and the circles of every cell.
void Indice::Datos::buscar_solido(const Vector& p, Hallazgo& h, Rejilla::Celda* const* celdas,
                                  int n, const CeldasFinas::Celda* fina) const {
  for (int c = 0; c < n; ++c) {
    const Rejilla::Candidato* entradas = celdas[c]->entradas();
    for (std::uint32_t e = celdas[c]->solidos(); e > 0 && entradas[e - 1].indice > h.solido; --e) {
      if (contiene(razon(p, entradas[e - 1]))) {
        h.solido = entradas[e - 1].indice;
        break;
      }
    }
  }
  if (fina != nullptr) {
    // Oldest first: the newest that contains p is the last.
    for (auto e = fina->entradas.rbegin();
         e != fina->entradas.rend() && std::int64_t{e->indice()} > h.solido; ++e) {
      if (e->solido() && contiene(razon(p, e->x, e->y, e->radio))) {
        h.solido = e->indice();
      }
    }
  } else {
    solidos_grandes_.visitar_solidos(p, h.solido, [&](const ArbolCirculos::Elemento& e) {
      if (std::int64_t{e.indice} > h.solido && contiene(razon(p, e.x, e.y, e.radio))) {
        h.solido = e.indice;
      }
    });
  }
  for (auto i = en_todas_.rbegin(); i != en_todas_.rend() && std::int64_t{*i} > h.solido; ++i) {
    const Circulo& c = circulos_[*i];
    if (c.solido && contiene(razon(p, c))) {
      h.solido = *i;
    }
  }
}

// The open regions after the solid disc, nearest bound first: a bound above the best ratio
// found rules out its circle and every one after it in the cell.
void Indice::Datos::buscar_abierto(const Vector& p, Hallazgo& h, Rejilla::Celda* const* celdas,
                                   int n, const CeldasFinas::Celda* fina) const {
  for (int c = 0; c < n; ++c) {
    const Rejilla::Candidato* const fin = celdas[c]->entradas() + celdas[c]->tam();
    for (const Rejilla::Candidato* e = celdas[c]->entradas() + celdas[c]->solidos(); e != fin;
         ++e) {
      const Rejilla::Candidato& cand = *e;
      if (cand.cota > h.mejor) {
        break;
      }
      // The best so far, the hinted region among them, is not tested again.
      if (std::int64_t{cand.indice} > h.solido && std::int64_t{cand.indice} != h.abierto &&
          puede_bajar_de(p, cand.x, cand.y, cand.radio, h.mejor)) {
        tomar(razon(p, cand), cand.indice, h);
      }
    }
  }
  if (fina != nullptr) {
    for (const Entrada& e : fina->entradas) {
      if (!e.solido() && std::int64_t{e.indice()} > h.solido &&
          puede_bajar_de(p, e.x, e.y, e.radio, h.mejor)) {
        tomar(razon(p, e.x, e.y, e.radio), e.indice(), h);
      }
    }
  } else {
    abiertos_grandes_.visitar_abiertos(p, h.solido, h.mejor, probar_elemento(p, h));
  }
  for (const std::uint32_t i : en_todas_) {
    if (std::int64_t{i} > h.solido && !circulos_[i].solido) {
      probar(p, i, h);
    }
  }
}

void Indice::Datos::probar(const Vector& p, std::uint32_t i, Hallazgo& h) const {
  tomar(razon(p, circulos_[i]), i, h);
}

// Takes circle i, of ratio r, when it beats the best, or ties it and is older.
void Indice::Datos::tomar(float r, std::uint32_t i, Hallazgo& h) const {
  if (r < h.mejor || (r == h.mejor && h.abierto >= 0 && i < h.abierto)) {
    h.mejor = r;
    h.abierto = i;
    // The search hands back a copy of the best from the list of circles, which a large
    // scene holds far from the cells: it is fetched while the search goes on.
    __builtin_prefetch(circulos_.data() + i);
  }
}

// Among many fast bodies a cell is seldom searched twice: there the cells cost more than
// they save, and are set aside for a while.
const CeldasFinas::Celda* Indice::Datos::usar_celda_fina(const Vector& p) {
  const int antes = credito_;
  const CeldasFinas::Celda* c = celda_fina(p);
  aciertos_ += c != nullptr && credito_ == antes ? 1 : 0;
  if (++intentos_ == kIntentosPorRonda) {
    ultima_pausa_ = 2 * aciertos_ >= intentos_ ? 0
                    : ultima_pausa_ == 0       ? kPausaSinCeldas
                                               : std::min(2 * ultima_pausa_, kPausaMaxima);
    pausa_ = ultima_pausa_;
    intentos_ = aciertos_ = 0;
  }
  return c;
}

// A cell of the smallest level that lists few circles, found from the largest down: each
// level's cell is made from the one above it, brought up to date first.
const CeldasFinas::Celda* Indice::Datos::celda_fina(const Vector& p) {
  if (finas_.bytes() > kBytesCeldas + kBytesCeldasPorCirculo * circulos_.size()) {
    finas_.vaciar();
  }
  const auto n = static_cast<std::uint32_t>(circulos_.size());
  const CeldasFinas::Celda* padre = nullptr;
  for (int nivel = 0; nivel < CeldasFinas::kNiveles; ++nivel) {
    std::int32_t col = 0;
    std::int32_t fila = 0;
    if (!CeldasFinas::situar(p, nivel, col, fila)) {
      return nullptr;
    }
    const Caja caja = CeldasFinas::caja(nivel, col, fila);
    CeldasFinas::Celda* c = finas_.buscar(nivel, col, fila);
    if (c != nullptr && c->visto != n && !poner_al_dia(*c, caja, nivel)) {
      c = nullptr;
    }
    if (c == nullptr) {
      const int coste = padre == nullptr ? kCosteCelda : kCosteCuarto;
      if (credito_ < coste) {
        return nullptr;
      }
      credito_ -= coste;
      if (padre == nullptr) {
        reunir(caja);
      }
      const Filtrado f = filtrar(padre == nullptr ? reunidas_ : padre->entradas, caja, nivel);
      // Making the cell may move every other one: the parent is not read past here.
      c = &finas_.crear(nivel, col, fila);
      finas_.poner(*c, filtradas_);
      c->visto = n;
      c->cota = f.cota;
      c->estado = f.estado;
    }
    switch (c->estado) {
      case CeldasFinas::Estado::lista:
        return c;
      case CeldasFinas::Estado::llena:
        return nullptr;
      case CeldasFinas::Estado::dividida:
        padre = c;
        break;
    }
  }
  return nullptr;
}

// A cell lists the large circles that may govern a point of it, and every solid disc that may
// hold one: those decide which regions count there.
bool Indice::Datos::poner_al_dia(CeldasFinas::Celda& c, const Caja& caja, int nivel) {
  const auto n = static_cast<std::uint32_t>(circulos_.size());
  if (c.estado == CeldasFinas::Estado::llena) {
    c.visto = n;
    return true;
  }
  if (n - c.visto > kNuevosPorCelda) {
    return false;
  }
  for (std::uint32_t i = c.visto; i < n; ++i) {
    const Circulo& k = circulos_[i];
    if (nunca_gobierna(k) || !(k.solido || k.radio >= kRadioGrande)) {
      continue;
    }
    const Entrada e{k.centro.x, k.centro.y, k.radio, i | (k.solido ? Entrada::kSolido : 0)};
    if (k.solido) {
      if (!mas_alla(distancia2(caja, e), e.radio, 1.0)) {
        // At the points the disc holds only the regions after it count: none so far bounds
        // the ratio there.
        finas_.agregar(c, e);
        c.cota = kMejorInicial;
      }
    } else if (!mas_alla(distancia2(caja, e), e.radio, c.cota)) {
      // The newest region counts at every point of the cell.
      finas_.agregar(c, e);
      c.cota = std::min(c.cota, razon_maxima(caja, e.x, e.y, e.radio));
    }
  }
  c.visto = n;
  if (c.estado == CeldasFinas::Estado::lista) {
    // Too many now: divided, its quarters made from it; handed to the trees, made again.
    c.estado = estado_de_celda(c.entradas.size(), nivel);
    return c.estado != CeldasFinas::Estado::llena;
  }
  return true;
}

void Indice::Datos::reunir(const Caja& caja) {
  std::vector<Entrada>& out = reunidas_;
  out.clear();
  const auto solido = [&out](float x, float y, float radio, std::uint32_t i) {
    out.push_back(Entrada{x, y, radio, i | Entrada::kSolido});
  };
  // The small solid discs, from the cells of the index that hold this one.
  Rejilla::Celda* celdas[kNivelesRejilla];
  const Vector medio(static_cast<float>((caja.x0 + caja.x1) / 2),
                     static_cast<float>((caja.y0 + caja.y1) / 2));
  const int nc = cerca_.celdas_de(medio, celdas);
  for (int c = 0; c < nc; ++c) {
    const Rejilla::Candidato* e = celdas[c]->entradas();
    for (std::uint32_t k = 0; k < celdas[c]->solidos(); ++k) {
      solido(e[k].x, e[k].y, e[k].radio, e[k].indice);
    }
  }
  const std::int64_t ninguno = -1;
  solidos_grandes_.visitar_solidos(caja, ninguno, [&](const ArbolCirculos::Elemento& el) {
    solido(el.x, el.y, el.radio, el.indice);
  });
  // The large regions, each ruled out by the best bound found so far among those that count
  // at every point: the ones newer than every solid disc that may hold a point of the box.
  std::int64_t ultimo_solido = -1;
  for (const Entrada& e : out) {
    ultimo_solido = std::max<std::int64_t>(ultimo_solido, e.indice());
  }
  float cota = kMejorInicial;
  abiertos_grandes_.visitar_abiertos(caja, -1, cota, [&](const ArbolCirculos::Elemento& el) {
    const Entrada e{el.x, el.y, el.radio, el.indice};
    if (mas_alla(distancia2(caja, e), e.radio, cota)) {
      return;
    }
    out.push_back(e);
    if (std::int64_t{el.indice} > ultimo_solido) {
      cota = std::min(cota, razon_maxima(caja, e.x, e.y, e.radio));
    }
  });
  std::sort(out.begin(), out.end(),
            [](const Entrada& a, const Entrada& b) { return a.indice() < b.indice(); });
}

Indice::Datos::Filtrado Indice::Datos::filtrar(const std::vector<Entrada>& desde, const Caja& caja,
                                               int nivel) {
  // The newest solid disc that may hold a point of the box, and the newest that surely holds
  // all of them: nothing older than the latter governs anywhere in the box.
  std::int64_t ultimo_solido = -1;
  std::int64_t cubre = -1;
  for (const Entrada& e : desde) {
    if (e.solido() && !mas_alla(distancia2(caja, e), e.radio, 1.0)) {
      ultimo_solido = std::max<std::int64_t>(ultimo_solido, e.indice());
      if (razon_maxima(caja, e.x, e.y, e.radio) <= 1.0f) {
        cubre = std::max<std::int64_t>(cubre, e.indice());
      }
    }
  }
  // No ratio that governs a point exceeds that of a region newer than every such disc.
  float cota = kMejorInicial;
  for (const Entrada& e : desde) {
    if (!e.solido() && std::int64_t{e.indice()} > ultimo_solido) {
      cota = std::min(cota, razon_maxima(caja, e.x, e.y, e.radio));
    }
  }
  filtradas_.clear();
  for (const Entrada& e : desde) {
    if (std::int64_t{e.indice()} >= cubre &&
        !mas_alla(distancia2(caja, e), e.radio, e.solido() ? 1.0 : double(cota))) {
      filtradas_.push_back(e);
    }
  }
  const CeldasFinas::Estado estado = estado_de_celda(filtradas_.size(), nivel);
  if (estado == CeldasFinas::Estado::llena) {
    filtradas_.clear();
  }
  return Filtrado{cota, estado};
}
