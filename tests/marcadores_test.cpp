// marcadores_test - the arrows to the balls out of sight: where they stand, what they say,
// where they paint, and that they leave the simulation and the layer alone
#include "render/marcadores.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "formatos/volcado.h"
#include "harness/sesion.h"
#include "render/letras.h"
#include "support/captura.h"
#include "support/pixeles.h"

namespace {

// Fed to colocar_marcador below: an infinite coordinate still names a side, while a NaN on either
// axis gives no arrow.
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::nanf("");

// The field of the 1400 x 600 window inside its 20-pixel border.
const SDL_Rect kCampo = campo_visible(1400, 600, 20, 20, 20, 20);

// Half-open on both axes: the field starts at 20 and is 1360 wide, so x = 1379 is inside and x =
// 1380 is not.
bool dentro(const SDL_Rect& r, int x, int y) {
  return r.x <= x && x < r.x + r.w && r.y <= y && y < r.y + r.h;
}

bool se_cruzan(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(Marcadores, TheFieldIsWhatTheBorderLeaves) {
  EXPECT_EQ(kCampo.x, 20);
  EXPECT_EQ(kCampo.y, 20);
  EXPECT_EQ(kCampo.w, 1360);
  EXPECT_EQ(kCampo.h, 560);
  // Four different margins pin the argument order as left, top, right, bottom: 1400 - 5 - 11 =
  // 1384 and 600 - 7 - 13 = 580.
  const SDL_Rect desigual = campo_visible(1400, 600, 5, 7, 11, 13);
  EXPECT_EQ(desigual.x, 5);
  EXPECT_EQ(desigual.y, 7);
  EXPECT_EQ(desigual.w, 1384);
  EXPECT_EQ(desigual.h, 580);
  // Pieces that cover the window leave no field, and nothing to point from.
  for (const SDL_Rect& vacio :
       {campo_visible(1400, 600, 700, 20, 700, 20), campo_visible(1400, 600, 20, 400, 20, 300)}) {
    // The second case leaves 600 - 400 - 300 = -100 rows beside a width of 1360, so the product is
    // 0 only if the negative height is held at 0.
    EXPECT_EQ(vacio.w * vacio.h, 0);
    EXPECT_FALSE(colocar_marcador(-50, -50, vacio).has_value());
  }
}

// An empty esperado means that no arrow is due; otherwise it holds the tip's pixel and the
// direction, each of dx and dy being -1, 0 or 1.
struct Caso {
  const char* nombre;
  float x, y;
  std::optional<Marcador> esperado;
};

TEST(Marcadores, EachSideCornerAndBorderPointsFromWhereTheBallIsNearest) {
  // The tip is the ball's position clamped to the pixels 20..1379 by 20..579, fractions dropped.
  // An arrow that points along one axis also keeps 9 pixels from the corners, so that its base
  // fits: y = 21 becomes 29 and x = 1378 becomes 1370. One that points along both axes sits right
  // on the corner.
  const Caso casos[] = {
      {"in the field", 700, 300, std::nullopt},
      {"on the field's first pixel", 20, 20, std::nullopt},
      {"on the field's last pixel", 1379.9f, 579.9f, std::nullopt},
      {"gathered by a wipe", 0, 0, Marcador{20, 20, -1, -1}},
      {"just left of the field", 19.99f, 300, Marcador{20, 300, -1, 0}},
      {"under the east piece", 1380, 300, Marcador{1379, 300, 1, 0}},
      {"under the south piece", 700, 590, Marcador{700, 579, 0, 1}},
      {"under the north piece", 700.7f, 5, Marcador{700, 20, 0, -1}},
      {"under the south-east corner", 1390, 590, Marcador{1379, 579, 1, 1}},
      {"fallen below the window", 812.5f, 1030, Marcador{812, 579, 0, 1}},
      {"above the window", 300, -400, Marcador{300, 20, 0, -1}},
      {"right of the window", 2000, 450, Marcador{1379, 450, 1, 0}},
      {"left, near the top corner", -100, 21, Marcador{20, 29, -1, 0}},
      {"below, near the right corner", 1378, 700, Marcador{1370, 579, 0, 1}},
      {"left and below", -5, 601, Marcador{20, 579, -1, 1}},
      {"right and above", 1401, -1, Marcador{1379, 20, 1, -1}},
      {"huge along the edge", 3e30f, 300, Marcador{1379, 300, 1, 0}},
      {"huge across the edge", -3e30f, 3e30f, Marcador{20, 579, -1, 1}},
      {"beyond int both ways", 5e9f, 1e9f, Marcador{1379, 579, 1, 1}},
      {"infinite below", 640, kInf, Marcador{640, 579, 0, 1}},
      {"infinite to the left", -kInf, 250, Marcador{20, 250, -1, 0}},
      {"infinite both ways", kInf, -kInf, Marcador{1379, 20, 1, -1}},
      {"NaN across", kNaN, 300, std::nullopt},
      {"NaN along", -50, kNaN, std::nullopt},
      {"NaN and infinite", kNaN, kInf, std::nullopt},
  };
  for (const Caso& c : casos) {
    const std::optional<Marcador> m = colocar_marcador(c.x, c.y, kCampo);
    // Being fatal, this also guards the lines below: once it passes, a value in m means that
    // esperado may be dereferenced too.
    ASSERT_EQ(m.has_value(), c.esperado.has_value()) << c.nombre;
    if (m) {
      EXPECT_EQ(m->x, c.esperado->x) << c.nombre;
      EXPECT_EQ(m->y, c.esperado->y) << c.nombre;
      EXPECT_EQ(m->dx, c.esperado->dx) << c.nombre;
      EXPECT_EQ(m->dy, c.esperado->dy) << c.nombre;
    }
  }
}

// All round the window and far beyond it: every arrow lies in the field, its tip on the edge,
// and it points the way the ball is.
TEST(Marcadores, EveryArrowLiesInTheFieldAndPointsAtItsBall) {
  int flechas = 0;
  // The steps of 7 and 13 give 286 rows of 339 points, 96954 in all; 105 x 80 = 8400 of them fall
  // in the field and must yield no arrow.
  for (int y = -700; y <= 1300; y += 7) {
    for (int x = -1500; x <= 2900; x += 13) {
      const std::optional<Marcador> m = colocar_marcador(float(x), float(y), kCampo);
      ASSERT_EQ(m.has_value(), !dentro(kCampo, x, y)) << x << ' ' << y;
      if (!m) {
        continue;
      }
      ++flechas;
      // The direction depends only on which side of the field the ball lies, not on how far: x =
      // 19 gives -1, x = 1379 gives 0, x = 1380 gives 1.
      EXPECT_EQ(m->dx, x < 20 ? -1 : (x >= 1380 ? 1 : 0)) << x << ' ' << y;
      EXPECT_EQ(m->dy, y < 20 ? -1 : (y >= 580 ? 1 : 0)) << x << ' ' << y;
      const bool en_borde = m->x == 20 || m->x == 1379 || m->y == 20 || m->y == 579;
      EXPECT_TRUE(en_borde) << x << ' ' << y;
      for (const Punto& p : triangulo_marcador(*m)) {
        ASSERT_TRUE(dentro(kCampo, p.x, p.y)) << x << ' ' << y << ": " << p.x << ' ' << p.y;
      }
      // The base is behind the tip, away from the ball.
      const Punto base = triangulo_marcador(*m)[1];
      // The dot product measures how far the base corner lies along the arrow's direction. For a
      // tip at (20, 300) with dx = -1 it is 20 - base.x, so the base must start at least
      // kLargoFlecha pixels to the right.
      EXPECT_LE((base.x - m->x) * m->dx + (base.y - m->y) * m->dy, -kLargoFlecha);
    }
  }
  EXPECT_GT(flechas, 10000);
}

TEST(Marcadores, ALabelListsAFewNumbersAndCountsTheRest) {
  // Up to three numbers are written out; from the fourth on only their count is added, so six
  // numbers give three and "+3". The last case is the largest 32-bit value, which must print
  // whole.
  const std::pair<std::vector<std::int32_t>, std::string> casos[] = {
      {{}, ""},
      {{7}, "7"},
      {{0, 1, 2}, "0 1 2"},
      {{0, 1, 2, 3}, "0 1 2 +1"},
      {{4, 9, 12, 30, 31, 1000}, "4 9 12 +3"},
      {{2147483647}, "2147483647"},
  };
  for (const auto& [numeros, texto] : casos) {
    EXPECT_EQ(texto_marcador(numeros), texto);
  }
}

// Bodies as the list holds them, at the given centres.
void llenar(Lista<Cuerpo>& lista, const std::vector<std::pair<float, float>>& centros) {
  for (const auto& [x, y] : centros) {
    Cuerpo c(0, 0, 1.0f, 0.0f, 0.0f);
    c.posicion = Vector(x, y);
    // Moving to the end before each insertion keeps the list in the order of centros, so a ball's
    // number in a label is its index in the braces at the call.
    lista.ir_ultimo();
    // A fatal failure in a helper leaves only the helper; the calling test goes on with a shorter
    // list.
    ASSERT_TRUE(lista.insertar_despues(c));
  }
}

// Every character counts the same width, so the expected boxes can be worked out without loading a
// font: "0 2 4 +1" is 8 * kLetraAncho wide.
int ancho_de_prueba(std::string_view texto) {
  return static_cast<int>(texto.size()) * kLetraAncho;
}

TEST(Marcadores, BallsOfOneEdgeCloseTogetherShareAnArrowAndNoLabelCoversAnother) {
  Lista<Cuerpo> lista;
  llenar(lista, {{0, 0},
                 {700, 300},
                 {0, 0},
                 {500, 1020},
                 {0, 0},
                 {501, 1057},
                 {533, 1040},
                 {502, 1050},
                 {kNaN, 100},
                 {1390, 300},
                 {1395, 310},
                 {0, 0},
                 {-30, 200}});
  const std::vector<MarcadorPintado> marcadores = marcadores_de(lista, kCampo, ancho_de_prueba);
  // marcadores_de walks the list with the list's own cursor and leaves it past the end.
  EXPECT_TRUE(lista.fin());
  std::set<std::string> textos;
  std::multiset<std::int32_t> numeros;
  for (std::size_t i = 0; i < marcadores.size(); ++i) {
    const MarcadorPintado& m = marcadores[i];
    textos.insert(m.texto);
    // numeros keeps every ball of the arrow, also those the text folds into a count: 11 appears
    // here though its label says only "+1".
    numeros.insert(m.numeros.begin(), m.numeros.end());
    EXPECT_EQ(m.caja.w, ancho_de_prueba(m.texto) + 4) << m.texto;
    EXPECT_EQ(m.caja.h, kLetraAlto + 4) << m.texto;
    EXPECT_TRUE(dentro(kCampo, m.caja.x, m.caja.y)) << m.texto;
    // The last pixel is at x + w - 1. With the first corner checked above, two opposite corners
    // inside are enough for the whole box.
    EXPECT_TRUE(dentro(kCampo, m.caja.x + m.caja.w - 1, m.caja.y + m.caja.h - 1)) << m.texto;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(se_cruzan(m.caja, marcadores[j].caja))
          << m.texto << " / " << marcadores[j].texto;
    }
  }
  // The wiped four at the corner, three that fell side by side, the one 33 pixels on, the
  // two under the east piece, the one on the left; none for the ball in the field or the NaN.
  EXPECT_EQ(textos, (std::set<std::string>{"0 2 4 +1", "3 5 7", "6", "9 10", "12"}));
  // A multiset, so a ball given to two arrows would show up twice. Numbers 1 (in the field) and 8
  // (NaN) are absent.
  EXPECT_EQ(numeros, (std::multiset<std::int32_t>{0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
}

std::vector<Uint32> copia(SDL_Surface* s) {
  std::vector<Uint32> v;
  // Row by row, so pixel (x, y) ends up at y * w + x, the index the tests below use.
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      v.push_back(leer_pixel(s, x, y));
    }
  }
  return v;
}

// Whether (x, y) lies in the arrowhead or on its edges.
bool en_triangulo(const std::array<Punto, 3>& t, int x, int y) {
  // The cross product of the edge a-b with the vector from a to the point: its sign tells the
  // side, and 0 means on the line. In 64 bits the products cannot overflow.
  auto lado = [&](const Punto& a, const Punto& b) {
    return std::int64_t{b.x - a.x} * (y - a.y) - std::int64_t{b.y - a.y} * (x - a.x);
  };
  const std::int64_t a = lado(t[0], t[1]);
  const std::int64_t b = lado(t[1], t[2]);
  const std::int64_t c = lado(t[2], t[0]);
  // Either sign is accepted because the corners may run clockwise or anticlockwise, depending on
  // where the arrow points. For (0,0), (4,0), (0,4) the point (1,1) gives 4, 8, 4 and is inside;
  // (3,3) gives 12, -8, 12 and is outside.
  return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
}

class Pintura : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // No alpha mask: a pixel reads back as plain 0xRRGGBB, comparable directly with the colour
    // constants.
    s = SDL_CreateRGBSurface(SDL_SWSURFACE, 1400, 600, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0x203040);
    ASSERT_TRUE(cargar_letras(letras));
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, when s may still be null;
    // SDL_FreeSurface accepts that.
    SDL_FreeSurface(s);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  void pintar(Lista<Cuerpo>& lista, const Letras& con) {
    ASSERT_EQ(SDL_LockSurface(s), 0);
    pintar_marcadores(s, con, lista, kCampo);
    SDL_UnlockSurface(s);
  }
  SDL_Surface* s = nullptr;
  Letras letras;
};

TEST_F(Pintura, ItPaintsItsArrowsAndLabelsAndNothingElse) {
  Lista<Cuerpo> lista;
  llenar(lista, {{0, 0}, {640, 1040}, {1500, 200}, {700, 300}});
  // Uses ancho_texto, not the fixed test width, because these boxes are compared with what
  // pintar_marcadores really draws.
  const std::vector<MarcadorPintado> marcadores = marcadores_de(lista, kCampo, ancho_texto);
  ASSERT_EQ(marcadores.size(), 3u);
  const std::vector<Uint32> antes = copia(s);
  pintar(lista, letras);
  const std::vector<Uint32> despues = copia(s);
  std::vector<int> color_en(marcadores.size(), 0);
  std::vector<int> numero_en(marcadores.size(), 0);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * s->w + x;
      bool suyo = false;
      for (std::size_t k = 0; k < marcadores.size(); ++k) {
        const bool flecha = en_triangulo(triangulo_marcador(marcadores[k].marcador), x, y);
        const bool caja = dentro(marcadores[k].caja, x, y);
        // Gathered over all the arrows first: a pixel must keep its old colour only if it belongs
        // to none of them.
        suyo = suyo || flecha || caja;
        if (flecha) {
          ASSERT_EQ(despues[i], kColorMarcador) << x << ' ' << y;
        }
        // The label's box is filled with the arrow's colour too, so both areas count here.
        color_en[k] += (flecha || caja) && despues[i] == kColorMarcador;
        numero_en[k] += caja && despues[i] == kColorNumeroMarcador;
      }
      if (!suyo) {
        ASSERT_EQ(despues[i], antes[i]) << x << ' ' << y;
      }
    }
  }
  for (std::size_t k = 0; k < marcadores.size(); ++k) {
    // The product is the area of a triangle of that length and half base, so the count must exceed
    // the arrowhead alone.
    EXPECT_GT(color_en[k], kLargoFlecha * kMediaBaseFlecha) << marcadores[k].texto;
    EXPECT_GT(numero_en[k], 10) << marcadores[k].texto;
  }
}

