// indice_test - the circle index against the full scan, its checks and its memory
#include "indice/indice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "harness/azar.h"
#include "harness/escenas.h"
#include "support/exacto.h"

namespace {

float siguiente(float v) {
  return std::nextafter(v, std::numeric_limits<float>::infinity());
}

float anterior(float v) {
  return std::nextafter(v, -std::numeric_limits<float>::infinity());
}

bool mismo_circulo(const Circulo& a, const Circulo& b) {
  return bits(a.centro.x) == bits(b.centro.x) && bits(a.centro.y) == bits(b.centro.y) &&
         bits(a.centro.modulo) == bits(b.centro.modulo) && bits(a.radio) == bits(b.radio) &&
         a.solido == b.solido;
}

/// What the scan finds at p among the circles, in order: its number, or Indice::kNinguno.
std::uint32_t recorrer(const std::vector<Circulo>& circulos, const Vector& p) {
  Recorrido r(p);
  for (const Circulo& c : circulos) {
    r.ver(c);
  }
  return r.numero();
}

std::string describir(const std::vector<Circulo>& circulos, std::uint32_t n) {
  if (n == Indice::kNinguno) {
    return "none";
  }
  const Circulo& c = circulos[n];
  std::ostringstream s;
  s << '#' << n << " (" << c.centro.x << ", " << c.centro.y << ", " << c.radio
    << (c.solido ? ", solid)" : ", open)");
  return s.str();
}

// ---- The rule, case by case ---------------------------------------------------------

struct CasoBusqueda {
  std::string nombre;
  std::vector<Circulo> circulos;
  float x, y;
  int esperado;  ///< index into circulos; -1 for none

