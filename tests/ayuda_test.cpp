// ayuda_test - the help panel and the notices: what each event makes of them, that they
// leave the simulation alone, and where they paint
#include "bucle/ayuda.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/entero.h"
#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "formatos/volcado.h"
#include "harness/sesion.h"
#include "render/cuadro.h"
#include "render/rejilla_letras.h"
#include "support/captura.h"
#include "support/pixeles.h"

namespace {

using Eventos = std::vector<std::pair<int, SDL_Event>>;

// Plays the events at their passes through the program's own pass.
void correr(SesionHeadless& s, const Eventos& eventos, int pasadas) {
  std::size_t siguiente = 0;
  for (int p = 0; p < pasadas; ++p) {
    while (siguiente < eventos.size() && eventos[siguiente].first == p) {
      SDL_Event e = eventos[siguiente++].second;
      ASSERT_EQ(SDL_PushEvent(&e), 0) << SDL_GetError();
    }
    dar_pasada(s.bucle, s.escena, s.video);
  }
}

std::vector<Uint32> copia(SDL_Surface* s) {
  std::vector<Uint32> v;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      v.push_back(leer_pixel(s, x, y));
    }
  }
  return v;
}

// The console lines and the exact state after the events, with or without the font.
struct Resultado {
  std::string volcado;
  bool panel = false;
  std::vector<Uint32> lienzo;
};

Resultado reproducir(const Eventos& eventos, int pasadas, bool con_letras) {
  CapturaCout captura;
  SesionHeadless s;
  Resultado r;
  if (!s.iniciar() || (con_letras && !cargar_letras(s.video.ayuda.letras))) {
    ADD_FAILURE() << "no session";
    return r;
  }
  correr(s, eventos, pasadas);
  volcar_estado(std::cout, s.bucle, s.escena);
  r.volcado = captura.texto();
  r.panel = s.video.ayuda.panel;
  r.lienzo = copia(s.video.lienzo);
  return r;
}

TEST(Ayuda, ThePanelShowsUntilTheFirstPressAndTheHelpKeyTogglesIt) {
  struct Paso {
    SDL_Event evento;
    bool panel;  // after the event
  };
  struct Caso {
    const char* nombre;
    std::vector<Paso> pasos;
  };
  const Caso casos[] = {
      {"motion and releases leave it",
       {{mover(10, 10), true},
        {soltar(SDLK_p), true},
        {soltar_boton(), true},
        {soltar(SDLK_F1), true},
        {cierre(), true},
        {pulsar(SDLK_F2), false}}},
      {"a key press hides it, F1 brings it back and hides it again",
       {{pulsar(SDLK_p), false},
        {pulsar(SDLK_F1), true},
        {soltar(SDLK_F1), true},
        {pulsar(SDLK_F1), false},
        {pulsar(SDLK_F1), true},
        {pulsar(SDLK_LEFT), false}}},
      {"a mouse button hides it, of any kind",
       {{apretar_boton(SDL_BUTTON_RIGHT), false},
        {pulsar(SDLK_F1), true},
        {apretar_boton(), false}}},
      {"F1 first hides it", {{pulsar(SDLK_F1), false}, {pulsar(SDLK_ESCAPE), false}}},
  };
  for (const Caso& c : casos) {
    Escena escena;
    Ayuda ayuda;
    EXPECT_TRUE(ayuda.panel) << c.nombre;
    for (std::size_t i = 0; i < c.pasos.size(); ++i) {
      atender_ayuda(c.pasos[i].evento, mirar(escena), escena, 0, ayuda);
      EXPECT_EQ(ayuda.panel, c.pasos[i].panel) << c.nombre << ", step " << i;
    }
  }
}

