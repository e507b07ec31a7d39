// movimiento_test - the governing-circle search and one body's step against it
#include "dynamics/movimiento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/escena_inicial.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "support/exacto.h"
#include "support/paso_referencia.h"

namespace {

// A body with the given state; gravity off unless a case sets it, so hand sums stay short.
Cuerpo cuerpo_en(float x, float y, float vx = 0, float vy = 0) {
  Cuerpo c;
  c.posicion = Vector(x, y);
  c.velocidad = Vector(vx, vy);
  c.gravedad = Vector(0.0f, 0.0f);
  return c;
}

float siguiente(float v) {
  return std::nextafter(v, std::numeric_limits<float>::infinity());
}

float anterior(float v) {
  return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

// ---- Governing circle ----------------------------------------------------------------

struct CasoBusqueda {
  std::string nombre;
  std::vector<Circulo> circulos;
  float x, y;
  int esperado;  ///< index into circulos; -1 for the default circle
};

class BuscarCirculo : public ::testing::TestWithParam<CasoBusqueda> {};

// The full scan and the search through the grid, each from a cursor left on the first circle.
TEST_P(BuscarCirculo, EligeElCirculoQueGobierna) {
  const CasoBusqueda& caso = GetParam();
  Lista<Circulo> lista;
  Obstaculos l1;
  for (const Circulo& c : caso.circulos) {
    lista.ir_ultimo();
    lista.insertar_despues(c);
    l1.agregar(c);
  }
  lista.ir_primero();
  l1.ir_primero();
  const Circulo esperado = caso.esperado < 0 ? Circulo() : caso.circulos[caso.esperado];

  const Circulo lineal = buscar_circulo_lineal(lista, cuerpo_en(caso.x, caso.y));
  const Circulo ret = buscar_circulo(l1, cuerpo_en(caso.x, caso.y));

  for (const Circulo& r : {lineal, ret}) {
    EXPECT_BITS(r.centro.x, esperado.centro.x);
    EXPECT_BITS(r.centro.y, esperado.centro.y);
    EXPECT_BITS(r.radio, esperado.radio);
    EXPECT_EQ(r.solido, esperado.solido);
  }
  EXPECT_TRUE(lista.fin()) << "the scan leaves the cursor past the end";
  EXPECT_TRUE(l1.fin()) << "so does the search through the grid";
}

const Circulo kAbierto(0, 0, 100, false);

INSTANTIATE_TEST_SUITE_P(
    Tabla, BuscarCirculo,
    ::testing::Values(
        CasoBusqueda{"lista_vacia", {}, 10, 10, -1},
        CasoBusqueda{"dentro_de_una_region", {kAbierto}, 10, 0, 0},
        CasoBusqueda{"la_menor_razon_gana_aunque_sea_antigua",
                     {Circulo(300, 0, 100, false), kAbierto},
                     250,
                     0,
                     0},
        CasoBusqueda{"la_menor_razon_gana_aunque_sea_nueva",
                     {kAbierto, Circulo(300, 0, 100, false)},
                     250,
                     0,
                     1},
        // 5/10 against 95/1000: the ratio decides, not the distance.
        CasoBusqueda{"razon_y_no_distancia",
                     {Circulo(0, 0, 10, false), Circulo(100, 0, 1000, false)},
                     5,
                     0,
                     1},
        CasoBusqueda{"empate_gana_la_anterior", {kAbierto, Circulo(200, 0, 100, false)}, 100, 0, 0},
        CasoBusqueda{
            "la_roca_anula_una_region_mas_cercana", {kAbierto, Circulo(20, 0, 50, true)}, 10, 0, 1},
        CasoBusqueda{"la_roca_incluye_su_borde", {Circulo(0, 0, 100, true)}, 100, 0, 0},
        CasoBusqueda{
            "la_roca_no_pasa_de_su_borde", {Circulo(0, 0, 100, true)}, siguiente(100.0f), 0, -1},
        CasoBusqueda{"roca_posterior_anula_roca_anterior",
                     {Circulo(0, 0, 100, true), Circulo(50, 0, 100, true)},
                     10,
                     0,
                     1},
        CasoBusqueda{"roca_anterior_no_anula_region_posterior_cercana",
                     {Circulo(0, 0, 100, true), Circulo(50, 0, 100, false)},
                     10,
                     0,
                     1},
        CasoBusqueda{"crater_libera_un_cuerpo_en_la_roca",
                     {Circulo(0, 0, 100, true), Circulo(50, 0, 50, false)},
                     60,
                     0,
                     1},
        // After a containing solid disc a later region must be nearer than 1.2 radii.
        CasoBusqueda{"region_tras_la_roca_a_1_2_radios_no_gobierna",
                     {Circulo(0, 0, 200, true), Circulo(200, 0, 50, false)},
                     140,
                     0,
                     0},
        CasoBusqueda{"region_tras_la_roca_a_menos_de_1_2_radios_gobierna",
                     {Circulo(0, 0, 200, true), Circulo(200, 0, 50, false)},
                     siguiente(140.0f),
                     0,
                     1},
        CasoBusqueda{"radio_cero_en_su_centro_no_gobierna",
                     {Circulo(0, 0, 0, false), Circulo(0, 0, 0, true)},
                     0,
                     0,
                     -1},
        CasoBusqueda{"radio_cero_fuera_de_su_centro_no_gobierna",
                     {Circulo(0, 0, 0, false), Circulo(0, 0, 0, true)},
                     5,
                     0,
                     -1},
        CasoBusqueda{
            "radio_cero_no_gana_a_una_region_real", {kAbierto, Circulo(10, 0, 0, false)}, 10, 0, 0},
        // Both lengths underflow to 0: a tie at ratio 0, which the older wins however far
        // apart the index keeps the two (their radii put them at different levels).
        CasoBusqueda{"empate_en_cero_por_desbordamiento_gana_la_anterior",
                     {Circulo(1e-23f, 0, 50, false), Circulo(-1e-23f, 0, 10, false)},
                     0,
                     0,
                     0},
        CasoBusqueda{"a_diez_radios_no_gobierna", {Circulo(0, 0, 10, false)}, 100, 0, -1},
        CasoBusqueda{
            "a_menos_de_diez_radios_gobierna", {Circulo(0, 0, 10, false)}, anterior(100.0f), 0, 0}),
    [](const ::testing::TestParamInfo<CasoBusqueda>& info) { return info.param.nombre; });

// ---- The grid against the full scan ------------------------------------------------

/// A value no playfield holds: not finite, negative, signed zero, tiny or huge.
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

/// Whole pixels as the editor and the craters place them, now and then a fraction, a copy
/// of an earlier circle (a tie), a circle off the window or bigger than it, a rare field.
Circulo circulo_al_azar(Azar& s, const std::vector<Circulo>& previos) {
  if (!previos.empty() && s.una_de(8)) {
    Circulo c = previos[static_cast<std::size_t>(s.hasta(static_cast<int>(previos.size())))];
    c.solido = s.una_de(2);
    return c;
  }
  const bool fraccion = s.una_de(6);
  const auto coordenada = [&](double a, double b) {
    const double v = s.entre(a, b);
    return static_cast<float>(fraccion ? v : std::floor(v));
  };
  float x = coordenada(-300, 1700);
  float y = coordenada(-300, 900);
  float r = 0;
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

/// Rounded to float; beyond its range, infinity (a conversion from there would be undefined).
float a_float(double v) {
  if (std::fabs(v) > double(std::numeric_limits<float>::max())) {
    return static_cast<float>(std::copysign(std::numeric_limits<double>::infinity(), v));
  }
  return static_cast<float>(v);
}

/// Points where the choice is close: on rims and at 1.2 or 10 radii (and a few units in the
/// last place either side), on centres, anywhere around the window, far away, not finite.
Vector punto_al_azar(Azar& s, const std::vector<Circulo>& circulos) {
  const int tipo = circulos.empty() ? 5 : s.hasta(8);
  if (tipo < 4) {
    const Circulo& c =
        circulos[static_cast<std::size_t>(s.hasta(static_cast<int>(circulos.size())))];
    const double radios[] = {1.0, 1.2, 10.0, s.entre(0, 1.3)};
    const double k = radios[tipo];
    double dx = 1;
    double dy = 0;
    if (!s.una_de(3)) {
      const double angulo = s.entre(0, 6.283185307179586);
      dx = std::cos(angulo);
      dy = std::sin(angulo);
    }
    float x = a_float(double(c.centro.x) + dx * k * double(c.radio));
    float y = a_float(double(c.centro.y) + dy * k * double(c.radio));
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

/// Circles on a coarse lattice with a few radii, and points on whole pixels: many points
/// lie at exactly the same ratio from two circles, so the older must win.
Circulo circulo_en_red(Azar& s) {
  const float radios[] = {10, 20, 30, 40, 50};
  return Circulo(static_cast<float>(10 * s.hasta(12)), static_cast<float>(10 * s.hasta(12)),
                 radios[s.hasta(5)], s.una_de(3));
}

Vector punto_en_red(Azar& s) {
  return Vector(static_cast<float>(s.hasta(140) - 10), static_cast<float>(s.hasta(140) - 10));
}

bool mismo_circulo(const Circulo& a, const Circulo& b) {
  return bits(a.centro.x) == bits(b.centro.x) && bits(a.centro.y) == bits(b.centro.y) &&
         bits(a.centro.modulo) == bits(b.centro.modulo) && bits(a.radio) == bits(b.radio) &&
         a.solido == b.solido;
}

/// Which way the scan decided, so the scenes can show that they reach every case.
struct Decisiones {
  long solido = 0, abierto_cerca = 0, abierto_lejos = 0, ninguno = 0;
};

/// What a long session leaves anywhere in the float range: chains of craters dug into one
/// another far below and beside the window, circles drawn from the pointer's whole 16-bit
/// range and regions of radius 800 to 1,600 over the window, large circles on a lattice
/// (ties between them), copies of earlier circles, now and then a rare field.
Circulo circulo_de_sesion(Azar& s, const std::vector<Circulo>& previos) {
  const auto entero = [&](double a, double b) {
    return static_cast<float>(std::floor(s.entre(a, b)));
  };
  Circulo c;
  switch (s.hasta(7)) {
    case 0:
    case 1:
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

/// Points around a long session's circles, and far below the window.
Vector punto_de_sesion(Azar& s, const std::vector<Circulo>& circulos) {
  if (s.una_de(8)) {
    return Vector(static_cast<float>(s.entre(-2e5, 2e5)), static_cast<float>(s.entre(600, 2e6)));
  }
  return punto_al_azar(s, circulos);
}

/// Runs `escenas` random scenes of up to `max_circulos` circles through one index, emptied
/// between scenes, and compares every search with the full scan of a plain list. With
/// `sesion`, the circles and points are those of a long session, anywhere in the float range.
Decisiones comparar_escenas(std::uint64_t semilla, int escenas, int max_circulos, int puntos,
                            bool sesion = false) {
  Decisiones d;
  Obstaculos l1;
  Lista<Circulo> lista;
  // The hints a body would carry: none, the last search's answer, or any circle at all
  // (older than a solid disc that holds the point, out of reach, past the end).
  Azar azar_pistas(semilla);
  std::uint32_t pista = Obstaculos::kSinPista;
  for (int e = 0; e < escenas; ++e) {
    Azar s(semilla * 1000003u + static_cast<std::uint64_t>(e));
    l1.vaciar();
    lista.vaciar();
    std::vector<Circulo> circulos;
    const bool en_red = s.una_de(3);
    const int n = s.hasta(max_circulos + 1);
    for (int i = 0; i < n; ++i) {
      circulos.push_back(sesion   ? circulo_de_sesion(s, circulos)
                         : en_red ? circulo_en_red(s)
                                  : circulo_al_azar(s, circulos));
      l1.agregar(circulos.back());
      lista.ir_ultimo();
      lista.insertar_despues(circulos.back());
    }
    for (int i = 0; i < puntos; ++i) {
      Cuerpo c;
      c.posicion = sesion                   ? punto_de_sesion(s, circulos)
                   : en_red && !s.una_de(4) ? punto_en_red(s)
                                            : punto_al_azar(s, circulos);
      const Circulo esperado = buscar_circulo_lineal(lista, c);
      const Circulo ret = buscar_circulo(l1, c);
      EXPECT_TRUE(mismo_circulo(ret, esperado))
          << "scene " << e << " of seed " << semilla << ", point " << i << " at (" << c.posicion.x
          << ", " << c.posicion.y << "): the grid gives (" << ret.centro.x << ", " << ret.centro.y
          << ", " << ret.radio << ", " << ret.solido << "), the scan (" << esperado.centro.x << ", "
          << esperado.centro.y << ", " << esperado.radio << ", " << esperado.solido << ")";
      const int eleccion = azar_pistas.hasta(4);
      pista = eleccion == 0   ? Obstaculos::kSinPista
              : eleccion == 1 ? pista
                              : static_cast<std::uint32_t>(azar_pistas.hasta(n + 2));
      const std::uint32_t dada = pista;
      const Circulo con_pista = l1.buscar(c.posicion, pista);
      EXPECT_TRUE(mismo_circulo(con_pista, esperado))
          << "scene " << e << " of seed " << semilla << ", point " << i << ", hint " << dada
          << ": the grid gives (" << con_pista.centro.x << ", " << con_pista.centro.y << ", "
          << con_pista.radio << ", " << con_pista.solido << ")";
      // A region of radius -0 governs (its ratio is -infinity); none is Circulo().
      const bool region = !esperado.solido && !mismo_circulo(esperado, Circulo());
      EXPECT_TRUE(region ? pista < circulos.size() && mismo_circulo(circulos[pista], esperado)
                         : pista == Obstaculos::kSinPista)
          << "the hint handed back, " << pista << ", is not the region found";
      if (::testing::Test::HasFailure()) {
        return d;
      }
      if (esperado.solido) {
        ++d.solido;
      } else if (esperado.radio == 0) {
        ++d.ninguno;
      } else if ((c.posicion - esperado.centro).modulo / esperado.radio < 1.2f) {
        ++d.abierto_cerca;
      } else {
        ++d.abierto_lejos;
      }
    }
  }
  return d;
}

TEST(BuscarConRejilla, EligeLoMismoQueElRecorridoEnMilesDeEscenas) {
  const Decisiones d = comparar_escenas(1, 6000, 40, 60);
  EXPECT_GT(d.solido, 10000);
  EXPECT_GT(d.abierto_cerca, 10000);
  EXPECT_GT(d.abierto_lejos, 1000);
  EXPECT_GT(d.ninguno, 1000);
}

// Thousands of craters stacked over the window, as a long game leaves them.
TEST(BuscarConRejilla, EligeLoMismoQueElRecorridoEntreMilesDeCirculos) {
  const Decisiones d = comparar_escenas(2, 12, 3000, 3000);
  EXPECT_GT(d.solido, 1000);
  EXPECT_GT(d.abierto_cerca, 1000);
}

// Chains of craters far below the window, circles drawn anywhere the pointer reaches, large
// regions piled over the window: no region is left to the full scan, and none decides
// differently.
TEST(BuscarConRejilla, EligeLoMismoQueElRecorridoLejosYEntreCirculosEnormes) {
  const Decisiones d = comparar_escenas(3, 3000, 60, 60, true);
  EXPECT_GT(d.solido, 1000);
  EXPECT_GT(d.abierto_cerca, 10000);
  EXPECT_GT(d.abierto_lejos, 1000);
  EXPECT_GT(d.ninguno, 1000);
}

TEST(BuscarConRejilla, EligeLoMismoQueElRecorridoEnUnaSesionDeMilesDeCirculos) {
  const Decisiones d = comparar_escenas(4, 6, 4000, 4000, true);
  EXPECT_GT(d.solido, 1000);
  EXPECT_GT(d.abierto_cerca, 1000);
}

// Searches come back to the same few places while circles are added one by one, most of
// them large: the small cells that remember which large circles govern there must take in
// each new one (a region that comes closer, a solid disc that hides the older regions) and
// agree with the scan after every addition.
TEST(BuscarConRejilla, EligeLoMismoQueElRecorridoAlAgregarEntreBusquedas) {
  Decisiones d;
  for (int e = 0; e < 40; ++e) {
    Azar s(5000 + static_cast<std::uint64_t>(e));
    Obstaculos l1;
    Lista<Circulo> lista;
    // Large regions far off, never governing here: enough of them for the cells to be used.
    for (int i = 0; i < 300; ++i) {
      const Circulo lejano(a_float(5e6 + 1000 * i), -5e6f, 150, false);
      l1.agregar(lejano);
      lista.ir_ultimo();
      lista.insertar_despues(lejano);
    }
    std::vector<Vector> sitios;
    for (int i = 0; i < 6; ++i) {
      sitios.emplace_back(static_cast<float>(s.entre(-3000, 3000)),
                          static_cast<float>(s.entre(-3000, 3000)));
    }
    for (int i = 0; i < 150; ++i) {
      const Vector& cerca = sitios[static_cast<std::size_t>(s.hasta(6))];
      const bool grande = !s.una_de(3);
      const double lejos = grande ? 2500 : 150;
      Circulo c(a_float(std::floor(cerca.x + s.entre(-lejos, lejos))),
                a_float(std::floor(cerca.y + s.entre(-lejos, lejos))),
                a_float(grande ? std::floor(s.entre(100, 3000)) : std::floor(s.entre(2, 100))),
                s.una_de(3));
      l1.agregar(c);
      lista.ir_ultimo();
      lista.insertar_despues(c);
      for (int k = 0; k < 12; ++k) {
        // Within a few pixels of a place already searched: the same cells, or their quarters.
        const Vector& sitio = sitios[static_cast<std::size_t>(s.hasta(6))];
        const Cuerpo b =
            cuerpo_en(a_float(sitio.x + s.entre(-6, 6)), a_float(sitio.y + s.entre(-6, 6)));
        const Circulo esperado = buscar_circulo_lineal(lista, b);
        const Circulo ret = buscar_circulo(l1, b);
        ASSERT_TRUE(mismo_circulo(ret, esperado))
            << "scene " << e << ", circle " << i << ", point (" << b.posicion.x << ", "
            << b.posicion.y << "): the index gives (" << ret.centro.x << ", " << ret.centro.y
            << ", " << ret.radio << ", " << ret.solido << "), the scan (" << esperado.centro.x
            << ", " << esperado.centro.y << ", " << esperado.radio << ", " << esperado.solido
            << ")";
        if (esperado.solido) {
          ++d.solido;
        } else if (esperado.radio >= 100) {
          ++d.abierto_lejos;
        } else if (esperado.radio != 0) {
          ++d.abierto_cerca;
        }
      }
    }
  }
  // Every kind of answer comes up: solid discs, large regions and small ones.
  EXPECT_GT(d.solido, 5000);
  EXPECT_GT(d.abierto_lejos, 5000);
  EXPECT_GT(d.abierto_cerca, 1000);
}

TEST(BuscarConRejilla, TrasVaciarNingunCirculoAnteriorGobierna) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, true), Circulo(520, 300, 50, false)});
  l1.vaciar();
  EXPECT_EQ(l1.cantidad(), 0);
  EXPECT_TRUE(mismo_circulo(buscar_circulo(l1, cuerpo_en(520, 300)), Circulo()));
  llenar(l1, {Circulo(900, 300, 100, false)});
  EXPECT_TRUE(mismo_circulo(buscar_circulo(l1, cuerpo_en(510, 300)), Circulo(900, 300, 100, false)))
      << "the old circles are gone from the grid too";
}

// ---- Contact band -------------------------------------------------------------------

struct CasoBanda {
  std::string nombre;
  bool solido;
  float distancia;  ///< from the centre (0, 0), straight below it
  bool contacto;
};

class BandaDeContacto : public ::testing::TestWithParam<CasoBanda> {};

TEST_P(BandaDeContacto, SeJuzgaAlEmpezarElPaso) {
  const CasoBanda& caso = GetParam();
  Obstaculos l1;
  if (caso.solido) {
    // A solid disc governs only the bodies inside it, so the band beyond its rim never
    // applies: there the wide region around it governs, far from its own rim.
    llenar(l1, {Circulo(0, 0, 1000, false), Circulo(0, 0, 100, true)});
  } else {
    llenar(l1, {Circulo(0, 0, 100, false)});
  }
  Cuerpo c = cuerpo_en(0, caso.distancia);

  EXPECT_EQ(mover_cuerpo(l1, c), caso.contacto);
  EXPECT_EQ(c.contacto, caso.contacto);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, BandaDeContacto,
    ::testing::Values(CasoBanda{"abierta_en_el_borde", false, 100.0f, true},
                      CasoBanda{"abierta_a_dos_del_borde", false, 98.0f, true},
                      CasoBanda{"abierta_algo_mas_adentro", false, anterior(98.0f), false},
                      CasoBanda{"abierta_en_el_centro", false, 0.0f, false},
                      CasoBanda{"roca_dentro", true, 50.0f, true},
                      CasoBanda{"roca_en_su_centro", true, 0.0f, true},
                      CasoBanda{"roca_en_el_borde", true, 100.0f, true},
                      CasoBanda{"roca_algo_mas_afuera", true, siguiente(100.0f), false},
                      CasoBanda{"roca_a_dos_del_borde", true, 102.0f, false}),
    [](const ::testing::TestParamInfo<CasoBanda>& info) { return info.param.nombre; });

TEST(BandaDeContacto, RegionDeRadioDosTocaDesdeSuCentro) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 2, false)});
  Cuerpo c = cuerpo_en(500, 300);
  EXPECT_TRUE(mover_cuerpo(l1, c));
}

