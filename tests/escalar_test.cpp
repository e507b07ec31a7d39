// escalar_test - the shown picture scaled, letterboxed and pointed at, pixel for pixel
#include "render/escalar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "app/ajustar_ventana.h"
#include "render/mostrar.h"
#include "support/pixeles.h"

namespace {

constexpr Uint32 kFuera = 0xABCDEF;  // what the window holds where nothing may be written

SDL_Surface* superficie(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
}

// A picture whose every pixel tells where it is.
SDL_Surface* numerada(int w, int h) {
  SDL_Surface* s = superficie(w, h);
  for (int y = 0; y < h; ++y) {
    auto* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      fila[x] = static_cast<Uint32>(y * w + x);
    }
  }
  return s;
}

// The pixel of a picture largo_origen long under the centre of pixel i of largo: worked apart
// from the scaler, in long double.
int referencia(int i, int largo, int largo_origen) {
  const long double centro = (i + 0.5L) * largo_origen / largo;
  return std::min(largo_origen - 1, static_cast<int>(centro));
}

struct Caso {
  int w, h;        // the picture
  int W, H;        // the window
  SDL_Rect donde;  // where the picture goes in it
};

const Caso kCasos[] = {
    {1400, 600, 1050, 450, {0, 0, 1050, 450}},     // --scale 0.75
    {1400, 600, 1366, 585, {0, 0, 1366, 585}},     // fitted to 1366 x 768
    {1400, 600, 1366, 768, {0, 91, 1366, 585}},    // full screen there
    {1400, 600, 2800, 1200, {0, 0, 2800, 1200}},   // --scale 2
    {1400, 600, 1920, 1080, {0, 129, 1920, 822}},  // full screen, larger
    {7, 5, 20, 9, {3, 1, 12, 7}},                  // odd sizes, both ways
    {13, 11, 6, 5, {0, 0, 5, 3}},
};

TEST(Escalar, CadaPixelEsElDelCentroYNadaFueraDelRectangulo) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " into " << c.donde.w << "x"
                                    << c.donde.h << " of " << c.W << "x" << c.H);
    SDL_Surface* origen = numerada(c.w, c.h);
    SDL_Surface* ventana = superficie(c.W, c.H);
    SDL_FillRect(ventana, nullptr, kFuera);
    ASSERT_TRUE(escalar(origen, ventana, preparar_escala(c.w, c.h, c.donde)));
    int errores = 0;
    for (int y = 0; y < c.H && errores < 5; ++y) {
      for (int x = 0; x < c.W && errores < 5; ++x) {
        const bool dentro = x >= c.donde.x && x < c.donde.x + c.donde.w && y >= c.donde.y &&
                            y < c.donde.y + c.donde.h;
        const Uint32 esperado =
            dentro ? static_cast<Uint32>(referencia(y - c.donde.y, c.donde.h, c.h) * c.w +
                                         referencia(x - c.donde.x, c.donde.w, c.w))
                   : kFuera;
        const Uint32 visto = leer_pixel(ventana, x, y);
        if (visto != esperado) {
          ++errores;
          ADD_FAILURE() << "at " << x << "," << y << ": " << visto << ", expected " << esperado;
        }
      }
    }
    SDL_FreeSurface(ventana);
    SDL_FreeSurface(origen);
  }
}

// A press anywhere in the window lands on the picture's pixel shown under it; one beside the
// picture (on a bar) on the nearest pixel of its edge.
TEST(Escalar, ElPunteroVuelveAlPixelQueSeVe) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(testing::Message()
                 << c.donde.w << "x" << c.donde.h << " of " << c.W << "x" << c.H);
    SDL_Surface* origen = numerada(c.w, c.h);
    SDL_Surface* ventana = superficie(c.W, c.H);
    Muestra m;
    m.ventana = ventana;
    m.escala = preparar_escala(c.w, c.h, c.donde);
    ASSERT_TRUE(escalar(origen, ventana, m.escala));
    int errores = 0;
    for (int y = 0; y < c.H && errores < 5; y += 1 + c.H / 97) {
      for (int x = 0; x < c.W && errores < 5; ++x) {
        SDL_Event e{};
        e.type = (x + y) % 2 == 0 ? SDL_MOUSEMOTION : SDL_MOUSEBUTTONDOWN;
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          e.button.x = static_cast<Uint16>(x);
          e.button.y = static_cast<Uint16>(y);
        }
        llevar_al_cuadro(m, e);
        const int px = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
        const int py = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
        // The shown pixel under the pointer, the bars taken to the picture's edge.
        const int vx = std::clamp(x, int{c.donde.x}, c.donde.x + c.donde.w - 1);
        const int vy = std::clamp(y, int{c.donde.y}, c.donde.y + c.donde.h - 1);
        if (static_cast<Uint32>(py * c.w + px) != leer_pixel(ventana, vx, vy)) {
          ++errores;
          ADD_FAILURE() << x << "," << y << " taken to " << px << "," << py;
        }
      }
    }
    SDL_FreeSurface(ventana);
    SDL_FreeSurface(origen);
  }
}

