// rejilla - small circles of one kind in square cells over their centres, found by a hash
#include "indice/rejilla.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/entero.h"

namespace {

// The table grows by doubling once more than five slots in eight are in use: a lookup of a
// cell that holds nothing, the most common one, then probes two or three slots.
constexpr std::size_t kUsoNumerador = 5;
constexpr std::size_t kUsoDenominador = 8;
// The first table: the few small circles of a new scene take a few slots.
constexpr std::size_t kTablaInicial = 4;
// The entries are put back in order of cell, each cell's list in a row, once more than a
// quarter of them (and more than kOrdenMinimo) came after the last time: a search then reads
// each list from consecutive memory, at a cost of four moves an entry.
constexpr std::size_t kOrdenFraccion = 4;
constexpr std::size_t kOrdenMinimo = 64;
// At each ordering the side is halved when the cells in use hold more than this many entries
// on average, and doubled when they hold fewer than that: a quarter of the area of a cell
// takes the crowd of a halved side from above the first to above the second, and back, so
// that the side settles.
constexpr double kPorCeldaMaximo = 6.0;
constexpr double kPorCeldaMinimo = 1.4;

}  // namespace

bool Rejilla::admite(float x, float y, float radio) {
  return std::fabs(x) < kLimite && std::fabs(y) < kLimite && radio > 0 && radio <= kRadio;
}

std::int32_t Rejilla::columna(float v) const {
  // The side is a power of two: the quotient is exact, and so is its floor.
  return static_cast<std::int32_t>(columna_de(v));
}

std::int64_t Rejilla::columna_de(double v) const {
  // The floor of the quotient, from its truncation. Every caller's value lies within 2^30 and
  // a few cells of reach, so the quotient is well inside the 32 bits of the conversion.
  const double q = v / lado_;
  const std::int32_t t = entero_truncado(q);
  return std::int64_t{t} - (double(t) > q ? 1 : 0);
}

std::size_t Rejilla::ranura(std::int32_t cx, std::int32_t cy) const {
  const std::uint64_t clave =
      std::uint64_t{static_cast<std::uint32_t>(cx)} << 32 | static_cast<std::uint32_t>(cy);
  std::uint64_t h = clave * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & (tabla_.size() - 1);
}

const Rejilla::Celda* Rejilla::celda(std::int64_t cx, std::int64_t cy) const {
  if (cx < cx0_ || cx > cx1_ || cy < cy0_ || cy > cy1_) {
    return nullptr;
  }
  const auto x = static_cast<std::int32_t>(cx);
  const auto y = static_cast<std::int32_t>(cy);
  for (std::size_t i = ranura(x, y);; i = (i + 1) & (tabla_.size() - 1)) {
    const Celda& c = tabla_[i];
    if (c.cabeza == kFin) {
      return nullptr;
    }
    if (c.cx == x && c.cy == y) {
      return &c;
    }
  }
}

void Rejilla::crecer() {
  if (!tabla_.empty() && (celdas_ + 1) * kUsoDenominador <= tabla_.size() * kUsoNumerador) {
    return;
  }
  std::vector<Celda> nueva(std::max(kTablaInicial, 2 * tabla_.size()), Celda{0, 0, kFin, 0.0f});
  nueva.swap(tabla_);
  for (const Celda& c : nueva) {
    if (c.cabeza == kFin) {
      continue;
    }
    std::size_t i = ranura(c.cx, c.cy);
    while (tabla_[i].cabeza != kFin) {
      i = (i + 1) & (tabla_.size() - 1);
    }
    tabla_[i] = c;
  }
}

void Rejilla::agregar(float x, float y, float radio, std::uint32_t numero) {
  insertar(Entrada{x, y, radio, numero, kFin});
  if (++sin_ordenar_ > std::max(kOrdenMinimo, entradas_.size() / kOrdenFraccion)) {
    ordenar();
  }
}