// ---- Responses, by hand -------------------------------------------------------------
// Open region centred at (500, 300), radius 100; the body sits on its floor at (500, 400),
// so cp = (0, 100) and cp . cp = 10000.

class EnElSuelo : public ::testing::Test {
 protected:
  void SetUp() override { llenar(l1, {Circulo(500, 300, 100, false)}); }
  Obstaculos l1;
};

TEST_F(EnElSuelo, SinFuerzaNiVelocidadNoSeMueve) {
  Cuerpo c = cuerpo_en(500, 400);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 500.0f);
  EXPECT_BITS(c.posicion.y, 400.0f);
  EXPECT_FALSE(c.apoyado) << "no weight presses into the wall";
}

struct CasoRebote {
  std::string nombre;
  bool solido;
  float y;   ///< on the floor of the region (400) or the top of the disc (200)
  float vy;  ///< vertical velocity
  float vy_esperada;
};

class Rebote : public ::testing::TestWithParam<CasoRebote> {};

TEST_P(Rebote, SoloHaciaLaPared) {
  // Elasticity 1 reverses the normal part; v_freno 1 then takes one off.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, GetParam().solido)});
  Cuerpo c = cuerpo_en(500, GetParam().y, 0, GetParam().vy);
  c.elasticidad = 1.0f;
  c.v_freno = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 0.0f);
  EXPECT_BITS(c.velocidad.y, GetParam().vy_esperada);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Rebote,
    ::testing::Values(CasoRebote{"region_hacia_el_suelo", false, 400, 10, -9},
                      CasoRebote{"region_alejandose_del_suelo", false, 400, -10, -10},
                      CasoRebote{"roca_hacia_su_cima", true, 200, 10, -9},
                      CasoRebote{"roca_alejandose_de_su_cima", true, 200, -10, -10}),
    [](const ::testing::TestParamInfo<CasoRebote>& info) { return info.param.nombre; });