// At 0.75 the playfield's pixel 4k is shown at 3k, and the pointer there comes back to 4k:
// a session driven at that scale on those pixels records the playfield's own positions.
TEST(Escalar, ATresCuartosTresKEsCuatroK) {
  for (int k = 0; 4 * k < 1400; ++k) {
    EXPECT_EQ(coordenada_de_origen(3 * k, 0, 1050, 1400), 4 * k) << k;
  }
  for (int k = 0; 4 * k < 600; ++k) {
    EXPECT_EQ(coordenada_de_origen(3 * k, 0, 450, 600), 4 * k) << k;
  }
}

TEST(Escalar, RehusaLoQueNoCuadraSinEscribir) {
  SDL_Surface* origen = numerada(8, 4);
  SDL_Surface* ventana = superficie(4, 2);
  SDL_Surface* de16 = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 2, 16, 0xF800, 0x7E0, 0x1F, 0);
  SDL_FillRect(ventana, nullptr, kFuera);
  const SDL_Rect todo{0, 0, 4, 2};
  EXPECT_FALSE(escalar(origen, ventana, preparar_escala(7, 4, todo)));  // another size
  EXPECT_FALSE(escalar(origen, ventana, preparar_escala(8, 4, SDL_Rect{1, 0, 4, 2})));  // past it
  EXPECT_FALSE(escalar(origen, de16, preparar_escala(8, 4, todo)));
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(leer_pixel(ventana, x, y), kFuera);
    }
  }
  SDL_FreeSurface(de16);
  SDL_FreeSurface(ventana);
  SDL_FreeSurface(origen);
}

// On any screen the full screen's picture fits, fills one side exactly, keeps its shape to
// the pixel and is centred.
TEST(Escalar, ElRectanguloCentradoCabeYGuardaLaForma) {
  EXPECT_EQ(rectangulo_centrado(1400, 600, 1366, 768).y, 91);
  for (int W = 200; W <= 4000; W += 37) {
    for (int H = 100; H <= 2400; H += 41) {
      const SDL_Rect r = rectangulo_centrado(1400, 600, W, H);
      SCOPED_TRACE(testing::Message() << W << "x" << H);
      ASSERT_TRUE(r.w == W || r.h == H);
      ASSERT_LE(r.x + r.w, W);
      ASSERT_LE(r.y + r.h, H);
      ASSERT_LE(std::abs(r.x - (W - r.x - r.w)), 1);
      ASSERT_LE(std::abs(r.y - (H - r.y - r.h)), 1);
      // The other side is the largest that keeps the shape: one more pixel would not.
      if (r.w == W) {
        ASSERT_LE(r.h * 1400, 600 * W);
        ASSERT_GT((r.h + 1) * 1400, 600 * W);
      } else {
        ASSERT_LE(r.w * 600, 1400 * H);
        ASSERT_GT((r.w + 1) * 600, 1400 * H);
      }
    }
  }
}

TEST(Escalar, TamanoDeLaVentana) {
  struct Fila {
    std::optional<double> pedida;
    int W, H;  // the screen; 0 x 0 unknown
    int w, h;  // the window
  };
  const Fila kFilas[] = {
      {std::nullopt, 1366, 768, 1366, 585},  // a smaller screen: fitted
      {std::nullopt, 1024, 768, 1024, 438},
      {std::nullopt, 1400, 500, 1166, 500},  // too low only
      {std::nullopt, 1400, 600, 1400, 600},  // the playfield's own
      {std::nullopt, 1920, 1080, 1400, 600},
      {std::nullopt, 0, 0, 1400, 600},  // no screen: the dummy driver
      {0.75, 1366, 768, 1050, 450},     // as asked, on any screen
      {0.25, 0, 0, 350, 150},
      {0.29, 0, 0, 406, 174},  // to the nearest pixel
      {4.0, 1366, 768, 5600, 2400},
      {1.0, 1024, 768, 1400, 600},
  };
  for (const Fila& f : kFilas) {
    int w = 0;
    int h = 0;
    tamano_de_ventana(f.pedida, f.W, f.H, w, h);
    EXPECT_EQ(w, f.w) << f.pedida.value_or(0) << " on " << f.W << "x" << f.H;
    EXPECT_EQ(h, f.h) << f.pedida.value_or(0) << " on " << f.W << "x" << f.H;
  }
}

