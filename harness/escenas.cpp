// escenas - the scenes the tests and the benchmarks share
#include "harness/escenas.h"

#include <cstddef>

#include "app/bucle.h"
#include "app/escena_inicial.h"

namespace {

// A drop digs craters of this radius.
constexpr int kRadioCrater = 50;
// Craters are dug this far inside the window's edges.
constexpr int kMargen = 20;

}  // namespace

std::vector<Cuerpo> cuerpos_iniciales() {
  std::vector<Cuerpo> v;
  for (int i = 0; i < kNumCuerposIniciales; ++i) {
    v.push_back(cuerpo_inicial(i));
  }
  return v;
}

std::vector<Circulo> circulos_iniciales() {
  std::vector<Circulo> v;
  for (int i = 0; i < kNumCirculosIniciales; ++i) {
    v.push_back(circulo_inicial(i));
  }
  return v;
}

void montar_escena_inicial(Escena& escena) {
  escena.l1.vaciar();
  escena.lc.vaciar();
  escena.lp.vaciar();
  static_cast<EstadoEscena&>(escena) = EstadoEscena();
  for (const Cuerpo& c : cuerpos_iniciales()) {
    escena.lc.ir_ultimo();
    escena.lc.insertar_despues(c);
  }
  escena.bola = gota_inicial();
  for (const Circulo& c : circulos_iniciales()) {
    escena.l1.agregar(c);
  }
}

std::vector<Circulo> campo_de_regiones_y_rocas(Azar& azar, int n) {
  std::vector<Circulo> campo = circulos_iniciales();
  for (int i = 0; i < n; ++i) {
    const bool solido = azar.una_de(4);
    const int x = azar.hasta(kAnchoVentana);
    const int y = azar.hasta(kAltoVentana);
    const int radio = solido ? azar.entero_entre(5, 35) : azar.entero_entre(20, 140);
    campo.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(radio),
                       solido);
  }
  return campo;
}

std::vector<Circulo> campo_de_crateres(Azar& azar, int circulos) {
  std::vector<Circulo> campo = circulos_iniciales();
  while (static_cast<int>(campo.size()) < circulos) {
    const int x = azar.entero_entre(kMargen, kAnchoVentana - kMargen);
    const int y = azar.entero_entre(kMargen, kAltoVentana - kMargen);
    campo.emplace_back(static_cast<float>(x), static_cast<float>(y),
                       static_cast<float>(kRadioCrater), false);
  }
  return campo;
}

std::vector<Cuerpo> cuerpos_en_crateres(Azar& azar, const std::vector<Circulo>& campo, int n) {
  const int primero = kNumCirculosIniciales;
  const int crateres = static_cast<int>(campo.size()) - primero;
  std::vector<Cuerpo> v;
  for (int i = 0; i < n; ++i) {
    const Circulo& c = campo[static_cast<std::size_t>(primero + azar.hasta(crateres))];
    Cuerpo b = cuerpo_inicial(i % kNumCuerposIniciales);
    const int dx = azar.entero_entre(-kRadioCrater / 2, kRadioCrater / 2 + 1);
    const int dy = azar.entero_entre(-kRadioCrater / 2, kRadioCrater / 2 + 1);
    b.posicion = Vector(c.centro.x + static_cast<float>(dx), c.centro.y + static_cast<float>(dy));
    b.actualizar_centro();
    v.push_back(b);
  }
  return v;
}