TEST_F(EnElSuelo, RebotaExactoSinPerdidaConElasticidadUno) {
  // friccion 0 gives v_freno 0: the normal velocity is reversed and nothing is lost.
  Cuerpo c = cuerpo_en(500, 400, 0, 10);
  c.elasticidad = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 0.0f);
  EXPECT_BITS(c.velocidad.y, -10.0f);
  EXPECT_BITS(c.posicion.y, 400.0f + -10.0f * 0.04f);
}

TEST_F(EnElSuelo, VelocidadParalelaAlSueloSeConserva) {
  Cuerpo c = cuerpo_en(500, 400, 5, 0);
  c.v_freno = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 5.0f);
  EXPECT_BITS(c.velocidad.y, 0.0f);
}

TEST_F(EnElSuelo, FuerzaParalelaAlSueloNoSeFrena) {
  // F . cp = 0: no friction, so all of it accelerates the body.
  Cuerpo c = cuerpo_en(500, 400);
  c.friccion = 0.5f;
  c.fuerza = Vector(3, 0);
  mover_cuerpo(l1, c);
  EXPECT_BITS(c.aceleracion.x, 3.0f);
  EXPECT_BITS(c.velocidad.x, 3.0f * 0.04f);
}

struct CasoFreno {
  std::string nombre;
  float vx;           ///< tangential part, kept by the bounce
  float vx_esperada;  ///< after the speed loss of 1
};