  friend void PrintTo(const CasoBusqueda& c, std::ostream* os) { *os << c.nombre; }
};

class Gobierna : public ::testing::TestWithParam<CasoBusqueda> {};

// The scan, and the index in both of its modes, find the circle the rule names.
TEST_P(Gobierna, ElCirculoQueDiceLaRegla) {
  const CasoBusqueda& caso = GetParam();
  const std::uint32_t esperado =
      caso.esperado < 0 ? Indice::kNinguno : static_cast<std::uint32_t>(caso.esperado);
  const Vector p(caso.x, caso.y);

  Recorrido r(p);
  for (const Circulo& c : caso.circulos) {
    r.ver(c);
  }
  EXPECT_EQ(r.numero(), esperado);
  EXPECT_TRUE(mismo_circulo(
      r.gobernante(), caso.esperado < 0 ? Circulo() : caso.circulos[std::size_t(caso.esperado)]));

  for (const Indice::Modo modo : {Indice::Modo::indexado, Indice::Modo::recorrido}) {
    Indice indice(modo);
    for (const Circulo& c : caso.circulos) {
      ASSERT_TRUE(indice.agregar(c));
    }
    ASSERT_TRUE(indice.validar());
    std::uint32_t pista = Indice::kNinguno;
    EXPECT_EQ(indice.buscar(p, pista), esperado)
        << (modo == Indice::Modo::indexado ? "indexed" : "scanned");
  }
}

const Circulo kAbierto(0, 0, 100, false);

INSTANTIATE_TEST_SUITE_P(
    Tabla, Gobierna,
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
        // apart the index keeps the two (their radii put them in different trees).
        CasoBusqueda{"empate_en_cero_por_desbordamiento_gana_la_anterior",
                     {Circulo(1e-23f, 0, 50, false), Circulo(-1e-23f, 0, 10, false)},
                     0,
                     0,
                     0},
        CasoBusqueda{"a_diez_radios_no_gobierna", {Circulo(0, 0, 10, false)}, 100, 0, -1},
        CasoBusqueda{
            "a_menos_de_diez_radios_gobierna", {Circulo(0, 0, 10, false)}, anterior(100.0f), 0, 0},
        // A negative radius makes every ratio at most 0: such a region governs everywhere,
        // a far point included, and only a later one of a lower ratio takes over.
        CasoBusqueda{"radio_negativo_gobierna_lejos",
                     {kAbierto, Circulo(0, 0, -1, false)},
                     1e30f,
                     -1e30f,
                     1},
        CasoBusqueda{"roca_de_radio_negativo_contiene_todo",
                     {kAbierto, Circulo(5e5f, 0, -3, true)},
                     10,
                     0,
                     1},
        // An infinite radius gives a ratio of 0 wherever the distance is finite.
        CasoBusqueda{"radio_infinito_gana_con_razon_cero",
                     {kAbierto, Circulo(1e6f, 1e6f, std::numeric_limits<float>::infinity(), false)},
                     10,
                     0,
                     1},
        // Beyond the float range the distance is infinite: no finite circle governs there.
        CasoBusqueda{"punto_infinito_sin_region",
                     {kAbierto, Circulo(0, 0, 1e30f, true)},
                     std::numeric_limits<float>::infinity(),
                     0,
                     -1},
        // A denormal radius governs only where the distance is as small.
        CasoBusqueda{"radio_denormal_en_su_centro",
                     {kAbierto, Circulo(3, 0, std::numeric_limits<float>::denorm_min(), true)},
                     3,
                     0,
                     1},
        CasoBusqueda{"radio_denormal_un_poco_fuera",
                     {kAbierto, Circulo(3, 0, std::numeric_limits<float>::denorm_min(), true)},
                     siguiente(3.0f),
                     0,
                     0},
        // Radius 64 goes to the cells, the next float up to a tree: a tie between the two is
        // the older's, and a later disc in either kind overrides the other.
        CasoBusqueda{"empate_entre_celdas_y_arbol_gana_la_anterior",
                     {Circulo(0, 0, 64, false), Circulo(0, 0, siguiente(64.0f), false)},
                     0,
                     0,
                     0},
        CasoBusqueda{"roca_del_arbol_tras_roca_de_las_celdas",
                     {Circulo(10, 0, 64, true), Circulo(-10, 0, siguiente(64.0f), true)},
                     0,
                     0,
                     1},
        CasoBusqueda{"roca_de_las_celdas_tras_roca_del_arbol",
                     {Circulo(-10, 0, siguiente(64.0f), true), Circulo(10, 0, 64, true)},
                     0,
                     0,
                     1},
        // A centre on a cell's corner and a point just across it, in negative coordinates,
        // where the floor of a cell's number is not its truncation.
        CasoBusqueda{"centro_en_la_esquina_de_una_celda",
                     {Circulo(-32, -32, 1, false)},
                     anterior(-32.0f),
                     anterior(-32.0f),
                     0},
        // A region far from the point is still found within ten radii: the search runs over
        // many rings, or over the whole table.
        CasoBusqueda{"region_pequena_a_nueve_radios",
                     {Circulo(2000, 0, 3, false), Circulo(0, 0, 60, false)},
                     540,
                     0,
                     1},
        // Centres past the cells' limit go to the trees with the same answer.
        CasoBusqueda{"centro_mas_alla_de_las_celdas",
                     {Circulo(1073741824.0f, 0, 50, false), Circulo(1073741760.0f, 0, 50, false)},
                     1073741824.0f,
                     30,
                     0},
        CasoBusqueda{"centro_al_borde_de_las_celdas",
                     {Circulo(1073741824.0f, 0, 50, false), Circulo(1073741760.0f, 0, 50, false)},
                     1073741760.0f,
                     30,
                     1},
        // A negative radius far below the cells' radii makes a ratio of -infinity: no circle
        // of the cells can beat it. Minus infinity makes -0, which a cell's +0 ties, and the
        // older wins.
        CasoBusqueda{"radio_negativo_diminuto_tras_las_celdas",
                     {Circulo(0, 0, 50, false),
                      Circulo(0, 0, -std::numeric_limits<float>::denorm_min(), false)},
                     10,
                     0,
                     1},
        CasoBusqueda{"empate_en_cero_con_radio_menos_infinito",
                     {Circulo(5, 0, 10, false),
                      Circulo(0, 0, -std::numeric_limits<float>::infinity(), false)},
                     5,
                     0,
                     0},
        CasoBusqueda{"centro_nan_nunca_gobierna",
                     {kAbierto, Circulo(std::numeric_limits<float>::quiet_NaN(), 0, 1e30f, true)},
                     10,
                     0,
                     0}),
    [](const ::testing::TestParamInfo<CasoBusqueda>& info) { return info.param.nombre; });

