// rejilla - hashed cells at levels of doubling side, each listing the circles that reach it
#include "model/rejilla.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "model/entero.h"
#include "model/mezcla.h"

namespace {

// Cells sit on multiples of their side from the origin: a point's cell is then its
// coordinates over a power of two, exact in double at any magnitude.
constexpr double kLadoBase = 16.0;
// A cell index stays below this in magnitude, so that it packs into 29 bits.
constexpr std::int64_t kIndiceMaximo = std::int64_t{1} << 27;
constexpr std::uint64_t kMascara = (std::uint64_t{1} << 29) - 1;

// A ratio as the search computes it (float differences, a float length, a float quotient)
// stays within a few units in the last place of the exact one. The bounds give away far more
// than that, so no circle within reach is left out. Every cell is widened a little too: a
// centre that is not in the widened cell is at least that far from every point of the cell,
// so no square in the ratio's length can underflow where a bound is not 0.
constexpr double kHolguraRelativa = 1e-5;
constexpr double kHolguraCelda = 0.01;

// Beyond these sizes the rounding argument above no longer holds (tiny radii, squares
// that overflow or underflow).
constexpr float kRadioMinimo = 1e-3f;
constexpr float kMagnitudMaxima = 1e15f;

double lado(int nivel) {
  return std::ldexp(kLadoBase, nivel);
}

// The lowest level whose side is at least the reach and whose cell indices, out
// to the reach and a cell beyond, stay within the packed range.
int nivel_para(const Circulo& c, double alcance) {
  const double extremo =
      std::max(std::fabs(double(c.centro.x)), std::fabs(double(c.centro.y))) + alcance;
  int nivel = 0;
  while (nivel < kNivelesRejilla - 1 &&
         (lado(nivel) < alcance || extremo / lado(nivel) + 2 >= double(kIndiceMaximo))) {
    ++nivel;
  }
  return nivel;
}

// The nearest the circle's centre comes to the widened cell (col, fila) of the given side.
double distancia_a_celda(const Circulo& c, double l, std::int64_t col, std::int64_t fila) {
  const double x0 = double(col) * l - kHolguraCelda;
  const double y0 = double(fila) * l - kHolguraCelda;
  const double x1 = double(col + 1) * l + kHolguraCelda;
  const double y1 = double(fila + 1) * l + kHolguraCelda;
  const double cx = c.centro.x;
  const double cy = c.centro.y;
  const double dx = std::max({x0 - cx, 0.0, cx - x1});
  const double dy = std::max({y0 - cy, 0.0, cy - y1});
  return std::sqrt(dx * dx + dy * dy);
}

// The cell index of a coordinate, floor(a / l); the quotient by a power of two is exact.
std::int64_t indice(double a, double l) {
  return entero_truncado(std::floor(a / l));
}

std::uint64_t clave(int nivel, std::int64_t col, std::int64_t fila) {
  const auto campo = [](std::int64_t v) {
    return static_cast<std::uint64_t>(v + kIndiceMaximo * 2) & kMascara;
  };
  return std::uint64_t(nivel) << 58 | campo(col) << 29 | campo(fila);
}

// Solid discs (cota -1) first, each kind oldest first on equal cotas.
bool antes(const Rejilla::Candidato& a, const Rejilla::Candidato& b) {
  return a.cota < b.cota || (a.cota == b.cota && a.indice < b.indice);
}

// The bound a solid disc is listed with: below every bound of an open region.
constexpr float kCotaSolido = -1.0f;

}  // namespace

void Rejilla::Celda::ordenar() {
  if (ordenados_ == tam_) {
    return;
  }
  Candidato* e = escribibles();
  std::sort(e + ordenados_, e + tam_, antes);
  std::inplace_merge(e, e + ordenados_, e + tam_, antes);
  ordenados_ = tam_;
}

Rejilla::~Rejilla() {
  vaciar();
}

bool Rejilla::situable(float x, float y, float radio) {
  const auto acotado = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMagnitudMaxima; };
  return acotado(x) && acotado(y) && acotado(radio) && radio >= kRadioMinimo;
}