class FrenoTrasRebote : public ::testing::TestWithParam<CasoFreno> {};

TEST_P(FrenoTrasRebote, PierdeVFrenoOSeDetiene) {
  // Elasticity 0 cancels the normal part 5; what remains is the tangential vx.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  Cuerpo c = cuerpo_en(500, 400, GetParam().vx, 5);
  c.v_freno = 1.0f;
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, GetParam().vx_esperada);
  EXPECT_BITS(c.velocidad.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Tabla, FrenoTrasRebote,
                         ::testing::Values(CasoFreno{"igual_a_v_freno_se_detiene", 1.0f, 0.0f},
                                           CasoFreno{"menor_se_detiene", 0.5f, 0.0f},
                                           CasoFreno{"algo_mayor_conserva_el_resto",
                                                     siguiente(1.0f), siguiente(1.0f) - 1.0f},
                                           CasoFreno{"mayor_pierde_uno", 3.0f, 2.0f}),
                         [](const ::testing::TestParamInfo<CasoFreno>& info) {
                           return info.param.nombre;
                         });

TEST_F(EnElSuelo, ConAmbasRespuestasLaVelocidadSeFrenaDosVeces) {
  // friccion 0.5 and masa 1 give v_freno 1. The bounce leaves (3, 0), the first loss (2, 0);
  // the weight presses into the floor, so the second loss leaves (1, 0).
  Cuerpo c(500, 400, 1.0f, 0.5f, 0.0f);
  ASSERT_BITS(c.v_freno, 1.0f);
  c.velocidad = Vector(3, 4);
  c.gravedad = Vector(0, 10);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.velocidad.x, 1.0f);
  EXPECT_BITS(c.velocidad.y, 0.0f);
  EXPECT_BITS(c.aceleracion.x, 0.0f);
  EXPECT_BITS(c.aceleracion.y, 0.0f);
  EXPECT_TRUE(c.apoyado);
}