// ---- Random scenes against the scan -------------------------------------------------

/// Which way the scan decided, so the scenes can show that they reach every case.
struct Decisiones {
  long solido = 0, abierto_cerca = 0, abierto_lejos = 0, ninguno = 0;
};

enum class Escenas { al_azar, de_sesion };

/// Runs `escenas` random scenes of up to `max_circulos` circles through one index, emptied
/// between scenes, and compares every search with the scan over the same circles, with the
/// hints a body would carry: none, the last answer, or any number at all (a solid disc, an
/// older circle, one out of reach, one past the end).
Decisiones comparar_escenas(std::uint64_t semilla, int escenas, int max_circulos, int puntos,
                            Escenas tipo) {
  Decisiones d;
  Indice indice;
  Azar azar_pistas(semilla);
  std::uint32_t pista = Indice::kNinguno;
  for (int e = 0; e < escenas; ++e) {
    Azar s(semilla * 1000003u + static_cast<std::uint64_t>(e));
    indice.vaciar();
    std::vector<Circulo> circulos;
    const bool sesion = tipo == Escenas::de_sesion;
    const bool en_red = s.una_de(3);
    const int n = s.hasta(max_circulos + 1);
    for (int i = 0; i < n; ++i) {
      circulos.push_back(sesion   ? circulo_de_sesion(s, circulos)
                         : en_red ? circulo_en_red(s)
                                  : circulo_al_azar(s, circulos));
      if (!indice.agregar(circulos.back())) {
        ADD_FAILURE() << "an append failed with memory to spare";
        return d;
      }
    }
    EXPECT_TRUE(indice.validar()) << "scene " << e << " of seed " << semilla;
    for (int i = 0; i < puntos; ++i) {
      const Vector p = sesion                   ? punto_de_sesion(s, circulos)
                       : en_red && !s.una_de(4) ? punto_en_red(s)
                                                : punto_al_azar(s, circulos);
      const std::uint32_t esperado = recorrer(circulos, p);
      const int eleccion = azar_pistas.hasta(4);
      pista = eleccion == 0   ? Indice::kNinguno
              : eleccion == 1 ? pista
                              : static_cast<std::uint32_t>(azar_pistas.hasta(n + 2));
      const std::uint32_t dada = pista;
      const std::uint32_t n_indice = indice.buscar(p, pista);
      EXPECT_EQ(n_indice, esperado)
          << "scene " << e << " of seed " << semilla << ", point " << i << " at (" << p.x << ", "
          << p.y << "), hint " << dada << ": the index gives " << describir(circulos, n_indice)
          << ", the scan " << describir(circulos, esperado);
      const bool region = esperado != Indice::kNinguno && !circulos[esperado].solido;
      EXPECT_EQ(pista, region ? esperado : Indice::kNinguno)
          << "the hint handed back is not the region found";
      if (::testing::Test::HasFailure()) {
        return d;
      }
      if (esperado == Indice::kNinguno) {
        ++d.ninguno;
      } else if (circulos[esperado].solido) {
        ++d.solido;
      } else if ((p - circulos[esperado].centro).modulo / circulos[esperado].radio < 1.2f) {
        ++d.abierto_cerca;
      } else {
        ++d.abierto_lejos;
      }
    }
  }
  return d;
}

struct CasoEscenas {
  std::string nombre;
  std::uint64_t semilla;
  int escenas, max_circulos, puntos;
  Escenas tipo;
  long minimo_cerca;  ///< solid discs and regions within 1.2 radii, at least this often each
  long minimo_lejos;  ///< regions farther off and no circle at all, each; 0: not required

  friend void PrintTo(const CasoEscenas& c, std::ostream* os) { *os << c.nombre; }
};

class ContraElRecorrido : public ::testing::TestWithParam<CasoEscenas> {};