void Rejilla::insertar(const Entrada& e) {
  const float x = e.x;
  const float y = e.y;
  const float radio = e.radio;
  const std::int32_t cx = columna(x);
  const std::int32_t cy = columna(y);
  if (celda(cx, cy) == nullptr) {
    crecer();
  }
  // The table is as large as it will be: only the entry's own array may still fail.
  std::size_t i = ranura(cx, cy);
  while (tabla_[i].cabeza != kFin && (tabla_[i].cx != cx || tabla_[i].cy != cy)) {
    i = (i + 1) & (tabla_.size() - 1);
  }
  Celda& c = tabla_[i];
  const bool nueva = c.cabeza == kFin;
  entradas_.push_back(Entrada{x, y, radio, e.numero, nueva ? kFin : c.cabeza});
  if (nueva) {
    c = Celda{cx, cy, kFin, 0.0f};
    ++celdas_;
    const bool primera = celdas_ == 1;
    cx0_ = primera ? cx : std::min(cx0_, cx);
    cy0_ = primera ? cy : std::min(cy0_, cy);
    cx1_ = primera ? cx : std::max(cx1_, cx);
    cy1_ = primera ? cy : std::max(cy1_, cy);
  }
  c.cabeza = static_cast<std::uint32_t>(entradas_.size() - 1);
  c.radio = std::max(c.radio, radio);
  radio_ = std::max(radio_, radio);
}

void Rejilla::ordenar() {
  // The side follows how crowded the cells are: a search then looks up a few cells and tests
  // a few circles in each, in dense fields and sparse ones alike.
  const double por_celda = double(entradas_.size()) / double(celdas_);
  double lado = lado_;
  if (por_celda > kPorCeldaMaximo && lado_ > kLadoMinimo) {
    lado = lado_ / 2;
  } else if (por_celda < kPorCeldaMinimo && lado_ < kLadoMaximo) {
    lado = lado_ * 2;
  }
  if (lado != lado_) {
    try {
      rehacer(lado);
      return;
    } catch (const std::bad_alloc&) {
      // Without memory for new cells the old ones serve.
    }
  }
  en_filas();
}

void Rejilla::rehacer(double lado) {
  std::vector<Entrada> orden(entradas_);
  std::sort(orden.begin(), orden.end(),
            [](const Entrada& a, const Entrada& b) { return a.numero < b.numero; });
  Rejilla nueva;
  nueva.lado_ = lado;
  nueva.entradas_.reserve(entradas_.capacity());
  for (const Entrada& e : orden) {
    nueva.insertar(e);
  }
  nueva.en_filas();
  *this = std::move(nueva);
}

void Rejilla::en_filas() {
  // Built apart and swapped in: without memory the lists stay as they were, only slower.
  std::vector<Entrada> nuevas;
  try {
    nuevas.reserve(entradas_.capacity());
  } catch (const std::bad_alloc&) {
    return;
  }
  for (Celda& c : tabla_) {
    if (c.cabeza == kFin) {
      continue;
    }
    const auto cabeza = static_cast<std::uint32_t>(nuevas.size());
    for (std::uint32_t i = c.cabeza; i != kFin; i = entradas_[i].siguiente) {
      nuevas.push_back(entradas_[i]);
      nuevas.back().siguiente = static_cast<std::uint32_t>(nuevas.size());
    }
    nuevas.back().siguiente = kFin;
    c.cabeza = cabeza;
  }
  entradas_.swap(nuevas);
  sin_ordenar_ = 0;
}

std::size_t Rejilla::bytes() const {
  return entradas_.capacity() * sizeof(Entrada) + tabla_.capacity() * sizeof(Celda);
}

double Rejilla::distancia2(const Vector& p, std::int64_t cx, std::int64_t cy) const {
  // The corners are whole multiples of a power of two below 2^31: exact in double.
  const double x0 = double(cx) * lado_;
  const double y0 = double(cy) * lado_;
  const double dx = std::max(std::max(x0 - double(p.x), double(p.x) - (x0 + lado_)), 0.0);
  const double dy = std::max(std::max(y0 - double(p.y), double(p.y) - (y0 + lado_)), 0.0);
  return dx * dx + dy * dy;
}

double Rejilla::distancia2_anillo(const Vector& p, std::int64_t cx, std::int64_t cy,
                                  std::int64_t j) const {
  if (j == 0) {
    return 0.0;
  }
  // The cells of ring j lie outside the square of the rings inside it, which holds p.
  const double x0 = double(cx - j + 1) * lado_;
  const double y0 = double(cy - j + 1) * lado_;
  const double lado = double(2 * j - 1) * lado_;
  const double d = std::min(std::min(double(p.x) - x0, x0 + lado - double(p.x)),
                            std::min(double(p.y) - y0, y0 + lado - double(p.y)));
  return d * d;
}

