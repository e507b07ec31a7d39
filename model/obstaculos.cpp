// obstaculos - the obstacle circles in the order they were added, and the search among them
#include "model/obstaculos.h"

namespace {

/// A copy made field by field. Every search hands one back, and the address sanitizer turns
/// a whole-struct copy into a checked call: a tenth of a pass in the fuzzers.
Circulo copia(const Circulo& c) {
  Circulo r;
  r.centro = Vector(c.centro.x, c.centro.y, c.centro.modulo);
  r.radio = c.radio;
  r.solido = c.solido;
  return r;
}

}  // namespace

Circulo buscar_recorriendo(Lista<Circulo>& lista, const Vector& p) {
  Recorrido r(p);
  Circulo cir;
  for (lista.ir_primero(); lista.obtener(cir); lista.avanzar()) {
    r.ver(cir);
  }
  return r.gobernante();
}

Obstaculos::Obstaculos(Indice::Modo modo) : indice_(modo) {}

bool Obstaculos::agregar(const Circulo& c) {
  lista_.ir_ultimo();
  if (!lista_.insertar_despues(c)) {
    return false;
  }
  if (!indice_.agregar(c)) {
    // The two stay in step: the circle leaves the list again.
    lista_.ir_ultimo();
    lista_.eliminar();
    return false;
  }
  return true;
}

bool Obstaculos::agregar_varios(const Circulo* circulos, std::size_t n) {
  std::size_t puestos = 0;
  for (; puestos < n; ++puestos) {
    lista_.ir_ultimo();
    if (!lista_.insertar_despues(circulos[puestos])) {
      break;
    }
  }
  if (puestos == n && indice_.agregar_varios(circulos, n)) {
    return true;
  }
  // The two stay in step: the circles leave the list again.
  for (; puestos > 0; --puestos) {
    lista_.ir_ultimo();
    lista_.eliminar();
  }
  return false;
}

void Obstaculos::vaciar() {
  ++vaciados_;
  lista_.vaciar();
  indice_.vaciar();
}

Circulo Obstaculos::buscar(const Vector& p) {
  std::uint32_t pista = kSinPista;
  return buscar(p, pista);
}

Circulo Obstaculos::buscar(const Vector& p, std::uint32_t& pista) {
  const std::uint32_t n = indice_.buscar(p, pista);
  // The scan leaves the cursor past the end; so does this search.
  lista_.ir_ultimo();
  lista_.avanzar();
  return n == Indice::kNinguno ? Circulo() : copia(indice_.circulo(n));
}
