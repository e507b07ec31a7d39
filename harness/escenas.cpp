// escenas - the scenes the tests and the benchmarks share
#include "harness/escenas.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <sstream>

#include "bucle/bucle.h"
#include "bucle/escena_inicial.h"

namespace {

// A drop digs craters of this radius.
constexpr int kRadioCrater = 50;
// Craters are dug this far inside the window's edges.
constexpr int kMargen = 20;
// A chain of craters of a long drop session: this many, each a step down or sideways from
// the last.
constexpr int kCrateresPorCadena = 40;

// Moves by a single representable float, the smallest step there is. The largest finite float
// steps to infinity, and NaN stays NaN.
float siguiente(float v) {
  return std::nextafter(v, std::numeric_limits<float>::infinity());
}

float anterior(float v) {
  return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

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
  // The cast limits the assignment to the EstadoEscena part: assigning a whole new Escena would
  // replace the lists too.
  static_cast<EstadoEscena&>(escena) = EstadoEscena();
  for (const Cuerpo& c : cuerpos_iniciales()) {
    // insertar_despues works from the cursor, so it is moved to the end each time and the bodies
    // keep their index order.
    escena.lc.ir_ultimo();
    escena.lc.insertar_despues(c);
  }
  escena.bola = gota_inicial();
  for (const Circulo& c : circulos_iniciales()) {
    escena.l1.agregar(c);
  }
}

// The initial circles come first and n random ones follow. About one in four is solid, with a
// radius of 5 to 34; the others have 20 to 139.
std::vector<Circulo> campo_de_regiones_y_rocas(Azar& azar, int n) {
  std::vector<Circulo> campo = circulos_iniciales();
  for (int i = 0; i < n; ++i) {
    const bool solido = azar.una_de(4);
    // Each draw has its own statement because C++ leaves the order in which arguments are
    // evaluated open. Reordering these lines changes the scene every seed gives.
    const int x = azar.hasta(kAnchoVentana);
    const int y = azar.hasta(kAltoVentana);
    const int radio = solido ? azar.entero_entre(5, 35) : azar.entero_entre(20, 140);
    campo.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(radio),
                       solido);
  }
  return campo;
}

// circulos is the size of the whole field, the initial circles included. A number no larger than
// theirs adds no crater.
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

// campo must start with the initial circles and hold at least one more, since the crater is picked
// with hasta, which needs n above 0.
std::vector<Cuerpo> cuerpos_en_crateres(Azar& azar, const std::vector<Circulo>& campo, int n) {
  const int primero = kNumCirculosIniciales;
  const int crateres = static_cast<int>(campo.size()) - primero;
  std::vector<Cuerpo> v;
  for (int i = 0; i < n; ++i) {
    const Circulo& c = campo[static_cast<std::size_t>(primero + azar.hasta(crateres))];
    Cuerpo b = cuerpo_inicial(i % kNumCuerposIniciales);
    // The upper bound is exclusive, hence the + 1: offsets run from -25 to 25. The farthest corner
    // is about 35.4 from the centre, still inside a crater of radius 50.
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
    // Circles 0, 40, 80 and so on start a new chain anywhere in the window; the others step from
    // the one before. Steps average about 40 to the left and 30 down, and nothing clamps them, so
    // a full chain drifts some 1600 left and 1150 down.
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

// Needs a campo laid out as for cuerpos_en_crateres. Offsets reach 30 on each axis, about 42.4 at
// the corner, so a drop's position starts within a crater of radius 50.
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

// Writes the script as text, one event a line, with the passes in rising order.
std::string guion_de_gotas(Azar& azar, int gotas) {
  std::ostringstream s;
  // The first press of C only arms the key.
  s << "at 0 keydown c\nat 1 keyup c\n";
  for (int k = 0; k < gotas; ++k) {
    // Three passes a drop, after the two of the arming press: drop 0 takes passes 2 to 4, drop 1
    // takes 5 to 7. The release must come before the next press.
    const long base = 2 + 3L * k;
    const int x = azar.hasta(kAnchoVentana);
    const int y = azar.hasta(kAltoVentana);
    s << "at " << base << " motion " << x << ' ' << y << '\n';
    s << "at " << base + 1 << " keydown c\n";
    s << "at " << base + 2 << " keyup c\n";
  }
  // The last release is at pass 3 * gotas + 1, so some 200 passes remain after it. For 10 drops
  // that is pass 31 of 232.
  s << "run " << 2 + 3L * gotas + 200 << '\n';
  return s.str();
}

// Each region is a drag of the pointer: press at the centre, move r to the right, release.
// radio_max is included, and radio_min must not be above it.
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
  // The last release is at pass 12 * regiones - 1: with 3 regions, pass 35 of 46.
  s << "run " << 12L * regiones + 10 << '\n';
  return s.str();
}

// Values that upset float arithmetic: NaN compares false with everything, 1e20 squared overflows
// to infinity and 1e-30 squared underflows to zero. Adding one changes what existing seeds give.
float valor_raro(Azar& s) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float raros[] = {std::numeric_limits<float>::quiet_NaN(),
                         kInf,
                         -kInf,
                         -1.0f,
                         -50.0f,
                         -0.0f,
                         0.0f,
                         1e-30f,
                         std::numeric_limits<float>::denorm_min(),
                         1e20f,
                         -1e20f,
                         std::numeric_limits<float>::max()};
  return raros[s.hasta(static_cast<int>(std::size(raros)))];
}