template <typename F>
void Rejilla::anillo(std::int64_t cx, std::int64_t cy, std::int64_t j, const Caja& c,
                     const F& f) const {
  const auto visitar = [&](std::int64_t x, std::int64_t y) {
    if (const Celda* celda_xy = celda(x, y)) {
      f(*celda_xy);
    }
  };
  if (j == 0) {
    visitar(cx, cy);
    return;
  }
  const std::int64_t x0 = std::max(cx - j, c.x0);
  const std::int64_t x1 = std::min(cx + j, c.x1);
  for (const std::int64_t y : {cy - j, cy + j}) {
    if (y >= c.y0 && y <= c.y1) {
      for (std::int64_t x = x0; x <= x1; ++x) {
        visitar(x, y);
      }
    }
  }
  const std::int64_t y0 = std::max(cy - j + 1, c.y0);
  const std::int64_t y1 = std::min(cy + j - 1, c.y1);
  for (const std::int64_t x : {cx - j, cx + j}) {
    if (x >= c.x0 && x <= c.x1) {
      for (std::int64_t y = y0; y <= y1; ++y) {
        visitar(x, y);
      }
    }
  }
}

double Rejilla::distancia2_cajas(const Vector& p) const {
  const double x0 = double(cx0_) * lado_;
  const double y0 = double(cy0_) * lado_;
  const double x1 = double(cx1_ + 1) * lado_;
  const double y1 = double(cy1_ + 1) * lado_;
  const double dx = std::max(std::max(x0 - double(p.x), double(p.x) - x1), 0.0);
  const double dy = std::max(std::max(y0 - double(p.y), double(p.y) - y1), 0.0);
  return dx * dx + dy * dy;
}

template <typename F>
void Rejilla::cerca(const Vector& p, const float& cota, const F& f) const {
  // Every circle here has a ratio of +0 or more: below a negative best (a region of negative
  // radius found first) none can beat or tie it. A best of -0 is tied by a ratio of +0.
  if (cota < 0) {
    return;
  }
  if (celdas_ == 0 || mas_alla(distancia2_cajas(p), radio_, cota)) {
    return;
  }
  // p lies within a few cells of the box of those in use: its cell's number is small.
  const std::int64_t cx = columna_de(p.x);
  const std::int64_t cy = columna_de(p.y);
  const std::int64_t ultimo = std::max({cx - cx0_, cx1_ - cx, cy - cy0_, cy1_ - cy});
  // Ring j lies at least (j - 1) sides away. When the rings within reach hold more cells
  // than the table has slots (a search far from every small circle), the slots are cheaper.
  const double alcance = double(cota) * radio_ * (1 + kMargenRelativo) + kMargenAbsoluto;
  const double anillos = std::min(double(ultimo), double(columna_de(alcance)) + 1);
  if ((2 * anillos + 1) * (2 * anillos + 1) > double(tabla_.size())) {
    for (const Celda& c : tabla_) {
      if (c.cabeza != kFin) {
        f(c);
      }
    }
    return;
  }
  // Nearest rings first: the best found there bounds how far the search goes, and each
  // ring is cut to the cells within that reach, worked out again when the best changes.
  Caja caja{0, 0, -1, -1};
  float cota_caja = -1.0f;
  for (std::int64_t j = 0; j <= ultimo; ++j) {
    if (mas_alla(distancia2_anillo(p, cx, cy, j), radio_, cota)) {
      return;
    }
    if (cota != cota_caja) {
      cota_caja = cota;
      const double r = double(cota) * radio_ * (1 + kMargenRelativo) + kMargenAbsoluto;
      caja = Caja{std::max<std::int64_t>(cx0_, columna_de(double(p.x) - r)),
                  std::max<std::int64_t>(cy0_, columna_de(double(p.y) - r)),
                  std::min<std::int64_t>(cx1_, columna_de(double(p.x) + r)),
                  std::min<std::int64_t>(cy1_, columna_de(double(p.y) + r))};
    }
    anillo(cx, cy, j, caja, f);
  }
}