struct CasoFriccion {
  std::string nombre;
  float empuje;    ///< sideways force; the limit is 0.5 * 10 = 5, plus the margin 1
  float esperada;  ///< resulting acceleration
};

class FriccionEnElSuelo : public ::testing::TestWithParam<CasoFriccion> {};

TEST_P(FriccionEnElSuelo, SostieneHastaElLimiteMasElMargen) {
  // Weight (0, 10) on the floor: k2 = 0.1, Fn = (0, 10), |Fn| = 10, f = 5.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  Cuerpo c(500, 400, 1.0f, 0.5f, 0.0f);
  c.gravedad = Vector(0, 10);
  c.fuerza = Vector(GetParam().empuje, 0);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.aceleracion.x, GetParam().esperada);
  EXPECT_BITS(c.aceleracion.y, 0.0f);
  EXPECT_TRUE(c.apoyado);
  EXPECT_BITS(c.fuerza.x, 0.0f);
  EXPECT_BITS(c.fuerza.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, FriccionEnElSuelo,
    ::testing::Values(CasoFriccion{"sin_empuje", 0.0f, 0.0f},
                      CasoFriccion{"bajo_el_limite", 5.5f, 0.0f},
                      CasoFriccion{"en_el_limite_mas_margen", 6.0f, 0.0f},
                      CasoFriccion{"algo_sobre_el_limite", siguiente(6.0f), siguiente(6.0f) - 5.0f},
                      CasoFriccion{"hacia_la_izquierda", -8.0f, -3.0f}),
    [](const ::testing::TestParamInfo<CasoFriccion>& info) { return info.param.nombre; });