TEST_P(ContraElRecorrido, EligeLoMismo) {
  const CasoEscenas& c = GetParam();
  const Decisiones d = comparar_escenas(c.semilla, c.escenas, c.max_circulos, c.puntos, c.tipo);
  // The scenes are only worth running if they reach every kind of answer.
  EXPECT_GT(d.solido, c.minimo_cerca);
  EXPECT_GT(d.abierto_cerca, c.minimo_cerca);
  if (c.minimo_lejos > 0) {
    EXPECT_GT(d.abierto_lejos, c.minimo_lejos);
    EXPECT_GT(d.ninguno, c.minimo_lejos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ContraElRecorrido,
    ::testing::Values(
        // Small scenes of every sort: ties on a lattice, rims, rare fields.
        CasoEscenas{"miles_de_escenas", 1, 6000, 40, 60, Escenas::al_azar, 10000, 1000},
        // Thousands of craters stacked over the window, as a long game leaves them.
        CasoEscenas{"miles_de_circulos", 2, 12, 3000, 3000, Escenas::al_azar, 1000, 0},
        // Chains far below the window, circles anywhere the pointer reaches, large regions
        // piled over the window, rare fields anywhere in the float range.
        CasoEscenas{"lejos_y_enormes", 3, 3000, 60, 60, Escenas::de_sesion, 1000, 1000},
        CasoEscenas{"sesion_de_miles", 4, 6, 4000, 4000, Escenas::de_sesion, 1000, 0}),
    [](const ::testing::TestParamInfo<CasoEscenas>& info) { return info.param.nombre; });

// Searches come back to the same few places while circles are appended one by one: every
// append moves the newest circles between the waiting list and the trees, and a search
// after each must see the newest circle wherever it went.
TEST(ContraElRecorrido, AlAgregarEntreBusquedas) {
  Decisiones d;
  for (int e = 0; e < 40; ++e) {
    Azar s(5000 + static_cast<std::uint64_t>(e));
    Indice indice;
    std::vector<Circulo> circulos;
    std::vector<Vector> sitios;
    for (int i = 0; i < 6; ++i) {
      sitios.emplace_back(static_cast<float>(s.entre(-3000, 3000)),
                          static_cast<float>(s.entre(-3000, 3000)));
    }
    for (int i = 0; i < 300; ++i) {
      const Vector& cerca = sitios[static_cast<std::size_t>(s.hasta(6))];
      const bool grande = !s.una_de(3);
      const double lejos = grande ? 2500 : 150;
      circulos.emplace_back(
          a_float(std::floor(cerca.x + s.entre(-lejos, lejos))),
          a_float(std::floor(cerca.y + s.entre(-lejos, lejos))),
          a_float(grande ? std::floor(s.entre(100, 3000)) : std::floor(s.entre(2, 100))),
          s.una_de(3));
      ASSERT_TRUE(indice.agregar(circulos.back()));
      ASSERT_TRUE(indice.validar()) << "scene " << e << ", circle " << i;
      for (int k = 0; k < 6; ++k) {
        const Vector& sitio = sitios[static_cast<std::size_t>(s.hasta(6))];
        const Vector p(a_float(sitio.x + s.entre(-6, 6)), a_float(sitio.y + s.entre(-6, 6)));
        const std::uint32_t esperado = recorrer(circulos, p);
        std::uint32_t pista = Indice::kNinguno;
        const std::uint32_t n = indice.buscar(p, pista);
        ASSERT_EQ(n, esperado) << "scene " << e << ", circle " << i << ", point (" << p.x << ", "
                               << p.y << "): the index gives " << describir(circulos, n)
                               << ", the scan " << describir(circulos, esperado);
        if (esperado == Indice::kNinguno) {
          continue;
        }
        if (circulos[esperado].solido) {
          ++d.solido;
        } else if (circulos[esperado].radio >= 100) {
          ++d.abierto_lejos;
        } else {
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

// Switching to the scan and back rebuilds the structure from the circles held.
TEST(ContraElRecorrido, AlCambiarDeModo) {
  Azar s(77);
  Indice indice;
  std::vector<Circulo> circulos;
  for (int i = 0; i < 500; ++i) {
    circulos.push_back(circulo_al_azar(s, circulos));
    ASSERT_TRUE(indice.agregar(circulos.back()));
  }
  for (const Indice::Modo modo :
       {Indice::Modo::recorrido, Indice::Modo::indexado, Indice::Modo::indexado}) {
    indice.elegir(modo);
    ASSERT_TRUE(indice.validar());
    ASSERT_EQ(indice.cantidad(), circulos.size());
    for (int i = 0; i < 500; ++i) {
      const Vector p = punto_al_azar(s, circulos);
      std::uint32_t pista = Indice::kNinguno;
      ASSERT_EQ(indice.buscar(p, pista), recorrer(circulos, p));
    }
  }
}

TEST(Vaciar, NingunCirculoAnteriorGobierna) {
  Indice indice;
  ASSERT_TRUE(indice.agregar(Circulo(500, 300, 100, true)));
  ASSERT_TRUE(indice.agregar(Circulo(520, 300, 50, false)));
  indice.vaciar();
  EXPECT_EQ(indice.cantidad(), 0u);
  EXPECT_TRUE(indice.validar());
  std::uint32_t pista = 1;
  EXPECT_EQ(indice.buscar(Vector(520, 300), pista), Indice::kNinguno);
  EXPECT_EQ(pista, Indice::kNinguno);
  ASSERT_TRUE(indice.agregar(Circulo(900, 300, 100, false)));
  EXPECT_EQ(indice.buscar(Vector(510, 300), pista), 0u) << "the old circles are gone";
  EXPECT_TRUE(mismo_circulo(indice.circulo(0), Circulo(900, 300, 100, false)));
}

// ---- Memory -------------------------------------------------------------------------

struct CasoMemoria {
  std::string nombre;
  float x0, x1, y0, y1;   ///< where the centres fall
  float r0, r1;           ///< the range of the radii
  bool alternar_solidos;  ///< every other circle a solid disc

  friend void PrintTo(const CasoMemoria& c, std::ostream* os) { *os << c.nombre; }
};

class Memoria : public ::testing::TestWithParam<CasoMemoria> {};

// Each circle is held once, whatever its radius and wherever it lies: a few dozen bytes of
// entry and cell or tree beside its copy, and the slack of the arrays that grow.
TEST_P(Memoria, A_lo_sumo_128_bytes_por_circulo) {
  const CasoMemoria& caso = GetParam();
  constexpr int kCirculos = 20000;
  constexpr std::size_t kBytesPorCirculo = 128;
  Indice indice;
  Azar azar(7);
  for (int i = 0; i < kCirculos; ++i) {
    ASSERT_TRUE(indice.agregar(
        Circulo(a_float(azar.entre(caso.x0, caso.x1)), a_float(azar.entre(caso.y0, caso.y1)),
                a_float(azar.entre(caso.r0, caso.r1)), caso.alternar_solidos && i % 2 == 1)));
  }
  EXPECT_TRUE(indice.validar());
  EXPECT_LE(indice.bytes(), kBytesPorCirculo * kCirculos)
      << indice.bytes() / kCirculos << " bytes per circle";
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Memoria,
    ::testing::Values(
        CasoMemoria{"crateres", 0, 1400, 0, 600, 40, 60, false},
        CasoMemoria{"crateres_bajo_la_ventana", -4e3f, 1600, -1e3f, 1e5f, 50, 50, false},
        CasoMemoria{"crateres_aislados_muy_lejos", -1e7f, 1e7f, 1e6f, 1e8f, 50, 50, false},
        CasoMemoria{"regiones_sobre_la_ventana", 0, 1400, 0, 600, 800, 1600, false},
        CasoMemoria{"todo_el_puntero", -32768, 32767, -32768, 32767, 1, 92682, true},
        CasoMemoria{"diminutos", 0, 1400, 0, 600, 1, 3, true},
        CasoMemoria{"enormes", -1e9f, 1e9f, -1e9f, 1e9f, 1e6f, 1e9f, true},
        CasoMemoria{"medianos_amontonados", 600, 800, 200, 400, 60, 400, true},
        // Small circles each alone in its cell: the cells' table at its emptiest.
        CasoMemoria{"pequenos_dispersos", -1e8f, 1e8f, -1e8f, 1e8f, 1, 64, true}),
    [](const ::testing::TestParamInfo<CasoMemoria>& info) { return info.param.nombre; });

}  // namespace