// A session that selects, launches, duplicates, wipes and draws, with the help key pressed
// between and during it all; the same session with F3, a key nobody reads, in its place.
Eventos sesion_con(SDLKey tecla) {
  return {
      {0, pulsar(tecla)},     {0, soltar(tecla)},     {0, pulsar(SDLK_c)},
      {1, soltar(SDLK_c)},    {2, mover(200, 80)},    {3, pulsar(SDLK_c)},
      {3, pulsar(tecla)},     {4, soltar(SDLK_c)},    {10, pulsar(SDLK_p)},
      {11, soltar(SDLK_p)},   {11, pulsar(tecla)},    {12, pulsar(SDLK_b)},
      {13, soltar(SDLK_b)},   {14, pulsar(SDLK_b)},   {15, soltar(SDLK_b)},
      {200, pulsar(tecla)},   {200, pulsar(SDLK_l)},  {201, mover(700, 350)},
      {202, apretar_boton()}, {202, pulsar(tecla)},   {203, mover(700, 450)},
      {240, soltar_boton()},  {240, soltar(tecla)},   {300, pulsar(SDLK_UP)},
      {301, soltar(SDLK_UP)}, {302, pulsar(SDLK_UP)}, {303, pulsar(tecla)},
  };
}

TEST(Ayuda, TheHelpKeyIsOnePassesEventLikeAnyKeyTheProgramIgnores) {
  const Resultado sin_ayuda = reproducir(sesion_con(SDLK_F3), 900, false);
  const Resultado con_f1 = reproducir(sesion_con(SDLK_F1), 900, false);
  const Resultado con_panel = reproducir(sesion_con(SDLK_F1), 900, true);
  ASSERT_NE(sin_ayuda.volcado.find("Cuerpo cambiado: 1"), std::string::npos);
  ASSERT_NE(sin_ayuda.volcado.find("700 350 100"), std::string::npos);
  EXPECT_EQ(con_f1.volcado, sin_ayuda.volcado);
  EXPECT_EQ(con_panel.volcado, sin_ayuda.volcado);
  // The drops' blasts, rung in the pictures with the font, never reach the layer.
  EXPECT_EQ(con_panel.lienzo, sin_ayuda.lienzo);
  // Seven presses of F1 after the first press of c hid the panel: it shows at the end.
  EXPECT_TRUE(con_panel.panel);
  EXPECT_FALSE(sin_ayuda.panel);
}

class Sesion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.iniciar());
    ASSERT_TRUE(cargar_letras(s.video.ayuda.letras));
  }
  Ayuda& ayuda() { return s.video.ayuda; }
  CapturaCout captura;
  SesionHeadless s;
};

TEST_F(Sesion, TheFirstInputStillDoesWhatItAlwaysDid) {
  correr(s, {{0, pulsar(SDLK_p)}, {1, soltar(SDLK_p)}}, 2);
  EXPECT_FALSE(ayuda().panel);
  EXPECT_EQ(s.escena.sel, 1);
  EXPECT_EQ(captura.texto(), "Cuerpo cambiado: 1\n");

  SesionHeadless otra;
  ASSERT_TRUE(otra.iniciar());
  correr(otra, {{0, mover(300, 200)}, {1, apretar_boton()}}, 2);
  EXPECT_FALSE(otra.video.ayuda.panel);
  EXPECT_TRUE(otra.escena.dibujando);
}

TEST_F(Sesion, ANewSelectionShowsItsNumberForAWhile) {
  correr(s, {{0, pulsar(SDLK_p)}, {1, soltar(SDLK_p)}, {2, pulsar(SDLK_p)}}, 3);
  EXPECT_EQ(ayuda().aviso, "Selected ball: 2");
  // Set at pass 2, counted down at the end of each pass from that one on.
  correr(s, {}, kPasadasAviso - 2);
  EXPECT_EQ(ayuda().aviso_pasadas, 1);
  correr(s, {}, 1);
  EXPECT_EQ(ayuda().aviso_pasadas, 0);
  // A second press of p while held selects nothing, and so tells nothing.
  correr(s, {{0, pulsar(SDLK_p)}}, 1);
  EXPECT_EQ(ayuda().aviso_pasadas, 0);
}