void Rejilla::indexar(const Circulo& c, std::uint32_t i) {
  const double r = c.radio;
  const double razon_maxima = c.solido ? 1.0 : alcance_abierto_;
  const double alcance = razon_maxima * r * (1 + kHolguraRelativa);
  const int nivel = nivel_para(c, alcance);
  const double l = lado(nivel);
  const std::int64_t col0 = indice(c.centro.x - alcance, l) - 1;
  const std::int64_t col1 = indice(c.centro.x + alcance, l) + 1;
  const std::int64_t fila0 = indice(c.centro.y - alcance, l) - 1;
  const std::int64_t fila1 = indice(c.centro.y + alcance, l) + 1;
  for (std::int64_t fila = fila0; fila <= fila1; ++fila) {
    for (std::int64_t col = col0; col <= col1; ++col) {
      // Shrunk by the margin, the bound stays below every ratio the search can compute.
      const double cota = distancia_a_celda(c, l, col, fila) / r * (1 - kHolguraRelativa);
      if (cota >= alcance / r) {
        continue;
      }
      agregar_a(clave(nivel, col, fila),
                Candidato{c.solido ? kCotaSolido : static_cast<float>(cota), i, c.centro.x,
                          c.centro.y, c.radio});
    }
  }
  niveles_ |= std::uint64_t{1} << nivel;
}

void Rejilla::vaciar() {
  for (Ranura& r : ranuras_) {
    if (r.clave != kClaveVacia) {
      ::operator delete(r.celda);
    }
  }
  std::vector<Ranura>().swap(ranuras_);
  ocupadas_ = 0;
  niveles_ = 0;
}

int Rejilla::celdas_de(const Vector& p, Celda* celdas[kNivelesRejilla]) {
  int n = 0;
  for (std::uint64_t resto = niveles_; resto != 0; resto &= resto - 1) {
    const int nivel = __builtin_ctzll(resto);
    const double l = lado(nivel);
    const double fx = double(p.x) / l;
    const double fy = double(p.y) / l;
    // Beyond the packed range no circle of this level reaches; written so that NaN fails too.
    if (!(std::fabs(fx) < double(kIndiceMaximo) && std::fabs(fy) < double(kIndiceMaximo))) {
      continue;
    }
    const std::uint64_t k =
        clave(nivel, entero_truncado(std::floor(fx)), entero_truncado(std::floor(fy)));
    const Ranura& r = ranuras_[ranura(k)];
    if (r.clave == k) {
      r.celda->ordenar();
      celdas[n++] = r.celda;
    }
  }
  return n;
}

std::size_t Rejilla::bytes() const {
  std::size_t total = ranuras_.capacity() * sizeof(Ranura);
  for (const Ranura& r : ranuras_) {
    if (r.clave != kClaveVacia) {
      // Each block with the allocator's header of two words.
      total += sizeof(Celda) + r.celda->capacidad() * sizeof(Candidato) + 2 * sizeof(void*);
    }
  }
  return total;
}

void Rejilla::agregar_a(std::uint64_t k, const Candidato& c) {
  // At most three quarters full, so that a probe ends soon.
  if (4 * (ocupadas_ + 1) > 3 * ranuras_.size()) {
    crecer();
  }
  Ranura& r = ranuras_[ranura(k)];
  Celda* celda = r.clave == k ? r.celda : nullptr;
  if (celda == nullptr || celda->tam_ == celda->cap_) {
    // A new block, or one of twice the room, with the header and the entries copied over.
    const std::uint32_t cap = celda == nullptr ? 1 : 2 * celda->cap_;
    auto* nueva = static_cast<Celda*>(::operator new(sizeof(Celda) + cap * sizeof(Candidato)));
    if (celda == nullptr) {
      new (nueva) Celda();
      r.clave = k;
      ++ocupadas_;
    } else {
      std::memcpy(static_cast<void*>(nueva), celda,
                  sizeof(Celda) + celda->tam_ * sizeof(Candidato));
      ::operator delete(celda);
    }
    nueva->cap_ = cap;
    r.celda = celda = nueva;
  }
  celda->escribibles()[celda->tam_++] = c;
  celda->solidos_ += c.cota == kCotaSolido ? 1 : 0;
}

std::size_t Rejilla::ranura(std::uint64_t k) const {
  return sondear(ranuras_, k);
}

void Rejilla::crecer() {
  const std::size_t tam = std::max<std::size_t>(64, ranuras_.size() * 2);
  std::vector<Ranura> viejas(tam, Ranura{kClaveVacia, nullptr});
  ranuras_.swap(viejas);
  for (const Ranura& r : viejas) {
    if (r.clave != kClaveVacia) {
      ranuras_[ranura(r.clave)] = r;
    }
  }
}