TEST(Friccion, SinFriccionElMargenAunSostiene) {
  // friccion 0: f is 0, yet a tangential force of at most 1.0 is still cancelled.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  for (const float empuje : {1.0f, siguiente(1.0f)}) {
    Cuerpo c(500, 400, 1.0f, 0.0f, 1.0f);
    c.fuerza = Vector(empuje, 0);
    mover_cuerpo(l1, c);
    EXPECT_BITS(c.aceleracion.x, empuje == 1.0f ? 0.0f : empuje);
  }
}

TEST(CaidaLibre, UnPasoDesdeElReposo) {
  // Away from every rim: a = g, v = g t, y += v t + a h with h = 0.00079999998.
  Obstaculos l1;
  llenar(l1, {Circulo(550, 300, 200, false)});
  Cuerpo c(550, 300, 1.0f, 0.05f, 0.4f);
  EXPECT_FALSE(mover_cuerpo(l1, c));
  const float v = 9.8f * 0.04f;
  EXPECT_BITS(c.aceleracion.y, 9.8f);
  EXPECT_BITS(c.velocidad.y, v);
  EXPECT_BITS(c.posicion.y, (300.0f + v * 0.04f) + 9.8f * 0.00079999998f);
  EXPECT_BITS(c.posicion.x, 550.0f);
  EXPECT_BITS(c.centro.y, c.posicion.y) << "the circle part follows the integrated position";
  EXPECT_FALSE(c.contacto);
  EXPECT_FALSE(c.apoyado);
}

// ---- Support ------------------------------------------------------------------------

struct CasoApoyo {
  std::string nombre;
  bool solido;
  float y;         ///< body on the rim straight below (400) or above (200) the centre
  float gravedad;  ///< y of the gravity
  bool apoyado;
};

class Apoyo : public ::testing::TestWithParam<CasoApoyo> {};

TEST_P(Apoyo, SoloSiElPesoEmpujaContraLaPared) {
  const CasoApoyo& caso = GetParam();
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, caso.solido)});
  Cuerpo c(500, 0, 5.0f, 0.05f, 0.4f);
  c.posicion = Vector(500, caso.y);
  c.gravedad = Vector(0, caso.gravedad);
  mover_cuerpo(l1, c);
  EXPECT_EQ(c.apoyado, caso.apoyado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Apoyo,
    ::testing::Values(CasoApoyo{"suelo_de_una_region", false, 400, 9.8f, true},
                      CasoApoyo{"techo_de_una_region", false, 200, 9.8f, false},
                      CasoApoyo{"techo_con_gravedad_invertida", false, 200, -9.8f, true},
                      CasoApoyo{"cima_de_una_roca", true, 200, 9.8f, true},
                      CasoApoyo{"bajo_una_roca", true, 400, 9.8f, false},
                      CasoApoyo{"lejos_del_borde", false, 300, 9.8f, false}),
    [](const ::testing::TestParamInfo<CasoApoyo>& info) { return info.param.nombre; });

// ---- Correction ---------------------------------------------------------------------

TEST(Correccion, VuelveAlBordeDeLaRegion) {
  // Sliding along the floor at 50 per unit leaves the circle; it is put back on the rim
  // along the end-of-step offset.
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, false)});
  Cuerpo c = cuerpo_en(500, 400, 50, 0);
  mover_cuerpo(l1, c);
  const float dx = 2.0f, dy = 100.0f;  // (500 + 50 * 0.04, 400) - (500, 300)
  const float d = ref::largo(dx, dy);
  ASSERT_GT(d, 100.0f);
  EXPECT_BITS(c.posicion.x, 500.0f + (dx / d) * 100.0f);
  EXPECT_BITS(c.posicion.y, 300.0f + (dy / d) * 100.0f);
  EXPECT_BITS(c.velocidad.x, 50.0f) << "the correction leaves the velocity";
  EXPECT_BITS(c.centro.x, 502.0f) << "the circle part keeps the uncorrected position";
}

TEST(Correccion, SaleDeLaRocaAlBorde) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, true)});
  Cuerpo c = cuerpo_en(530, 260);
  mover_cuerpo(l1, c);
  const float d = ref::largo(30.0f, -40.0f);  // 50
  EXPECT_BITS(c.posicion.x, 500.0f + (30.0f / d) * 100.0f);
  EXPECT_BITS(c.posicion.y, 300.0f + (-40.0f / d) * 100.0f);
}

struct CasoVuelta {
  std::string nombre;
  std::vector<Circulo> circulos;  ///< the first is the solid disc that governs at (500, 215)
  bool vuelve;
};

class SalidaDeLaRoca : public ::testing::TestWithParam<CasoVuelta> {};