TEST_F(Pintura, BallsInSightOrAnUnloadedFontPaintNoLabel) {
  Lista<Cuerpo> lista;
  // The first and last pixels of the field are the extreme positions that still count as in sight.
  llenar(lista, {{20, 20}, {700, 300}, {1379, 579}});
  const std::vector<Uint32> antes = copia(s);
  pintar(lista, letras);
  EXPECT_EQ(copia(s), antes);
  // Without the font the arrow alone shows.
  Lista<Cuerpo> fuera;
  llenar(fuera, {{700, 900}});
  const Letras sin_letras;
  pintar(fuera, sin_letras);
  const std::vector<MarcadorPintado> m = marcadores_de(fuera, kCampo, ancho_texto);
  ASSERT_EQ(m.size(), 1u);
  const std::vector<Uint32> despues = copia(s);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * s->w + x;
      const bool flecha = en_triangulo(triangulo_marcador(m[0].marcador), x, y);
      // antes still serves as the background, since the first painting was just shown to change
      // nothing. The place where the label would go must keep its old colour as well.
      ASSERT_EQ(despues[i], flecha ? kColorMarcador : antes[i]) << x << ' ' << y;
    }
  }
}

// What a session leaves behind: its console, its dump, its layer and its last picture.
struct Corrida {
  std::string volcado;
  std::vector<Uint8> lienzo;
  std::vector<Uint32> pantalla;
};