TEST_F(Sesion, APlacedCircleShowsTheNumbersTheConsolePrints) {
  correr(s,
         {{0, mover(1000, 300)},
          {1, apretar_boton()},
          {2, mover(1036, 348)},
          {20, soltar_boton()},
          {30, mover(300, 100)},
          {31, apretar_boton()},
          {32, mover(310, 100)},
          {40, pulsar(SDLK_SPACE)},
          {41, soltar_boton()}},
         42);
  EXPECT_EQ(captura.texto(), "1000 300 60\n300 100 10\n");
  EXPECT_EQ(ayuda().aviso, "Solid disc at 300 100, radius 10");
  EXPECT_EQ(ayuda().aviso_pasadas, kPasadasAviso - 1);

  // A click without a drag places nothing and tells nothing.
  Ayuda antes = ayuda();
  correr(s, {{0, soltar(SDLK_SPACE)}, {1, apretar_boton()}, {2, soltar_boton()}}, 3);
  EXPECT_EQ(ayuda().aviso, antes.aviso);
  EXPECT_EQ(ayuda().aviso_pasadas, antes.aviso_pasadas - 3);
}

TEST_F(Sesion, AnOpenRegionIsNamedSo) {
  correr(s,
         {{0, mover(1000, 300)}, {1, apretar_boton()}, {2, mover(1000, 360)}, {20, soltar_boton()}},
         21);
  EXPECT_EQ(ayuda().aviso, "Open region at 1000 300, radius 60");
}

TEST_F(Sesion, AWipeSaysWhereTheBallsGo) {
  correr(s, {{0, pulsar(SDLK_l)}}, 1);
  EXPECT_EQ(s.escena.l1.cantidad(), 0);
  EXPECT_EQ(ayuda().aviso, "Circles wiped: the balls gather top-left");
}

// The screen's pixels, to compare pictures whole.