TEST_P(SalidaDeLaRoca, VuelveAPosSiCaeEnSitioProhibido) {
  // The body rises inside the solid disc (500, 300, 100) and is pushed out up to (500, 200).
  Obstaculos l1;
  for (const Circulo& cir : GetParam().circulos) {
    l1.agregar(cir);
  }
  Cuerpo c = cuerpo_en(500, 215, 0, -3);
  mover_cuerpo(l1, c);
  EXPECT_BITS(c.posicion.x, 500.0f);
  if (GetParam().vuelve) {
    EXPECT_BITS(c.posicion.y, 215.0f);
    EXPECT_BITS(c.velocidad.y, 0.0f);
  } else {
    EXPECT_BITS(c.posicion.y, 200.0f);
    EXPECT_BITS(c.velocidad.y, -3.0f);
  }
  EXPECT_BITS(c.velocidad.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, SalidaDeLaRoca,
    ::testing::Values(
        CasoVuelta{"sola_se_queda_en_el_borde", {Circulo(500, 300, 100, true)}, false},
        // The later disc does not contain the start point, but the rim point lies in it.
        CasoVuelta{"cae_en_una_roca_posterior",
                   {Circulo(500, 300, 100, true), Circulo(500, 150, 60, true)},
                   true},
        // At the rim the later region is nearer than 1.2 radii and governs, but lies beyond it.
        CasoVuelta{"cae_fuera_de_la_region_que_gobierna",
                   {Circulo(500, 300, 100, true), Circulo(500, 100, 90, false)},
                   true},
        // From 75 away (1.25 radii) it did not govern; at the rim it does, and holds it.
        CasoVuelta{"cae_dentro_de_la_region_que_gobierna",
                   {Circulo(500, 300, 100, true), Circulo(500, 140, 60, false)},
                   false}),
    [](const ::testing::TestParamInfo<CasoVuelta>& info) { return info.param.nombre; });

// ---- No direction -------------------------------------------------------------------

TEST(SinDireccion, EnElCentroDeLaRocaSaleHaciaArriba) {
  Obstaculos l1;
  llenar(l1, {Circulo(500, 300, 100, true)});
  Cuerpo c = cuerpo_en(500, 300);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 500.0f);
  EXPECT_BITS(c.posicion.y, 200.0f);
  EXPECT_TRUE(finito(c));
}

TEST(SinDireccion, EnElCentroDeLaRocaConPesoYMasa) {
  // A start-up body on the disc's centre with zero gravity reaches the rim and then rests.
  Obstaculos l1;
  llenar(l1, {Circulo(400, 300, 200, true)});
  Cuerpo c(400, 300, 5.0f, 0.05f, 0.4f);
  c.gravedad = Vector(0, 0);
  for (int i = 0; i < 100; ++i) {
    mover_cuerpo(l1, c);
    ASSERT_TRUE(finito(c)) << "step " << i;
  }
  EXPECT_BITS(c.posicion.x, 400.0f);
  EXPECT_BITS(c.posicion.y, 100.0f);
}

TEST(SinDireccion, DesplazamientoQueSeAnulaAlCuadrarNoDivide) {
  // cp = (1e-30, 1e-30) squares to less than the least float: |cp| and cp . cp are 0 while
  // v . cp and F . cp are not. Dividing by cp . cp would make infinities, and the NaN that
  // follow them; with no wall direction there is no response at all.
  for (const bool solido : {false, true}) {
    Obstaculos l1;
    llenar(l1, {Circulo(0, 0, solido ? 100.0f : 1.0f, solido)});
    const float s = solido ? -1.0f : 1.0f;  // into the wall
    Cuerpo c = cuerpo_en(1e-30f, 1e-30f, s, s);
    c.fuerza = Vector(s, s);
    c.v_freno = 0.5f;
    EXPECT_TRUE(mover_cuerpo(l1, c));
    EXPECT_TRUE(finito(c)) << (solido ? "solid" : "open");
    if (!solido) {
      EXPECT_BITS(c.velocidad.x, 1.0f + 1.0f * 0.04f);
    }
  }
}

TEST(SinDireccion, DentroDeLaRocaJuntoAlCentroSaleHaciaArriba) {
  Obstaculos l1;
  llenar(l1, {Circulo(0, 0, 100, true)});
  Cuerpo c = cuerpo_en(1e-30f, 0);
  mover_cuerpo(l1, c);
  EXPECT_BITS(c.posicion.x, 0.0f);
  EXPECT_BITS(c.posicion.y, -100.0f);
}

// ---- Empty obstacle list ------------------------------------------------------------

TEST(ListaVacia, TodoCuerpoVaAlOrigenYSeQuedaAhi) {
  Obstaculos l1;
  Cuerpo c(600, 300, 5.0f, 0.05f, 0.4f);
  c.velocidad = Vector(-7, 3);
  EXPECT_TRUE(mover_cuerpo(l1, c));
  EXPECT_BITS(c.posicion.x, 0.0f);
  EXPECT_BITS(c.posicion.y, 0.0f);
  // At the origin cp is zero: no response, and gravity keeps adding to the velocity.
  for (int i = 0; i < 1000; ++i) {
    const Vector v = c.velocidad;
    EXPECT_TRUE(mover_cuerpo(l1, c));
    ASSERT_BITS(c.posicion.x, 0.0f);
    ASSERT_BITS(c.posicion.y, 0.0f);
    ASSERT_BITS(c.velocidad.x, v.x);
    ASSERT_BITS(c.velocidad.y, v.y + c.aceleracion.y * 0.04f);
    ASSERT_BITS(c.aceleracion.y, (5.0f * 9.8f) / 5.0f);
  }
}

// ---- Lockstep with the bare-float rules ---------------------------------------------

ref::Cuerpo a_ref(const Cuerpo& c) {
  return ref::Cuerpo{c.posicion.x,       c.posicion.y,    c.velocidad.x,   c.velocidad.y,
                     c.velocidad.modulo, c.aceleracion.x, c.aceleracion.y, c.fuerza.x,
                     c.fuerza.y,         c.gravedad.x,    c.gravedad.y,    c.friccion,
                     c.elasticidad,      c.masa,          c.v_freno,       c.contacto,
                     c.apoyado};
}

