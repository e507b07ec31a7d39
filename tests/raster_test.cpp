// raster_test - pixels, lines, outlines and discs, pixel for pixel
#include "render/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "base/entero.h"
#include "support/pixeles.h"

namespace {

using Puntos = std::set<std::pair<int, int>>;

constexpr Uint32 kColor = 0x12345678;  // the top byte too: stored raw, never mapped

// A w x h surface that is a window into a larger one, with the larger one's pitch:
// anything written outside the w x h view lands in the margin and is seen.
class ConMargen {
 public:
  static constexpr int kMargen = 64;

  ConMargen(int w, int h) {
    todo_ = SDL_CreateRGBSurface(SDL_SWSURFACE, w + 2 * kMargen, h + 2 * kMargen, 32, 0xFF0000,
                                 0xFF00, 0xFF, 0);
    auto* origen = static_cast<Uint8*>(todo_->pixels) + kMargen * todo_->pitch + 4 * kMargen;
    vista_ = SDL_CreateRGBSurfaceFrom(origen, w, h, 32, todo_->pitch, 0xFF0000, 0xFF00, 0xFF, 0);
  }
  ~ConMargen() {
    SDL_FreeSurface(vista_);
    SDL_FreeSurface(todo_);
  }
  ConMargen(const ConMargen&) = delete;
  ConMargen& operator=(const ConMargen&) = delete;

  SDL_Surface* vista() const { return vista_; }

  // Every written point in the view's coordinates, margin included; each must hold kColor.
  Puntos pintados() const {
    Puntos p;
    for (const auto& [x, y] : pixeles_pintados(todo_)) {
      EXPECT_EQ(leer_pixel(todo_, x, y), kColor) << "at " << x - kMargen << ", " << y - kMargen;
      p.insert({x - kMargen, y - kMargen});
    }
    return p;
  }