bool dentro(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

TEST_F(Sesion, HiddenHelpLeavesThePictureAsItWas) {
  correr(s, {{0, pulsar(SDLK_p)}}, 30);
  SDL_Surface* pantalla = s.video.pantalla;
  pintar_cuadro(s.video, s.escena);
  const std::vector<Uint32> sin_ayuda = copia(pantalla);

  ASSERT_TRUE(ayuda_a_la_vista(ayuda()));  // the notice of the selection
  ayuda().panel = false;
  ayuda().aviso_pasadas = 0;
  EXPECT_TRUE(ayuda_a_la_vista(ayuda()));  // the selection's marker
  ayuda().marca = false;
  EXPECT_FALSE(ayuda_a_la_vista(ayuda()));
  pintar_ayuda(pantalla, ayuda(), s.escena);
  EXPECT_EQ(copia(pantalla), sin_ayuda);

  // Nor does anything show without the font, whatever is on.
  Ayuda sin_letras = ayuda();
  sin_letras.letras = Letras{};
  sin_letras.panel = true;
  sin_letras.aviso_pasadas = 10;
  EXPECT_FALSE(ayuda_a_la_vista(sin_letras));
  pintar_ayuda(pantalla, sin_letras, s.escena);
  EXPECT_EQ(copia(pantalla), sin_ayuda);
}

TEST_F(Sesion, ThePanelAndTheRingPaintOnlyWhereTheyAre) {
  correr(s, {{0, pulsar(SDLK_p)}, {1, pulsar(SDLK_F1)}}, 30);
  ASSERT_TRUE(ayuda().panel);
  ayuda().aviso_pasadas = 0;
  EXPECT_TRUE(ayuda_a_la_vista(ayuda()));
  SDL_Surface* pantalla = s.video.pantalla;
  pintar_cuadro(s.video, s.escena);
  const std::vector<Uint32> antes = copia(pantalla);
  pintar_ayuda(pantalla, ayuda(), s.escena);
  const std::vector<Uint32> despues = copia(pantalla);
  EXPECT_TRUE(s.escena.lc.fin());

  // The selected ball, the second one, and the ring's radius round it.
  s.escena.lc.ir_primero();
  s.escena.lc.avanzar();
  const Cuerpo c = *s.escena.lc.actual();
  s.escena.lc.ir_ultimo();
  s.escena.lc.avanzar();
  const int cx = entero_truncado(c.posicion.x);
  const int cy = entero_truncado(c.posicion.y);
  const int r = std::max(c.imagen->w, c.imagen->h) / 2 + 5;
  EXPECT_EQ(leer_pixel(pantalla, cx + r, cy), kColorAyuda);
  EXPECT_EQ(leer_pixel(pantalla, cx, cy - r - 1), kColorAyuda);
  EXPECT_EQ(leer_pixel(pantalla, cx, cy), antes[cy * pantalla->w + cx]);

  const SDL_Rect panel = rectangulo_panel();
  EXPECT_EQ(leer_pixel(pantalla, panel.x, panel.y), kColorAyuda);
  EXPECT_EQ(leer_pixel(pantalla, panel.x + panel.w - 1, panel.y + panel.h - 1), kColorAyuda);
  int cambiados_en_panel = 0;
  for (int y = 0; y < pantalla->h; ++y) {
    for (int x = 0; x < pantalla->w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * pantalla->w + x;
      const int dx = x - cx;
      const int dy = y - cy;
      const bool en_anillo = dx * dx + dy * dy <= (r + 3) * (r + 3);
      if (dentro(panel, x, y)) {
        cambiados_en_panel += despues[i] != antes[i];
      } else if (!en_anillo) {
        ASSERT_EQ(despues[i], antes[i]) << x << ' ' << y;
      }
    }
  }
  // The glass darkens the whole panel; where no text is, it is the glass alone.
  EXPECT_GT(cambiados_en_panel, panel.w * panel.h * 9 / 10);
  for (const auto& [x, y] : {std::pair{panel.x + 4, panel.y + 4},
                             std::pair{panel.x + panel.w - 5, panel.y + panel.h - 5},
                             std::pair{panel.x + 300, panel.y + panel.h - 5}}) {
    const std::size_t i = static_cast<std::size_t>(y) * pantalla->w + x;
    EXPECT_EQ(despues[i], mezclar_pixel(antes[i], kColorCristal, kAlfaCristal)) << x << ' ' << y;
  }
}

bool se_cruzan(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each line added to the panel grows it downwards: it must still fit its lines across and
// leave the replay's marker and the time bar, which can show with it, uncovered.
TEST(Ayuda, ThePanelHoldsItsLinesClearOfTheMarkerAndTheTimeBar) {
  const SDL_Rect panel = rectangulo_panel();
  const int margen = 10;  // from the frame to the text, on either side
  for (std::string_view linea : lineas_ayuda()) {
    EXPECT_LE(static_cast<int>(linea.size()) * kLetraAncho, panel.w - 2 * margen) << linea;
  }
  EXPECT_FALSE(se_cruzan(panel, rectangulo_repeticion()));
  EXPECT_FALSE(se_cruzan(panel, rectangulo_barra(std::string(60, ' '))));
}

TEST_F(Sesion, ANoticePaintsOnlyInItsBox) {
  correr(s, {{0, pulsar(SDLK_p)}}, 30);
  ayuda().marca = false;
  ASSERT_FALSE(ayuda().panel);
  ASSERT_GT(ayuda().aviso_pasadas, 0);
  SDL_Surface* pantalla = s.video.pantalla;
  pintar_cuadro(s.video, s.escena);
  const std::vector<Uint32> antes = copia(pantalla);
  pintar_ayuda(pantalla, ayuda(), s.escena);
  const std::vector<Uint32> despues = copia(pantalla);
  const SDL_Rect caja = rectangulo_aviso(ayuda().aviso);
  EXPECT_EQ(caja.x + caja.w, 1370);
  EXPECT_EQ(leer_pixel(pantalla, caja.x, caja.y), kColorAyuda);
  int texto = 0;
  for (int y = 0; y < pantalla->h; ++y) {
    for (int x = 0; x < pantalla->w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * pantalla->w + x;
      if (!dentro(caja, x, y)) {
        ASSERT_EQ(despues[i], antes[i]) << x << ' ' << y;
      } else {
        texto += despues[i] == 0xF4F4F4;
      }
    }
  }
  EXPECT_GT(texto, 100);
}

// The keys that act from their second press say so at their first, and only then.
TEST_F(Sesion, AFirstPressThatDoesNothingSaysWhy) {
  const std::pair<SDLKey, const char*> teclas[] = {
      {SDLK_b, "B"}, {SDLK_c, "C"}, {SDLK_g, "G"}, {SDLK_UP, "Up"}};
  for (const auto& [tecla, nombre] : teclas) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(s.reiniciar());
    ASSERT_TRUE(cargar_letras(ayuda().letras));
    correr(s, {{0, pulsar(tecla)}, {1, soltar(tecla)}}, 2);
    EXPECT_EQ(ayuda().aviso,
              std::string("Press ") + nombre + " again: it acts from its second press");
    ayuda().aviso.clear();
    correr(s, {{0, pulsar(tecla)}, {1, soltar(tecla)}, {2, pulsar(tecla)}}, 3);
    EXPECT_EQ(ayuda().aviso.find("Press"), std::string::npos) << ayuda().aviso;
  }
}

TEST_F(Sesion, ATwinIsAnnouncedWithItsNumber) {
  correr(s, {{0, pulsar(SDLK_p)}, {1, pulsar(SDLK_b)}, {2, soltar(SDLK_b)}, {3, pulsar(SDLK_b)}},
         4);
  ASSERT_EQ(s.escena.lc.cantidad(), 4);
  const std::int32_t sel = s.escena.sel;
  EXPECT_EQ(ayuda().aviso, "Ball " + std::to_string(sel + 1) + " added: twin of ball " +
                               std::to_string(sel) + ", in its place");
  // P reaches the twin next: the number the notice gave.
  correr(s, {{0, soltar(SDLK_p)}, {1, pulsar(SDLK_p)}}, 2);
  EXPECT_EQ(s.escena.sel, sel + 1);
}

// Without the panel a one-pixel ring stays round the selected ball, clear of its sprite;
// F2 takes it away and brings it back.
TEST_F(Sesion, TheMarkerRingsTheSelectedBallUntilF2) {
  correr(s, {{0, pulsar(SDLK_p)}}, 30);
  ASSERT_FALSE(ayuda().panel);
  ayuda().aviso_pasadas = 0;
  SDL_Surface* pantalla = s.video.pantalla;
  pintar_cuadro(s.video, s.escena);
  const std::vector<Uint32> antes = copia(pantalla);
  pintar_ayuda(pantalla, ayuda(), s.escena);
  const std::vector<Uint32> despues = copia(pantalla);

  s.escena.lc.ir_primero();
  s.escena.lc.avanzar();
  const Cuerpo c = *s.escena.lc.actual();
  s.escena.lc.ir_ultimo();
  s.escena.lc.avanzar();
  const int cx = entero_truncado(c.posicion.x);
  const int cy = entero_truncado(c.posicion.y);
  const int r = radio_marca(c.imagen->w, c.imagen->h);
  const int sprite = std::max(c.imagen->w, c.imagen->h) / 2;
  ASSERT_GT(r, sprite);
  EXPECT_EQ(leer_pixel(pantalla, cx + r, cy), kColorAyuda);
  EXPECT_EQ(leer_pixel(pantalla, cx, cy + r), kColorAyuda);
  int cambiados = 0;
  for (int y = 0; y < pantalla->h; ++y) {
    for (int x = 0; x < pantalla->w; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * pantalla->w + x;
      const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (despues[i] != antes[i]) {
        ++cambiados;
        ASSERT_TRUE(d2 > (r - 1) * (r - 1) && d2 < (r + 1) * (r + 1)) << x << ' ' << y;
        ASSERT_EQ(despues[i], kColorAyuda);
      }
    }
  }
  // A whole circle's pixels: a ring, not a dot.
  EXPECT_GT(cambiados, 4 * r);

  correr(s, {{0, pulsar(SDLK_F2)}}, 1);
  EXPECT_FALSE(ayuda().marca);
  EXPECT_EQ(ayuda().aviso, "Selection marker off (F2 shows it)");
  ayuda().aviso_pasadas = 0;
  pintar_cuadro(s.video, s.escena);
  const std::vector<Uint32> sin_marca = copia(pantalla);
  pintar_ayuda(pantalla, ayuda(), s.escena);
  EXPECT_EQ(copia(pantalla), sin_marca);
  correr(s, {{0, pulsar(SDLK_F2)}}, 1);
  EXPECT_TRUE(ayuda().marca);
}

// A landed drop: a ring round its crater in the next pictures, growing, gone after a few,
// painted on the screen only.
TEST_F(Sesion, ABlastRingsItsCraterForAFewPictures) {
  correr(s, {{0, mover(200, 80)}, {1, pulsar(SDLK_c)}, {2, soltar(SDLK_c)}, {3, pulsar(SDLK_c)}},
         4);
  ASSERT_EQ(s.escena.lp.cantidad(), 1);
  const std::int32_t circulos = s.escena.l1.cantidad();
  for (int p = 0; p < 3000 && s.escena.l1.cantidad() == circulos; ++p) {
    correr(s, {}, 1);
  }
  ASSERT_EQ(s.escena.l1.cantidad(), circulos + 1) << "the drop never landed";
  ASSERT_EQ(ayuda().estallidos.size(), 1u);
  const Estallido e = ayuda().estallidos.front();
  const std::vector<Uint32> lienzo = copia(s.video.lienzo);

  SDL_Surface* pantalla = s.video.pantalla;
  int radio_anterior = 0;
  for (int cuadro = 0; cuadro < kCuadrosEstallido; ++cuadro) {
    // One composed picture: ten passes hold exactly one.
    correr(s, {}, 10);
    int radio = 0;
    int pintados = 0;
    for (int y = 0; y < pantalla->h; ++y) {
      for (int x = 0; x < pantalla->w; ++x) {
        if (leer_pixel(pantalla, x, y) == kColorEstallido) {
          const int d2 = (x - e.x) * (x - e.x) + (y - e.y) * (y - e.y);
          ASSERT_LE(d2, (e.alcance + 3) * (e.alcance + 3)) << x << ' ' << y;
          radio = std::max(radio, d2);
          ++pintados;
        }
      }
    }
    EXPECT_GT(pintados, 0) << "picture " << cuadro;
    EXPECT_GT(radio, radio_anterior) << "picture " << cuadro;
    radio_anterior = radio;
  }
  EXPECT_TRUE(ayuda().estallidos.empty());
  correr(s, {}, 10);
  int quedan = 0;
  for (int y = 0; y < pantalla->h; ++y) {
    for (int x = 0; x < pantalla->w; ++x) {
      quedan += leer_pixel(pantalla, x, y) == kColorEstallido;
    }
  }
  EXPECT_EQ(quedan, 0);
  EXPECT_EQ(copia(s.video.lienzo), lienzo);
}

// Headless sessions paint no help: nothing is kept for blasts that no picture will show.
TEST(Ayuda, WithoutTheFontNoBlastIsKept) {
  SesionHeadless s;
  ASSERT_TRUE(s.iniciar());
  anotar_estallido(s.video.ayuda, 10, 10, 50);
  EXPECT_TRUE(s.video.ayuda.estallidos.empty());
}

}  // namespace