Circulo circulo_al_azar(Azar& s, const std::vector<Circulo>& previos) {
  // A repeat of an earlier circle with its kind drawn again, so two circles may coincide exactly
  // and yet differ in solido.
  if (!previos.empty() && s.una_de(8)) {
    Circulo c = previos[static_cast<std::size_t>(s.hasta(static_cast<int>(previos.size())))];
    c.solido = s.una_de(2);
    return c;
  }
  // One circle in six keeps its fractions; the rest are floored to whole numbers, which makes
  // exact contacts far more likely.
  const bool fraccion = s.una_de(6);
  const auto coordenada = [&](double a, double b) {
    const double v = s.entre(a, b);
    return static_cast<float>(fraccion ? v : std::floor(v));
  };
  float x = coordenada(-300, 1700);
  float y = coordenada(-300, 900);
  float r = 0;
  // Out of ten radii, on average one is zero, one is huge, two are below 300 and six below 80.
  switch (s.hasta(10)) {
    case 0:
      r = 0;
      break;
    case 1:
      r = coordenada(2000, 20000);
      break;
    case 2:
    case 3:
      r = coordenada(1, 300);
      break;
    default:
      r = coordenada(1, 80);
      break;
  }
  // One circle in forty gets a single odd value, so the other two still look ordinary.
  if (s.una_de(40)) {
    switch (s.hasta(3)) {
      case 0:
        x = valor_raro(s);
        break;
      case 1:
        y = valor_raro(s);
        break;
      default:
        r = valor_raro(s);
        break;
    }
  }
  return Circulo(x, y, r, s.una_de(3));
}

// Converting a double beyond float's range is undefined in C++, so such values become an infinity
// of the same sign first. NaN fails the comparison and passes through as NaN.
float a_float(double v) {
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) {
    return static_cast<float>(std::copysign(std::numeric_limits<double>::infinity(), v));
  }
  return static_cast<float>(v);
}

Vector punto_al_azar(Azar& s, const std::vector<Circulo>& circulos) {
  // With no circles the type is fixed at 5, which skips both branches that pick one. Otherwise
  // half the points are placed around a circle, one in eight at a centre and the rest freely.
  const int tipo = circulos.empty() ? 5 : s.hasta(8);
  if (tipo < 4) {
    const Circulo& c =
        circulos[static_cast<std::size_t>(s.hasta(static_cast<int>(circulos.size())))];
    // Multiples of the radius: on the edge, a little outside, far outside, or anywhere up to 1.3.
    // The last is drawn whatever tipo is, so the four types use up the stream alike.
    const double radios[] = {1.0, 1.2, 10.0, s.entre(0, 1.3)};
    const double k = radios[tipo];
    double dx = 1;
    double dy = 0;
    // One in three keeps the direction (1, 0), which leaves y exactly at the centre's; the others
    // take any angle.
    if (!s.una_de(3)) {
      const double angulo = s.entre(0, 6.283185307179586);
      dx = std::cos(angulo);
      dy = std::sin(angulo);
    }
    float x = a_float(double(c.centro.x) + dx * k * double(c.radio));
    float y = a_float(double(c.centro.y) + dy * k * double(c.radio));
    // Nudges x by -2 to 2 floats, i counting towards zero. For a centre at x = 100, radius 50 and
    // direction (1, 0), x = 150 with i = 2 ends two floats past the edge.
    for (int i = s.hasta(5) - 2; i != 0; i += i < 0 ? 1 : -1) {
      x = i < 0 ? anterior(x) : siguiente(x);
    }
    return Vector(x, y);
  }
  if (tipo == 4) {
    const Circulo& c =
        circulos[static_cast<std::size_t>(s.hasta(static_cast<int>(circulos.size())))];
    return c.centro;
  }
  if (s.una_de(50)) {
    return Vector(valor_raro(s), s.una_de(2) ? 300.0f : valor_raro(s));
  }
  if (s.una_de(10)) {
    return Vector(static_cast<float>(s.entre(-1e7, 1e7)), static_cast<float>(s.entre(-1e7, 1e7)));
  }
  return Vector(static_cast<float>(s.entre(-400, 1800)), static_cast<float>(s.entre(-400, 1000)));
}