void expect_igual(const Cuerpo& c, const ref::Cuerpo& r, long paso, int i) {
  const auto donde = [&] { return "step " + std::to_string(paso) + " body " + std::to_string(i); };
  ASSERT_BITS(c.posicion.x, r.px) << donde();
  ASSERT_BITS(c.posicion.y, r.py) << donde();
  ASSERT_BITS(c.velocidad.x, r.vx) << donde();
  ASSERT_BITS(c.velocidad.y, r.vy) << donde();
  ASSERT_BITS(c.velocidad.modulo, r.vm) << donde();
  ASSERT_BITS(c.aceleracion.x, r.ax) << donde();
  ASSERT_BITS(c.aceleracion.y, r.ay) << donde();
  ASSERT_EQ(c.contacto, r.contacto) << donde();
  ASSERT_EQ(c.apoyado, r.apoyado) << donde();
}

/// A deterministic stream of small integers for the pushes.
struct Escenario {
  std::vector<Circulo> circulos;
  std::vector<Cuerpo> cuerpos;
};

/// Runs the bodies through mover_cuerpo and the bare-float rules side by side; every few
/// steps a body gets a push, a jump or a gravity flip, as the controls and blasts give.
ref::Ramas en_paralelo(const Escenario& e, long pasos, bool empujes) {
  Obstaculos l1;
  std::vector<ref::Circ> l1_ref;
  for (const Circulo& c : e.circulos) {
    l1.agregar(c);
    l1_ref.push_back({c.centro.x, c.centro.y, c.radio, c.solido});
  }
  std::vector<Cuerpo> cuerpos = e.cuerpos;
  std::vector<ref::Cuerpo> refs;
  for (const Cuerpo& c : cuerpos) {
    refs.push_back(a_ref(c));
  }
  ref::Ramas ramas;
  Azar azar(12345);
  for (long paso = 0; paso < pasos; ++paso) {
    for (std::size_t i = 0; i < cuerpos.size(); ++i) {
      Cuerpo& c = cuerpos[i];
      ref::Cuerpo& r = refs[i];
      if (empujes && paso % 5 == 0) {
        switch (azar.hasta(8)) {
          case 0:
            c.fuerza = c.fuerza - Vector(0, 12000);
            r.fy = r.fy - 12000.0f;
            break;
          case 1:
            c.fuerza = c.fuerza + Vector(500, 0);
            r.fx = r.fx + 500.0f;
            break;
          case 2:
            c.fuerza = c.fuerza - Vector(500, 0);
            r.fx = r.fx - 500.0f;
            break;
          case 3: {
            const float gy = c.gravedad.y > 0 ? -9.8f : 9.8f;
            c.gravedad = Vector(0, gy);
            r.gy = gy;
            break;
          }
          case 4: {
            // A blast from somewhere in the window.
            const float fx = static_cast<float>(azar.hasta(20001)) - 10000.0f;
            const float fy = static_cast<float>(azar.hasta(20001)) - 10000.0f;
            c.fuerza = Vector(fx, fy);
            r.fx = fx;
            r.fy = fy;
            break;
          }
          default:
            break;
        }
      }
      const bool hit = mover_cuerpo(l1, c);
      const bool hit_ref = ref::paso(l1_ref, r, ramas);
      EXPECT_EQ(hit, hit_ref);
      expect_igual(c, r, paso, static_cast<int>(i));
      if (::testing::Test::HasFatalFailure()) {
        return ramas;
      }
    }
  }
  return ramas;
}

Escenario escena_inicial() {
  return Escenario{circulos_iniciales(), cuerpos_iniciales()};
}

TEST(EnParalelo, LaEscenaInicialSigueLasReglasBitABit) {
  const ref::Ramas ramas = en_paralelo(escena_inicial(), 20000, false);
  EXPECT_GT(ramas.rebote, 0);
  EXPECT_GT(ramas.sostenida, 0);
}

TEST(EnParalelo, UnaEscenaAgitadaSigueLasReglasBitABit) {
  Escenario e = escena_inicial();
  // A crater in the rock, a disc inside the region, a second region with overlapping
  // discs, a radius-0 circle.
  e.circulos.insert(e.circulos.end(), {Circulo(420, 250, 50, false), Circulo(640, 380, 40, true),
                                       Circulo(1000, 300, 150, false), Circulo(1000, 430, 60, true),
                                       Circulo(1050, 400, 50, true), Circulo(300, 300, 0, false)});
  Cuerpo gota = gota_inicial();
  gota.posicion = Vector(420, 250);
  Cuerpo arriba(1000, 300, 2.0f, 0.2f, 0.9f);
  arriba.gravedad = Vector(0, -9.8f);
  arriba.velocidad = Vector(37, -23) / 5.0f;  // a cached length that is not a fresh one
  e.cuerpos.insert(e.cuerpos.end(), {gota, arriba, Cuerpo(1000, 200, 1.0f, 0.8f, 0.1f)});

  const ref::Ramas ramas = en_paralelo(e, 20000, true);

  // The scene is only worth running if it reaches every branch of the step.
  EXPECT_GT(ramas.rebote, 0);
  EXPECT_GT(ramas.parada, 0);
  EXPECT_GT(ramas.frenada, 0);
  EXPECT_GT(ramas.sostenida, 0);
  EXPECT_GT(ramas.arrastrada, 0);
  EXPECT_GT(ramas.al_borde, 0);
  EXPECT_GT(ramas.fuera_de_roca, 0);
  EXPECT_GT(ramas.a_otro_circulo, 0);
  EXPECT_GT(ramas.vuelta_atras, 0);
}

}  // namespace
