// celdas_finas - small cells that remember which circles can govern a point inside them
#include "indice/celdas_finas.h"

#include <algorithm>
#include <cmath>

#include "indice/mezcla.h"
#include "model/entero.h"

namespace {

// Column and row, offset to be non-negative, each in 26 bits: the cells of side 1 reach
// 2^24 either way.
constexpr std::int64_t kDesplazamiento = std::int64_t{1} << 25;

std::uint64_t clave(int nivel, std::int32_t col, std::int32_t fila) {
  return std::uint64_t(nivel) << 52 | std::uint64_t(col + kDesplazamiento) << 26 |
         std::uint64_t(fila + kDesplazamiento);
}

}  // namespace

bool CeldasFinas::situar(const Vector& p, int nivel, std::int32_t& col, std::int32_t& fila) {
  // Written so that NaN fails too.
  if (!(std::fabs(p.x) < kExtension && std::fabs(p.y) < kExtension)) {
    return false;
  }
  // The quotient by a power of two is exact, so a point on an edge belongs to one cell only.
  const double l = lado(nivel);
  col = entero_truncado(std::floor(double(p.x) / l));
  fila = entero_truncado(std::floor(double(p.y) / l));
  return true;
}

Caja CeldasFinas::caja(int nivel, std::int32_t col, std::int32_t fila) {
  const double l = lado(nivel);
  return Caja{col * l, fila * l, (col + 1) * l, (fila + 1) * l};
}

CeldasFinas::Celda* CeldasFinas::buscar(int nivel, std::int32_t col, std::int32_t fila) {
  if (ranuras_.empty()) {
    return nullptr;
  }
  const std::uint64_t k = clave(nivel, col, fila);
  Ranura& r = ranuras_[ranura(k)];
  return r.clave == k ? &r.celda : nullptr;
}

CeldasFinas::Celda& CeldasFinas::crear(int nivel, std::int32_t col, std::int32_t fila) {
  // At most half full, so that a probe ends soon.
  if (2 * (ocupadas_ + 1) > ranuras_.size()) {
    crecer();
  }
  const std::uint64_t k = clave(nivel, col, fila);
  Ranura& r = ranuras_[ranura(k)];
  if (r.clave != k) {
    r.clave = k;
    r.celda = Celda();
    ++ocupadas_;
  }
  return r.celda;
}

void CeldasFinas::vaciar() {
  std::vector<Ranura>().swap(ranuras_);
  ocupadas_ = 0;
  bytes_entradas_ = 0;
}

void CeldasFinas::poner(Celda& c, const std::vector<Entrada>& entradas) {
  const std::size_t antes = c.entradas.capacity();
  if (entradas.size() < antes / 2) {
    // No room kept that the cell will not use again.
    std::vector<Entrada>().swap(c.entradas);
  }
  c.entradas.assign(entradas.begin(), entradas.end());
  bytes_entradas_ =
      bytes_entradas_ - antes * sizeof(Entrada) + c.entradas.capacity() * sizeof(Entrada);
}

void CeldasFinas::agregar(Celda& c, const Entrada& e) {
  const std::size_t antes = c.entradas.capacity();
  c.entradas.push_back(e);
  bytes_entradas_ += (c.entradas.capacity() - antes) * sizeof(Entrada);
}

std::size_t CeldasFinas::bytes() const {
  return ranuras_.capacity() * sizeof(Ranura) + bytes_entradas_;
}

std::size_t CeldasFinas::ranura(std::uint64_t k) const {
  return sondear(ranuras_, k);
}

void CeldasFinas::crecer() {
  const std::size_t tam = std::max<std::size_t>(256, ranuras_.size() * 2);
  std::vector<Ranura> viejas(tam);
  for (Ranura& r : viejas) {
    r.clave = kClaveVacia;
  }
  ranuras_.swap(viejas);
  for (Ranura& r : viejas) {
    if (r.clave != kClaveVacia) {
      Ranura& nueva = ranuras_[ranura(r.clave)];
      nueva.clave = r.clave;
      nueva.celda = std::move(r.celda);
    }
  }
}