 private:
  SDL_Surface* todo_;
  SDL_Surface* vista_;
};

// The rows painted in each column.
std::map<int, std::set<int>> por_columna(const Puntos& p) {
  std::map<int, std::set<int>> c;
  for (const auto& [x, y] : p) {
    c[x].insert(y);
  }
  return c;
}

Puntos columna(int x, int desde, int hasta) {
  Puntos p;
  for (int y = desde; y <= hasta; ++y) {
    p.insert({x, y});
  }
  return p;
}

Puntos unir(std::initializer_list<Puntos> partes) {
  Puntos p;
  for (const Puntos& parte : partes) {
    p.insert(parte.begin(), parte.end());
  }
  return p;
}

struct Caso {
  const char* nombre;
  std::function<void(SDL_Surface*)> dibujar;
  Puntos esperados;
};

class RasterExacto : public ::testing::TestWithParam<Caso> {};

TEST_P(RasterExacto, PintaExactamenteEstosPixeles) {
  ConMargen lienzo(1400, 600);
  GetParam().dibujar(lienzo.vista());
  EXPECT_EQ(lienzo.pintados(), GetParam().esperados);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RasterExacto,
    ::testing::Values(
        Caso{"PixelEnLaEsquinaDeArribaALaIzquierda",
             [](SDL_Surface* s) { poner_pixel(0, 0, s, kColor); },
             {{0, 0}}},
        Caso{"PixelEnLaUltimaColumnaYFila",
             [](SDL_Surface* s) { poner_pixel(1399, 599, s, kColor); },
             {{1399, 599}}},
        Caso{"PixelesFueraDeLaVentana",
             [](SDL_Surface* s) {
               for (const auto& [x, y] :
                    {std::pair{1400, 0}, {0, 600}, {-1, 0}, {0, -1}, {1400, 600}, {-1, -1}}) {
                 poner_pixel(x, y, s, kColor);
               }
             },
             {}},
        Caso{"CircunferenciaDeRadioCero",
             [](SDL_Surface* s) { dibujar_circunferencia(10, 10, 0, s, kColor); },
             {}},
        Caso{"CirculoDeRadioCero",
             [](SDL_Surface* s) { dibujar_circulo(10, 10, 0, s, kColor); },
             {}},
        Caso{"CircunferenciaDeRadioUnoSinCentro",
             [](SDL_Surface* s) { dibujar_circunferencia(10, 10, 1, s, kColor); },
             {{9, 10}, {11, 10}, {10, 9}, {10, 11}}},
        Caso{"CirculoDeRadioUnoEsUnaColumnaDeTres",
             [](SDL_Surface* s) { dibujar_circulo(10, 10, 1, s, kColor); },
             {{10, 9}, {10, 10}, {10, 11}}},
        // Truncation toward zero: 10 + sqrt(3) gives 11 but 10 - sqrt(3) gives 8.
        Caso{"CirculoDeRadioDosTorcido",
             [](SDL_Surface* s) { dibujar_circulo(10, 10, 2, s, kColor); },
             unir({columna(10, 8, 12), columna(9, 8, 11), columna(11, 8, 11)})},
        Caso{"CircunferenciaDeRadioDosTorcida",
             [](SDL_Surface* s) { dibujar_circunferencia(10, 10, 2, s, kColor); },
             {{10, 12},
              {10, 8},
              {11, 11},
              {9, 11},
              {11, 8},
              {9, 8},
              {12, 10},
              {8, 10},
              {8, 11},
              {11, 9},
              {8, 9}}},
        Caso{"LineaDeDosPasosVertical",
             [](SDL_Surface* s) { dibujar_linea(5, 10, 5, 11, s, kColor, 2); },
             {{5, 10}, {5, 11}}},
        Caso{"LineaDeDosPasosInterpola",
             [](SDL_Surface* s) { dibujar_linea(0, 0, 4, 2, s, kColor, 2); },
             {{0, 0}, {2, 1}, {4, 2}}},
        Caso{"LineaSinPasosEsSuPrincipio",
             [](SDL_Surface* s) { dibujar_linea(7, 8, 20, 30, s, kColor, 0); },
             {{7, 8}}},
        Caso{"LineaDePasosNegativosNoPintaNada",
             [](SDL_Surface* s) { dibujar_linea(7, 8, 20, 30, s, kColor, -1); },
             {}},
        Caso{"LineaCortadaPorElBordeSuperior",
             [](SDL_Surface* s) { dibujar_linea(3, 2, 3, -2, s, kColor, 4); },
             {{3, 2}, {3, 1}, {3, 0}}}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

TEST(Raster, CirculoDeRadio200LlenaSusColumnasYFilasSinHuecos) {
  ConMargen lienzo(1400, 600);
  dibujar_circulo(550, 300, 200, lienzo.vista(), kColor);
  const auto columnas = por_columna(lienzo.pintados());
  ASSERT_FALSE(columnas.empty());
  EXPECT_EQ(columnas.begin()->first, 351);
  EXPECT_EQ(columnas.rbegin()->first, 749);
  EXPECT_EQ(columnas.size(), 749u - 351u + 1u);
  int arriba = 600;
  int abajo = -1;
  for (const auto& [x, filas] : columnas) {
    // One run per column: as many rows as its first to last.
    EXPECT_EQ(static_cast<int>(filas.size()), *filas.rbegin() - *filas.begin() + 1)
        << "hole in column " << x;
    arriba = std::min(arriba, *filas.begin());
    abajo = std::max(abajo, *filas.rbegin());
  }
  EXPECT_EQ(arriba, 100);
  EXPECT_EQ(abajo, 500);
  EXPECT_EQ(*columnas.at(550).begin(), 100);
  EXPECT_EQ(*columnas.at(550).rbegin(), 500);
}

TEST(Raster, CircunferenciaDeRadio200LlegaALasColumnas350Y750) {
  ConMargen lienzo(1400, 600);
  dibujar_circunferencia(550, 300, 200, lienzo.vista(), kColor);
  const auto columnas = por_columna(lienzo.pintados());
  ASSERT_FALSE(columnas.empty());
  EXPECT_EQ(columnas.begin()->first, 350);
  EXPECT_EQ(columnas.rbegin()->first, 750);
  // Only the centre row reaches cx + r: every other chord is shorter and truncates to 749.
  EXPECT_EQ(columnas.at(750), (std::set<int>{300}));
}

TEST(Raster, CirculoQueSaleArribaSeLlenaDesdeLaFilaCero) {
  ConMargen lienzo(1400, 600);
  dibujar_circulo(100, 50, 100, lienzo.vista(), kColor);
  const Puntos p = lienzo.pintados();
  for (const auto& [x, y] : p) {
    ASSERT_GE(y, 0) << "column " << x;
  }
  EXPECT_EQ(por_columna(p).at(100), por_columna(columna(100, 0, 150)).at(100));
}

// Discs over each corner and edge of the window: only the part inside is painted.
TEST(Raster, DiscosEnLosBordesSeRecortanALaVentana) {
  struct Disco {
    int cx, cy, r;
    std::pair<int, int> esquina;
  };
  for (const Disco& d : {Disco{5, 5, 40, {0, 0}}, Disco{1395, 5, 40, {1399, 0}},
                         Disco{5, 595, 40, {0, 599}}, Disco{1395, 595, 40, {1399, 599}},
                         Disco{1420, 300, 50, {1399, 300}}, Disco{700, -30, 50, {700, 0}}}) {
    ConMargen lienzo(1400, 600);
    dibujar_circulo(d.cx, d.cy, d.r, lienzo.vista(), kColor);
    dibujar_circunferencia(d.cx, d.cy, d.r + 10, lienzo.vista(), kColor);
    const Puntos p = lienzo.pintados();
    for (const auto& [x, y] : p) {
      ASSERT_TRUE(x >= 0 && x < 1400 && y >= 0 && y < 600)
          << "(" << x << ", " << y << ") from the disc at " << d.cx << ", " << d.cy;
    }
    EXPECT_TRUE(p.count(d.esquina)) << "disc at " << d.cx << ", " << d.cy;
  }
}

TEST(Raster, LaVentanaDeRecorteEsDe1400Por600AunqueLaSuperficieSeaMayor) {
  ConMargen lienzo(1600, 700);
  dibujar_circulo(1400, 600, 50, lienzo.vista(), kColor);
  dibujar_circunferencia(1400, 600, 60, lienzo.vista(), kColor);
  dibujar_linea(1390, 599, 1410, 599, lienzo.vista(), kColor, 20);
  const Puntos p = lienzo.pintados();
  for (const auto& [x, y] : p) {
    ASSERT_TRUE(x < 1400 && y < 600) << "(" << x << ", " << y << ")";
  }
  EXPECT_TRUE(p.count({1399, 599}));
  EXPECT_TRUE(p.count({1399, 540}));  // the ring's top arc, one column left of its centre
}

TEST(Raster, UnaSuperficieMenorRecortaASuTamano) {
  ConMargen lienzo(100, 80);
  dibujar_circulo(90, 70, 30, lienzo.vista(), kColor);
  dibujar_circunferencia(90, 70, 35, lienzo.vista(), kColor);
  poner_pixel(100, 10, lienzo.vista(), kColor);
  poner_pixel(10, 80, lienzo.vista(), kColor);
  const Puntos p = lienzo.pintados();
  for (const auto& [x, y] : p) {
    ASSERT_TRUE(x >= 0 && x < 100 && y >= 0 && y < 80) << "(" << x << ", " << y << ")";
  }
  EXPECT_TRUE(p.count({99, 79}));
  EXPECT_TRUE(p.count({61, 70}));
}

// r * r no longer fits 32 bits: the ring still reaches cx + r on its centre row.
TEST(Raster, CircunferenciaEnormeNoDesbordaElCuadradoDelRadio) {
  const int r = 46341;
  ConMargen lienzo(1400, 600);
  dibujar_circunferencia(700 - r, 300, r, lienzo.vista(), kColor);
  const Puntos p = lienzo.pintados();
  EXPECT_TRUE(p.count({700, 300}));
  EXPECT_FALSE(p.count({0, 300}));
  for (const auto& [x, y] : p) {
    ASSERT_TRUE(x >= 0 && x < 1400 && y >= 0 && y < 600) << "(" << x << ", " << y << ")";
  }
}

// Every point of the outline, unclipped: the chord at each offset up to 0.71 r, both ways.
Puntos contorno_completo(std::int64_t cx, std::int64_t cy, std::int64_t r) {
  Puntos p;
  const float r2 = static_cast<float>(r * r);
  for (std::int64_t i = 0; i < 0.71 * double(r); ++i) {
    const float h =
        static_cast<float>(std::sqrt(double(static_cast<float>(double(r2) - double(i * i)))));
    for (const std::int64_t s : {-1, 1}) {
      for (const std::int64_t t : {-1, 1}) {
        p.insert({int(cx + s * i), entero_truncado(double(cy) + t * double(h))});
        p.insert({entero_truncado(double(cx) + t * double(h)), int(cy + s * i)});
      }
    }
  }
  return p;
}

// Rings far larger than the window, centred far off it, are drawn only where they cross it,
// and exactly as the whole outline clipped to the window would be.
TEST(Raster, CircunferenciaSoloRecorreLoQueSeVe) {
  struct Anillo {
    int cx, cy, r;
  };
  for (const Anillo& a :
       {Anillo{700, 300, 250}, Anillo{-5, 300, 40}, Anillo{1404, 300, 40}, Anillo{700, -3, 40},
        Anillo{700, 603, 40}, Anillo{-60000, 300, 60700}, Anillo{33016, 51969, 60000},
        Anillo{700, 60300, 60000}, Anillo{-20000, -20000, 28500}, Anillo{1399, 599, 1},
        Anillo{0, 0, 2}, Anillo{1400, 600, 90000}, Anillo{-100, 2800, 3000},
        Anillo{1500, 2800, 3000}, Anillo{-1800, -50, 3000}, Anillo{-1800, 700, 3000}}) {
    ConMargen lienzo(1400, 600);
    dibujar_circunferencia(a.cx, a.cy, a.r, lienzo.vista(), kColor);
    Puntos esperados;
    for (const auto& [x, y] : contorno_completo(a.cx, a.cy, a.r)) {
      if (x >= 0 && x < 1400 && y >= 0 && y < 600) {
        esperados.insert({x, y});
      }
    }
    EXPECT_EQ(lienzo.pintados(), esperados) << "ring at " << a.cx << ", " << a.cy << " of " << a.r;
  }
}

// The disc as a walk over every one of its columns paints it, clipped to the window.
Puntos disco_completo(std::int64_t cx, std::int64_t cy, std::int64_t r) {
  Puntos p;
  const float r2 = static_cast<float>(r * r);
  std::int64_t abajo = cy - 1;
  std::int64_t arriba = cy;
  const auto fila = [&p, cx](std::int64_t y, std::int64_t i) {
    for (std::int64_t x = std::max<std::int64_t>(cx - i, 0);
         x <= std::min<std::int64_t>(cx + i, 1399); ++x) {
      if (y >= 0 && y < 600) {
        p.insert({int(x), int(y)});
      }
    }
  };
  for (std::int64_t i = r - 1; i >= 0; --i) {
    const float h =
        static_cast<float>(std::sqrt(double(static_cast<float>(double(r2) - double(i * i)))));
    const std::int64_t yb = entero_truncado(double(cy) + double(h));
    const std::int64_t yt = entero_truncado(double(cy) - double(h));
    for (std::int64_t y = abajo + 1; y <= yb; ++y) {
      fila(y, i);
    }
    for (std::int64_t y = arriba - 1; y >= yt; --y) {
      fila(y, i);
    }
    abajo = std::max(abajo, yb);
    arriba = std::min(arriba, yt);
  }
  return p;
}

// Discs far larger than the window, or centred far off it, are painted only where they
// cross it, and exactly as the walk over all their columns would paint them.
TEST(Raster, CirculoSoloRecorreLoQueSeVe) {
  struct Disco {
    int cx, cy, r;
  };
  for (const Disco& d :
       {Disco{700, 300, 1}, Disco{700, 300, 2}, Disco{700, 300, 300}, Disco{700, 299, 301},
        Disco{5, 5, 40}, Disco{1395, 595, 40}, Disco{700, -60000, 60300}, Disco{700, 60550, 60100},
        Disco{-92000, 300, 92500}, Disco{92000, -100, 91000}, Disco{33016, 51969, 60000},
        Disco{-20000, -20000, 28500}, Disco{700, 300, 92682}}) {
    ConMargen lienzo(1400, 600);
    dibujar_circulo(d.cx, d.cy, d.r, lienzo.vista(), kColor);
    const Puntos pintados = lienzo.pintados();
    EXPECT_EQ(pintados, disco_completo(d.cx, d.cy, d.r))
        << "disc at " << d.cx << ", " << d.cy << " of " << d.r;
    // Its box holds every pixel it paints: what a caller restores after it.
    const CajaDisco caja = caja_de_disco(d.cx, d.cy, d.r);
    EXPECT_TRUE(std::all_of(pintados.begin(), pintados.end(),
                            [&](const auto& p) {
                              return caja.x0 <= p.first && p.first <= caja.x1 &&
                                     caja.y0 <= p.second && p.second <= caja.y1;
                            }))
        << "disc at " << d.cx << ", " << d.cy << " of " << d.r;
  }
}

}  // namespace
