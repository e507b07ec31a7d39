// rejilla - hashed cells at levels of doubling side, each listing the circles that reach it
#include "indice/rejilla.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "indice/mezcla.h"
#include "model/entero.h"

namespace {

// The bound a solid disc is listed with: below every bound of an open region.
constexpr float kCotaSolido = -1.0f;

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

// A cell is divided once it lists this many circles: where craters crowd, a search in a
// quarter reads a third as many entries as in the whole cell. The quarters of the smallest
// side would be smaller than the cells that gather solid discs from the grid.
constexpr std::uint32_t kEntradasParaDividir = 16;
constexpr int kNivelMinimoDividido = 1;

// The side of each level and its inverse, powers of two both: a quotient by the side and a
// product by its inverse are the same number, and the product is the cheaper of the two.
struct Lados {
  double lado[kNivelesRejilla];
  double inverso[kNivelesRejilla];
};

constexpr Lados kLados = [] {
  Lados t{};
  double l = kLadoBase;
  for (int n = 0; n < kNivelesRejilla; ++n) {
    t.lado[n] = l;
    t.inverso[n] = 1.0 / l;
    l *= 2;
  }
  return t;
}();
static_assert(kLados.lado[kNivelesRejilla - 1] == 0x1p55 &&
              kLados.inverso[kNivelesRejilla - 1] == 0x1p-55);

double lado(int nivel) {
  return kLados.lado[nivel];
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

// The bound that c, of the given reach, is listed with in the cell (col, fila) of side l:
// shrunk by the margin, it stays below every ratio the search can compute. False when the
// circle does not reach the cell.
bool cota_en_celda(const Circulo& c, double alcance, double l, std::int64_t col, std::int64_t fila,
                   float& cota) {
  const double r = c.radio;
  const double d = distancia_a_celda(c, l, col, fila) / r * (1 - kHolguraRelativa);
  if (d >= alcance / r) {
    return false;
  }
  cota = c.solido ? kCotaSolido : static_cast<float>(d);
  return true;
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

// Solid discs reach one radius, open regions alcance_abierto_ radii: with the margin, every
// cell and quarter is judged with the same reach.
double Rejilla::alcance_de(const Circulo& c) const {
  const double razon_maxima = c.solido ? 1.0 : alcance_abierto_;
  return razon_maxima * double(c.radio) * (1 + kHolguraRelativa);
}

void Rejilla::indexar(const Circulo& c, std::uint32_t i) {
  const double a = alcance_de(c);
  const int nivel = nivel_para(c, a);
  const double l = lado(nivel);
  const std::int64_t col0 = indice(c.centro.x - a, l) - 1;
  const std::int64_t col1 = indice(c.centro.x + a, l) + 1;
  const std::int64_t fila0 = indice(c.centro.y - a, l) - 1;
  const std::int64_t fila1 = indice(c.centro.y + a, l) + 1;
  for (std::int64_t fila = fila0; fila <= fila1; ++fila) {
    for (std::int64_t col = col0; col <= col1; ++col) {
      listar(c, i, a, nivel, col, fila);
    }
  }
  niveles_ |= std::uint64_t{1} << nivel;
}

void Rejilla::listar(const Circulo& c, std::uint32_t i, double alcance, int nivel, std::int64_t col,
                     std::int64_t fila) {
  float cota = 0;
  if (!cota_en_celda(c, alcance, lado(nivel), col, fila, cota)) {
    return;
  }
  const std::uint64_t k = clave(nivel, col, fila);
  Ranura& r = celdas_.ranura_de(k);
  if (r.clave == k && r.celda == nullptr) {
    listar_en_cuartos(c, i, alcance, nivel, col, fila);
    return;
  }
  const Celda* celda = celdas_.agregar(r, k, Candidato{cota, i, c.centro.x, c.centro.y, c.radio});
  if (nivel >= kNivelMinimoDividido && celda->tam() >= kEntradasParaDividir) {
    dividir(r, nivel, col, fila);
  }
}

void Rejilla::listar_en_cuartos(const Circulo& c, std::uint32_t i, double alcance, int nivel,
                                std::int64_t col, std::int64_t fila) {
  const double mitad = lado(nivel) / 2;
  for (std::int64_t qf = 2 * fila; qf <= 2 * fila + 1; ++qf) {
    for (std::int64_t qc = 2 * col; qc <= 2 * col + 1; ++qc) {
      float cota = 0;
      if (!cota_en_celda(c, alcance, mitad, qc, qf, cota)) {
        continue;
      }
      const std::uint64_t k = clave(nivel, qc, qf);
      cuartos_.agregar(cuartos_.ranura_de(k), k,
                       Candidato{cota, i, c.centro.x, c.centro.y, c.radio});
    }
  }
}

void Rejilla::dividir(Ranura& r, int nivel, std::int64_t col, std::int64_t fila) {
  Celda* const celda = r.celda;
  for (std::uint32_t e = 0; e < celda->tam_; ++e) {
    const Candidato& cand = celda->entradas()[e];
    const Circulo c(cand.x, cand.y, cand.radio, cand.cota == kCotaSolido);
    listar_en_cuartos(c, cand.indice, alcance_de(c), nivel, col, fila);
  }
  r.celda = nullptr;
  ::operator delete(celda);
}

void Rejilla::vaciar() {
  celdas_.vaciar();
  cuartos_.vaciar();
  niveles_ = 0;
}

int Rejilla::celdas_de(const Vector& p, Celda* celdas[kNivelesRejilla]) {
  int n = 0;
  for (std::uint64_t resto = niveles_; resto != 0; resto &= resto - 1) {
    const int nivel = __builtin_ctzll(resto);
    const double inverso = kLados.inverso[nivel];
    const double fx = double(p.x) * inverso;
    const double fy = double(p.y) * inverso;
    // Beyond the packed range no circle of this level reaches; written so that NaN fails too.
    if (!(std::fabs(fx) < double(kIndiceMaximo) && std::fabs(fy) < double(kIndiceMaximo))) {
      continue;
    }
    const double col = std::floor(fx);
    const double fila = std::floor(fy);
    const std::int64_t c = entero_truncado(col);
    const std::int64_t f = entero_truncado(fila);
    // Where circles crowd, p's quarter is all there is: it is looked up first. Without it,
    // the cell, unless divided (p's quarter is then empty).
    const Ranura* r = cuartos_.buscar(
        clave(nivel, 2 * c + (fx - col >= 0.5 ? 1 : 0), 2 * f + (fy - fila >= 0.5 ? 1 : 0)));
    if (r == nullptr) {
      r = celdas_.buscar(clave(nivel, c, f));
      r = r != nullptr && r->celda != nullptr ? r : nullptr;
    }
    if (r != nullptr) {
      r->celda->ordenar();
      celdas[n++] = r->celda;
    }
  }
  return n;
}

std::size_t Rejilla::bytes() const {
  return celdas_.bytes() + cuartos_.bytes();
}

void Rejilla::agregar_a(Celda*& celda, const Candidato& e) {
  if (celda == nullptr || celda->tam_ == celda->cap_) {
    // A new block, or one with an eighth more room, with the header and the entries copied
    // over: a cell stops growing once its place is dug out, and room left over would stay
    // unused for good.
    const std::uint32_t cap = celda == nullptr ? 1 : celda->cap_ + std::max(1u, celda->cap_ / 8);
    auto* nueva = static_cast<Celda*>(::operator new(sizeof(Celda) + cap * sizeof(Candidato)));
    if (celda == nullptr) {
      new (nueva) Celda();
    } else {
      std::memcpy(static_cast<void*>(nueva), celda,
                  sizeof(Celda) + celda->tam_ * sizeof(Candidato));
      ::operator delete(celda);
    }
    nueva->cap_ = cap;
    celda = nueva;
  }
  celda->escribibles()[celda->tam_++] = e;
  celda->solidos_ += e.cota == kCotaSolido ? 1 : 0;
}

const Rejilla::Ranura* Rejilla::Tabla::buscar(std::uint64_t k) const {
  if (ranuras_.empty()) {
    return nullptr;
  }
  const Ranura& r = ranuras_[sondear(ranuras_, k)];
  return r.clave == k ? &r : nullptr;
}

Rejilla::Ranura& Rejilla::Tabla::ranura_de(std::uint64_t k) {
  // At most three quarters full, so that a probe ends soon.
  if (4 * (ocupadas_ + 1) > 3 * ranuras_.size()) {
    crecer();
  }
  return ranuras_[sondear(ranuras_, k)];
}

const Rejilla::Celda* Rejilla::Tabla::agregar(Ranura& r, std::uint64_t k, const Candidato& e) {
  Celda* celda = r.clave == k ? r.celda : nullptr;
  agregar_a(celda, e);
  // The slot is taken only once its block is there.
  if (r.clave != k) {
    r.clave = k;
    ++ocupadas_;
  }
  r.celda = celda;
  return celda;
}

void Rejilla::Tabla::vaciar() {
  for (Ranura& r : ranuras_) {
    if (r.clave != kClaveVacia) {
      ::operator delete(r.celda);
    }
  }
  std::vector<Ranura>().swap(ranuras_);
  ocupadas_ = 0;
}

std::size_t Rejilla::Tabla::bytes() const {
  std::size_t total = ranuras_.capacity() * sizeof(Ranura);
  for (const Ranura& r : ranuras_) {
    if (r.clave != kClaveVacia && r.celda != nullptr) {
      // Each block with the allocator's header of two words.
      total += sizeof(Celda) + r.celda->capacidad() * sizeof(Candidato) + 2 * sizeof(void*);
    }
  }
  return total;
}

void Rejilla::Tabla::crecer() {
  const std::size_t tam = std::max<std::size_t>(64, ranuras_.size() * 2);
  std::vector<Ranura> viejas(tam, Ranura{kClaveVacia, nullptr});
  ranuras_.swap(viejas);
  for (const Ranura& r : viejas) {
    if (r.clave != kClaveVacia) {
      ranuras_[sondear(ranuras_, r.clave)] = r;
    }
  }
}