void Rejilla::buscar_solido(const Vector& p, std::int64_t& k) const {
  const float uno = float(kLimiteSolido);
  cerca(p, uno, [&](const Celda& c) {
    if (std::int64_t{entradas_[c.cabeza].numero} <= k ||
        mas_alla(distancia2(p, c.cx, c.cy), c.radio, kLimiteSolido)) {
      return;
    }
    // Newest first: the first disc that contains p is the one, and the ones after a number
    // of k or below are older than the disc already found.
    for (std::uint32_t i = c.cabeza; i != kFin; i = entradas_[i].siguiente) {
      const Entrada& e = entradas_[i];
      if (std::int64_t{e.numero} <= k) {
        return;
      }
      if (contiene_solido(p, e)) {
        k = e.numero;
        return;
      }
    }
  });
}

void Rejilla::buscar_abierto(const Vector& p, std::int64_t k, Mejor& m) const {
  cerca(p, m.razon, [&](const Celda& c) {
    if (std::int64_t{entradas_[c.cabeza].numero} <= k ||
        mas_alla(distancia2(p, c.cx, c.cy), c.radio, m.razon)) {
      return;
    }
    for (std::uint32_t i = c.cabeza; i != kFin; i = entradas_[i].siguiente) {
      const Entrada& e = entradas_[i];
      if (std::int64_t{e.numero} <= k) {
        return;
      }
      probar_abierto(p, e, k, m);
    }
  });
}

// The table is a power of two slots, at most five in eight in use, each cell found where a
// lookup of its place finds it; each cell's list runs newest first through entries of that
// cell alone, and the lists together hold every entry once; each cell's radius, the largest
// radius and the box of the cells are exactly those of the entries; every entry belongs in
// the cells; fewer entries came since the last ordering than the next one waits for.
bool Rejilla::validar() const {
  if ((tabla_.size() & (tabla_.size() - 1)) != 0 ||
      celdas_ * kUsoDenominador > tabla_.size() * kUsoNumerador ||
      entradas_.empty() != (celdas_ == 0) ||
      sin_ordenar_ > std::max(kOrdenMinimo, entradas_.size() / kOrdenFraccion) ||
      !(lado_ >= kLadoMinimo && lado_ <= kLadoMaximo) || std::exp2(std::ilogb(lado_)) != lado_) {
    return false;
  }
  float radio = 0.0f;
  for (std::size_t i = 0; i < entradas_.size(); ++i) {
    const Entrada& e = entradas_[i];
    if (!admite(e.x, e.y, e.radio)) {
      return false;
    }
    radio = std::max(radio, e.radio);
  }
  if (radio != radio_) {
    return false;
  }
  std::vector<bool> visto(entradas_.size(), false);
  std::size_t vistos = 0;
  std::size_t celdas = 0;
  std::int32_t cx0 = 0, cy0 = 0, cx1 = -1, cy1 = -1;
  for (const Celda& c : tabla_) {
    if (c.cabeza == kFin) {
      continue;
    }
    cx0 = celdas == 0 ? c.cx : std::min(cx0, c.cx);
    cy0 = celdas == 0 ? c.cy : std::min(cy0, c.cy);
    cx1 = celdas == 0 ? c.cx : std::max(cx1, c.cx);
    cy1 = celdas == 0 ? c.cy : std::max(cy1, c.cy);
    ++celdas;
    float mayor = 0.0f;
    // An entry seen twice ends the walk: a broken list cannot loop.
    for (std::uint32_t i = c.cabeza; i != kFin; i = entradas_[i].siguiente) {
      if (i >= entradas_.size() || visto[i]) {
        return false;
      }
      const Entrada& e = entradas_[i];
      const std::uint32_t s = e.siguiente;
      if (columna(e.x) != c.cx || columna(e.y) != c.cy ||
          (s != kFin && (s >= entradas_.size() || entradas_[s].numero >= e.numero))) {
        return false;
      }
      visto[i] = true;
      ++vistos;
      mayor = std::max(mayor, e.radio);
    }
    if (mayor != c.radio) {
      return false;
    }
  }
  if (celdas != celdas_ || vistos != entradas_.size() || cx0 != cx0_ || cy0 != cy0_ ||
      cx1 != cx1_ || cy1 != cy1_) {
    return false;
  }
  // Checked last, with the box known right: each cell is where its lookup goes.
  for (const Celda& c : tabla_) {
    if (c.cabeza != kFin && celda(c.cx, c.cy) != &c) {
      return false;
    }
  }
  return true;
}
