// indice_fuzz - the circle index driven directly: every answer against the full scan
//
// The input is a stream of operations: append a circle, remove every circle, search at a
// point with a hint, or search the same way through the other mode. Floats come from a
// table of hostile values (NaN, infinities, signed zeros, denormals, 1e30 either way), from
// whole pixels, from raw bits, or from the rim, the 1.2-radius and 10-radius marks of a
// circle already held, nudged a few units in the last place. After every change the index
// must pass validar(); every search must give the circle, and the hint, that Recorrido
// gives over the same circles in order.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "indice/indice.h"

namespace {

// An input appends at most this many circles and switches modes at most this often:
// validar() and the scan walk every circle after every change, and a switch indexes them all
// again, so that more of either would give the search fewer inputs a second.
constexpr std::size_t kMaxCirculos = 1024;
constexpr int kMaxCambios = 4;

class Lector {
 public:
  Lector(const std::uint8_t* datos, std::size_t n) : p_(datos), fin_(datos + n) {}
  bool vacio() const { return p_ == fin_; }
  std::uint8_t byte() { return p_ == fin_ ? 0 : *p_++; }
  std::uint32_t palabra() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      v = v << 8 | byte();
    }
    return v;
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* fin_;
};

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kRaros[] = {
    std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 0.0f, -0.0f,
    std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(), 1e30f, -1e30f, 1e-30f, 1e15f, -1e15f, 1e-3f,
    // Where the cells of small circles end: 2^30, and the float below.
    1073741824.0f, -1073741760.0f};

float empujar(float v, int ulps) {
  for (; ulps > 0; --ulps) {
    v = std::nextafter(v, kInf);
  }
  for (; ulps < 0; ++ulps) {
    v = std::nextafter(v, -kInf);
  }
  return v;
}

/// A float of any kind the stream asks for.
float valor(Lector& l) {
  const std::uint8_t tipo = l.byte();
  if (tipo < 32) {
    return kRaros[tipo % std::size(kRaros)];
  }
  if (tipo < 160) {
    // Whole pixels around the window, as the editor and the craters place circles.
    const std::uint8_t alto = l.byte();
    return static_cast<float>(static_cast<std::int16_t>(alto << 8 | l.byte()));
  }
  if (tipo < 200) {
    // Tenths of a pixel: fractions, and ties between circles on a coarse lattice.
    return static_cast<float>(static_cast<std::int8_t>(l.byte())) * 10.0f;
  }
  return std::bit_cast<float>(l.palabra());
}

/// A radius of the small circles the cells hold (at most 64): whole and half pixels, the
/// limit a few units in the last place either side, or any float.
float radio_pequeno(Lector& l) {
  const std::uint8_t tipo = l.byte();
  if (tipo < 128) {
    return static_cast<float>(tipo) * 0.5f;
  }
  if (tipo < 192) {
    return empujar(64.0f, static_cast<int>(tipo % 9) - 4);
  }
  return valor(l);
}

/// A point: any two floats, or one on a mark of a circle held (its centre, its rim, 1.2 or
/// 10 radii out along an axis or a diagonal), a few units in the last place either side.
Vector punto(Lector& l, const std::vector<Circulo>& circulos) {
  const std::uint8_t tipo = l.byte();
  if (circulos.empty() || tipo < 96) {
    const float x = valor(l);
    return Vector(x, valor(l));
  }
  const Circulo& c = circulos[l.byte() % circulos.size()];
  const double marcas[] = {0.0, 1.0, 1.2, 10.0, 0.5, 2.0};
  const double k = marcas[tipo % std::size(marcas)];
  const double diagonal = 0.7071067811865476;
  const bool en_diagonal = (tipo / 8) % 2 == 1;
  const double dx = en_diagonal ? diagonal : ((tipo / 16) % 2 == 1 ? -1.0 : 1.0);
  const double dy = en_diagonal ? diagonal : 0.0;
  const auto a_float = [](double v) {
    return std::fabs(v) > double(std::numeric_limits<float>::max())
               ? std::copysign(kInf, static_cast<float>(v))
               : static_cast<float>(v);
  };
  const int ulps = static_cast<int>(l.byte() % 9) - 4;
  const float x = empujar(a_float(double(c.centro.x) + dx * k * double(c.radio)), ulps);
  const float y = a_float(double(c.centro.y) + dy * k * double(c.radio));
  return Vector(x, y);
}