// A wipe gathers the balls under the top-left corner; then the passes run on, and one that
// composes shows the picture with the help's font loaded.
Corrida correr(bool marcadores) {
  CapturaCout captura;
  SesionHeadless s;
  Corrida r;
  if (!s.iniciar() || !cargar_letras(s.video.ayuda.letras)) {
    // ADD_FAILURE and a return, because the fatal ASSERT macros only compile in functions that
    // return void.
    ADD_FAILURE() << "no session";
    return r;
  }
  s.video.ayuda.marcadores = marcadores;
  s.pasar(nullptr);
  SDL_Event l = pulsar(SDLK_l);
  s.pasar(&l);
  // Runs at least 400 passes, then goes on until compone holds for the loop's state.
  for (int i = 0; i < 400 || !compone(s.bucle); ++i) {
    s.pasar(nullptr);
  }
  volcar_estado(std::cout, s.bucle, s.escena);
  r.volcado = captura.texto();
  r.lienzo = pixeles(s.video.lienzo);
  r.pantalla = copia(s.video.pantalla);
  return r;
}

TEST(MarcadoresEnSesion, TheDumpAndTheLayerAreTheSameWithAndWithoutThem) {
  const Corrida con = correr(true);
  const Corrida sin = correr(false);
  // Two failed sessions would both return empty results and compare equal; this stops the test
  // first.
  ASSERT_FALSE(con.volcado.empty());
  EXPECT_EQ(con.volcado, sin.volcado);
  EXPECT_EQ(con.lienzo, sin.lienzo);
  // The gathered balls are out of sight: only the corner's arrow and label tell the pictures
  // apart.
  ASSERT_EQ(con.pantalla.size(), sin.pantalla.size());
  int distintos = 0;
  for (std::size_t i = 0; i < con.pantalla.size(); ++i) {
    // Undoes the row-by-row order of copia for a 1400-pixel width: index 35025 is x = 25, y = 25.
    const int x = static_cast<int>(i % 1400);
    const int y = static_cast<int>(i / 1400);
    if (con.pantalla[i] != sin.pantalla[i]) {
      ++distintos;
      ASSERT_TRUE(x < 200 && y < 100) << x << ' ' << y;
    }
  }
  // Guards against two equal pictures, which would pass the loop above without a single arrow
  // drawn.
  EXPECT_GT(distintos, kLargoFlecha * kMediaBaseFlecha);
  // Five pixels in from the tip at (20, 20) along the diagonal, so inside the corner's arrowhead.
  EXPECT_EQ(con.pantalla[25 * 1400 + 25], kColorMarcador);
}

}  // namespace
