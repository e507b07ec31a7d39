// escenas_largas - the scenes a long session leaves, built directly from a fixed seed
#include "bench/escenas_largas.h"

#include <cstdint>
#include <vector>

namespace {

// A fixed stream of numbers (xorshift32), so every run builds the same scene.
class Azar {
 public:
  explicit Azar(std::uint32_t semilla) : estado_(semilla) {}
  /// A whole number in [a, b).
  int entre(int a, int b) {
    estado_ ^= estado_ << 13;
    estado_ ^= estado_ >> 17;
    estado_ ^= estado_ << 5;
    return a + static_cast<int>(estado_ % static_cast<std::uint32_t>(b - a));
  }

 private:
  std::uint32_t estado_;
};

constexpr int kRadioCrater = 50;
// A chain of craters: each one this many craters long, a step down or sideways from the last.
constexpr int kCraterPorCadena = 40;

void agregar_inicio(Obstaculos& l1) {
  l1.agregar(Circulo(550, 300, 200, false));
  l1.agregar(Circulo(400, 300, 200, true));
}

void agregar_cuerpo(Lista<Cuerpo>& cuerpos, const Cuerpo& c) {
  cuerpos.ir_ultimo();
  cuerpos.insertar_despues(c);
}

}  // namespace

void montar_sesion_de_gotas(Obstaculos& l1, Lista<Cuerpo>& cuerpos, int crateres, int gotas) {
  agregar_inicio(l1);
  Azar azar(0x5EED0001u);
  std::vector<Circulo> hechos;
  int x = 0, y = 0;
  for (int i = 0; i < crateres; ++i) {
    if (i % kCraterPorCadena == 0) {
      x = azar.entre(0, 1400);
      y = azar.entre(0, 600);
    } else {
      // Drops roll down and to the left, out of the window, digging as they go.
      x += azar.entre(-120, 40);
      y += azar.entre(-30, 90);
    }
    hechos.emplace_back(static_cast<float>(x), static_cast<float>(y),
                        static_cast<float>(kRadioCrater), false);
    l1.agregar(hechos.back());
  }
  for (int i = 0; i < gotas && !hechos.empty(); ++i) {
    const Circulo& c = hechos[static_cast<std::size_t>(azar.entre(0, int(hechos.size())))];
    // A drop as the program launches it, somewhere within its crater and on its way.
    Cuerpo d(0, 0, 1.0f, 50);
    d.posicion = Vector(c.centro.x + static_cast<float>(azar.entre(-30, 31)),
                        c.centro.y + static_cast<float>(azar.entre(-30, 31)));
    d.velocidad = Vector(static_cast<float>(azar.entre(-150, 151)),
                         static_cast<float>(azar.entre(-150, 151)));
    d.actualizar_centro();
    agregar_cuerpo(cuerpos, d);
  }
}

void montar_regiones_dibujadas(Obstaculos& l1, Lista<Cuerpo>& cuerpos, int regiones) {
  agregar_inicio(l1);
  Azar azar(0x5EED0002u);
  for (int i = 0; i < regiones; ++i) {
    l1.agregar(Circulo(static_cast<float>(azar.entre(0, 1400)),
                       static_cast<float>(azar.entre(0, 600)),
                       static_cast<float>(azar.entre(800, 1601)), false));
  }
  for (const Cuerpo& c : {Cuerpo(600, 300, 5, 0.05f, 0.4f), Cuerpo(650, 300, 5, 0.03f, 0.6f),
                          Cuerpo(700, 300, 3, 0.0f, 1.0f)}) {
    agregar_cuerpo(cuerpos, c);
  }
}