// The window's way through SDL's dummy driver: opened scaled, shown, full screen and back to
// the picture's own size, where the passes compose straight into the window again.
TEST(Mostrar, EscaladaCompletaYDeVuelta) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Muestra m;
  m.ancho = 1050;
  m.alto = 450;
  m.escritorio_ancho = 1366;
  m.escritorio_alto = 768;
  SDL_Surface* pantalla = abrir_muestra(m, 1400, 600, 32, SDL_SWSURFACE);
  ASSERT_NE(pantalla, nullptr) << SDL_GetError();
  ASSERT_NE(pantalla, SDL_GetVideoSurface());
  ASSERT_EQ(pantalla->w, 1400);
  ASSERT_EQ(SDL_GetVideoSurface()->w, 1050);
  // A picture to follow through the modes.
  for (int y = 0; y < 600; y += 7) {
    SDL_Rect r{0, static_cast<Sint16>(y), 1400, 3};
    SDL_FillRect(pantalla, &r, static_cast<Uint32>(0x010203 * (y + 1)));
  }
  const auto compuesta = pixeles(pantalla);
  const auto comparar_con_referencia = [&](SDL_Surface* ventana, const SDL_Rect& d) {
    SDL_Surface* referencia = superficie(ventana->w, ventana->h);
    SDL_FillRect(referencia, nullptr, 0);
    ASSERT_TRUE(escalar(pantalla, referencia, preparar_escala(1400, 600, d)));
    EXPECT_TRUE(pixeles(referencia) == pixeles(ventana));
    SDL_FreeSurface(referencia);
  };

  presentar(m, pantalla);
  comparar_con_referencia(SDL_GetVideoSurface(), SDL_Rect{0, 0, 1050, 450});

  ASSERT_TRUE(alternar_pantalla_completa(m, pantalla));
  EXPECT_TRUE(m.completa);
  ASSERT_EQ(SDL_GetVideoSurface()->w, 1366);
  ASSERT_EQ(SDL_GetVideoSurface()->h, 768);
  EXPECT_TRUE(pixeles(pantalla) == compuesta);
  comparar_con_referencia(SDL_GetVideoSurface(), SDL_Rect{0, 91, 1366, 585});

  // Out of full screen at the picture's own size: composed straight in the window again.
  m.ancho = 0;
  m.alto = 0;
  ASSERT_TRUE(alternar_pantalla_completa(m, pantalla));
  EXPECT_FALSE(m.completa);
  EXPECT_EQ(pantalla, SDL_GetVideoSurface());
  EXPECT_EQ(m.cuadro, nullptr);
  EXPECT_TRUE(pixeles(pantalla) == compuesta);

  // And into full screen from there, the picture carried over.
  ASSERT_TRUE(alternar_pantalla_completa(m, pantalla));
  EXPECT_NE(pantalla, SDL_GetVideoSurface());
  EXPECT_TRUE(pixeles(pantalla) == compuesta);
  comparar_con_referencia(SDL_GetVideoSurface(), SDL_Rect{0, 91, 1366, 585});

  cerrar_muestra(m, pantalla);
  EXPECT_EQ(pantalla, SDL_GetVideoSurface());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Without a screen's size there is no full screen to go to: said, and nothing changes.
TEST(Mostrar, SinTamanoDePantallaNoHayPantallaCompleta) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Muestra m;
  SDL_Surface* pantalla = abrir_muestra(m, 1400, 600, 32, SDL_SWSURFACE);
  ASSERT_EQ(pantalla, SDL_GetVideoSurface());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(alternar_pantalla_completa(m, pantalla));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "sandbox: no full screen: the screen's size is unknown\n");
  EXPECT_EQ(pantalla, SDL_GetVideoSurface());
  EXPECT_FALSE(m.completa);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