// Centres and radii are multiples of 10, so circles often touch or coincide exactly: centres (0,
// 0) and (30, 40) are 50 apart, the sum of radii 20 and 30.
Circulo circulo_en_red(Azar& s) {
  const float radios[] = {10, 20, 30, 40, 50};
  return Circulo(static_cast<float>(10 * s.hasta(12)), static_cast<float>(10 * s.hasta(12)),
                 radios[s.hasta(5)], s.una_de(3));
}

// Whole coordinates from -10 to 129, a little beyond the centres' 0 to 110 on both sides, so
// points often fall exactly on an edge.
Vector punto_en_red(Azar& s) {
  return Vector(static_cast<float>(s.hasta(140) - 10), static_cast<float>(s.hasta(140) - 10));
}

Circulo circulo_de_sesion(Azar& s, const std::vector<Circulo>& previos) {
  const auto entero = [&](double a, double b) {
    return static_cast<float>(std::floor(s.entre(a, b)));
  };
  Circulo c;
  switch (s.hasta(7)) {
    case 0:
    case 1:
      // ultimo is whatever circle came last, not always a crater, and a NaN or infinite centre
      // carries over to this one. One time in six a new chain starts far away instead.
      if (!previos.empty() && !s.una_de(6)) {
        // The next crater of a chain, dug into the last one.
        const Circulo& ultimo = previos.back();
        c = Circulo(ultimo.centro.x + entero(-90, 90), ultimo.centro.y + entero(-20, 100), 50,
                    false);
      } else {
        c = Circulo(entero(-1e5, 1e5), entero(-1e3, 1e6), 50, false);
      }
      break;
    case 2:
      c = Circulo(entero(-32768, 32768), entero(-32768, 32768), entero(0, 92682), false);
      break;
    case 3:
      c = Circulo(entero(0, 1400), entero(0, 600), entero(800, 1601), false);
      break;
    case 4:
      // With nothing to copy yet, this case falls through to the coarse grid below, where centres
      // 1000 apart with radii of 500 touch exactly.
      if (!previos.empty()) {
        c = previos[static_cast<std::size_t>(s.hasta(static_cast<int>(previos.size())))];
        break;
      }
      [[fallthrough]];
    case 5: {
      const float radios[] = {500, 1000, 2000};
      c = Circulo(static_cast<float>(1000 * s.hasta(5)), static_cast<float>(1000 * s.hasta(5)),
                  radios[s.hasta(3)], false);
      break;
    }
    default:
      c = Circulo(entero(-1e4, 1e4), entero(-1e4, 1e5), entero(1, 300), false);
      break;
  }
  // Set after the switch, so it overrides the false given above and the kind of a copied circle.
  c.solido = s.una_de(4);
  if (s.una_de(60)) {
    switch (s.hasta(3)) {
      case 0:
        c.centro = Vector(valor_raro(s), c.centro.y);
        break;
      case 1:
        c.centro = Vector(c.centro.x, valor_raro(s));
        break;
      default:
        c.radio = valor_raro(s);
        break;
    }
  }
  return c;
}

Vector punto_de_sesion(Azar& s, const std::vector<Circulo>& circulos) {
  // One point in eight lies at a y from 600 up to two million, for the distant craters
  // circulo_de_sesion makes.
  if (s.una_de(8)) {
    return Vector(static_cast<float>(s.entre(-2e5, 2e5)), static_cast<float>(s.entre(600, 2e6)));
  }
  return punto_al_azar(s, circulos);
}
