// escenas - the scenes the tests and the benchmarks share
#include "harness/escenas.h"

#include <cstddef>
#include <sstream>

#include "app/bucle.h"
#include "app/escena_inicial.h"

namespace {

// A drop digs craters of this radius.
constexpr int kRadioCrater = 50;
// Craters are dug this far inside the window's edges.
constexpr int kMargen = 20;
// A chain of craters of a long drop session: this many, each a step down or sideways from
// the last.
constexpr int kCrateresPorCadena = 40;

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

std::vector<Circulo> campo_de_sesion_de_gotas(Azar& azar, int crateres) {
  std::vector<Circulo> campo = circulos_iniciales();
  int x = 0;
  int y = 0;
  for (int i = 0; i < crateres; ++i) {
    if (i % kCrateresPorCadena == 0) {
      x = azar.hasta(kAnchoVentana);
      y = azar.hasta(kAltoVentana);
    } else {
      // Drops roll down and to the left, out of the window, digging as they go.
      x += azar.entero_entre(-120, 40);
      y += azar.entero_entre(-30, 90);
    }
    campo.emplace_back(static_cast<float>(x), static_cast<float>(y),
                       static_cast<float>(kRadioCrater), false);
  }
  return campo;
}

std::vector<Cuerpo> gotas_en_crateres(Azar& azar, const std::vector<Circulo>& campo, int n) {
  const int primero = kNumCirculosIniciales;
  const int crateres = static_cast<int>(campo.size()) - primero;
  std::vector<Cuerpo> v;
  for (int i = 0; i < n; ++i) {
    const Circulo& c = campo[static_cast<std::size_t>(primero + azar.hasta(crateres))];
    Cuerpo d = gota_inicial();
    const int dx = azar.entero_entre(-30, 31);
    const int dy = azar.entero_entre(-30, 31);
    d.posicion = Vector(c.centro.x + static_cast<float>(dx), c.centro.y + static_cast<float>(dy));
    d.velocidad = Vector(static_cast<float>(azar.entero_entre(-150, 151)),
                         static_cast<float>(azar.entero_entre(-150, 151)));
    d.actualizar_centro();
    v.push_back(d);
  }
  return v;
}

std::vector<Circulo> campo_de_regiones_dibujadas(Azar& azar, int n) {
  std::vector<Circulo> campo = circulos_iniciales();
  for (int i = 0; i < n; ++i) {
    const int x = azar.hasta(kAnchoVentana);
    const int y = azar.hasta(kAltoVentana);
    const int radio = azar.entero_entre(800, 1601);
    campo.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(radio),
                       false);
  }
  return campo;
}

std::string guion_de_gotas(Azar& azar, int gotas) {
  std::ostringstream s;
  // The first press of C only arms the key.
  s << "at 0 keydown c\nat 1 keyup c\n";
  for (int k = 0; k < gotas; ++k) {
    const long base = 2 + 3L * k;
    const int x = azar.hasta(kAnchoVentana);
    const int y = azar.hasta(kAltoVentana);
    s << "at " << base << " motion " << x << ' ' << y << '\n';
    s << "at " << base + 1 << " keydown c\n";
    s << "at " << base + 2 << " keyup c\n";
  }
  s << "run " << 2 + 3L * gotas + 200 << '\n';
  return s.str();
}

std::string guion_de_regiones(Azar& azar, int regiones, int radio_min, int radio_max) {
  std::ostringstream s;
  for (int k = 0; k < regiones; ++k) {
    const long base = 12L * k;
    const int x = azar.hasta(kAnchoVentana);
    const int y = azar.hasta(kAltoVentana);
    const int r = azar.entero_entre(radio_min, radio_max + 1);
    s << "at " << base << " motion " << x << ' ' << y << '\n';
    s << "at " << base + 1 << " buttondown\n";
    s << "at " << base + 2 << " motion " << x + r << ' ' << y << '\n';
    s << "at " << base + 11 << " buttonup\n";
  }
  s << "run " << 12L * regiones + 10 << '\n';
  return s.str();
}