void romper(const char* que, std::size_t circulos) {
  std::fprintf(stderr, "indice_fuzz: %s (with %zu circles)\n", que, circulos);
  std::abort();
}

bool mismos_bits(const Circulo& a, const Circulo& b) {
  return std::bit_cast<std::uint32_t>(a.centro.x) == std::bit_cast<std::uint32_t>(b.centro.x) &&
         std::bit_cast<std::uint32_t>(a.centro.y) == std::bit_cast<std::uint32_t>(b.centro.y) &&
         std::bit_cast<std::uint32_t>(a.centro.modulo) ==
             std::bit_cast<std::uint32_t>(b.centro.modulo) &&
         std::bit_cast<std::uint32_t>(a.radio) == std::bit_cast<std::uint32_t>(b.radio) &&
         a.solido == b.solido;
}

/// One search through the index, checked against the scan over the same circles.
void comprobar_busqueda(Indice& indice, const std::vector<Circulo>& circulos, const Vector& p,
                        std::uint32_t& pista) {
  Recorrido r(p);
  for (const Circulo& c : circulos) {
    r.ver(c);
  }
  const std::uint32_t n = indice.buscar(p, pista);
  if (n != r.numero()) {
    std::fprintf(stderr, "at (%a, %a): the index gives %u, the scan %u\n", double(p.x), double(p.y),
                 unsigned(n), unsigned(r.numero()));
    romper("the index and the scan find different circles", circulos.size());
  }
  if (n != Indice::kNinguno && !mismos_bits(indice.circulo(n), circulos[n])) {
    romper("the circle handed back is not the one appended", circulos.size());
  }
  const bool region = n != Indice::kNinguno && !circulos[n].solido;
  if (pista != (region ? n : Indice::kNinguno)) {
    romper("the hint handed back is not the open region found", circulos.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tam) {
  Lector l(datos, tam);
  Indice indice;
  std::vector<Circulo> circulos;
  std::uint32_t pista = Indice::kNinguno;
  int cambios = 0;
  while (!l.vacio()) {
    const std::uint8_t op = l.byte();
    if (op < 112) {
      if (circulos.size() == kMaxCirculos) {
        continue;
      }
      Circulo c;
      const float x = valor(l);
      const float y = valor(l);
      // Now and then a cached length that is not the centre's own: it must come back as is.
      c.centro = op % 16 == 0 ? Vector(x, y, valor(l)) : Vector(x, y);
      // Half the circles small, for the cells; the others of any radius, for the trees.
      c.radio = op % 2 == 0 ? radio_pequeno(l) : valor(l);
      c.solido = op % 3 == 0;
      if (!indice.agregar(c)) {
        romper("an append failed with memory to spare", circulos.size());
      }
      circulos.push_back(c);
    } else if (op < 116) {
      indice.vaciar();
      circulos.clear();
    } else if (op < 118 && cambios < kMaxCambios) {
      ++cambios;
      // Through the other mode and back: the structure is built anew from the circles held.
      indice.elegir(Indice::Modo::recorrido);
      std::uint32_t otra = pista;
      comprobar_busqueda(indice, circulos, punto(l, circulos), otra);
      indice.elegir(Indice::Modo::indexado);
    } else {
      // A hint: none, the last one handed back, or any number at all, past the end included.
      const std::uint8_t h = l.byte();
      if (h < 64) {
        pista = Indice::kNinguno;
      } else if (h >= 128) {
        pista = static_cast<std::uint32_t>(h - 128) % (circulos.size() + 2);
      }
      comprobar_busqueda(indice, circulos, punto(l, circulos), pista);
      continue;
    }
    if (indice.cantidad() != circulos.size()) {
      romper("the index holds another number of circles", circulos.size());
    }
    if (!indice.validar()) {
      romper("validar() fails", circulos.size());
    }
  }
  return 0;
}
