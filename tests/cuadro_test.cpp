// cuadro_test - the layers of a composed picture, read back pixel by pixel
#include "render/cuadro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/escena.h"
#include "render/obstaculos.h"
#include "render/video.h"
#include "support/piezas.h"

namespace {

const Pieza& kFondo = pieza("Fondo/fondo.bmp");
const Pieza& kNorte = pieza("Fondo/norte.bmp");
const Pieza& kOeste = pieza("Fondo/oeste.bmp");
const Pieza& kLogo = pieza("Fondo/logo.bmp");
const Pieza& kLogo2 = pieza("Fondo/logo2.bmp");

// Sprite indices: two balls and the drop.
constexpr int kPovorbik = 0;
constexpr int kVorbik = 1;
constexpr int kVorbiko = 3;

const std::string kVerde = "0x00ff00";
const std::string kRojo = "0xff0000";
const std::string kGris = "0xe5e5e5";
const std::string kMorado = "0x906090";

// As the start-up loads a sprite: pure red is the transparent key, run-length encoded.
SDL_Surface* cargar_sprite(const char* ruta) {
  SDL_Surface* s = SDL_LoadBMP(ruta);
  if (s != nullptr) {
    SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, SDL_MapRGB(s->format, 255, 0, 0));
  }
  return s;
}

// SDL refuses to blit onto a locked surface; a 1 x 1 blit off the edge changes no pixel.
bool desbloqueada(SDL_Surface* s) {
  SDL_Surface* punto = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_Rect fuera{-10, -10, 1, 1};
  const bool ok = SDL_UpperBlit(punto, nullptr, s, &fuera) == 0;
  SDL_FreeSurface(punto);
  return ok;
}

class CuadroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Loaded before the window exists, as at start-up.
    for (int i = 0; i < kNumPiezasSprite; ++i) {
      sprites[i] = cargar_sprite(kPiezasSprite[i].ruta);
      ASSERT_NE(sprites[i], nullptr) << kPiezasSprite[i].ruta;
    }
    ASSERT_TRUE(iniciar_video(video, 1400, 600));
  }
  void TearDown() override {
    liberar_video(video);
    for (SDL_Surface*& s : sprites) {
      SDL_FreeSurface(s);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  Cuerpo cuerpo(int x, int y, int sprite) const {
    Cuerpo c(x, y, 1.0f, 0.0f, 0.0f);
    c.imagen = sprites[sprite];
    return c;
  }
  // Appends at the back, as the start-up and the launch do.
  static void al_final(Lista<Cuerpo>& lista, const Cuerpo& c) {
    lista.ir_ultimo();
    lista.insertar_despues(c);
  }
  std::string en(int x, int y) const { return que_hay(video.pantalla, x, y); }
  static std::string sprite(int i) { return kPiezasSprite[i].ruta; }

  void arrastre(int x0, int y0, int x1, int y1, bool espacio) {
    escena.v_aux_EDITOR.x = static_cast<float>(x0);
    escena.v_aux_EDITOR.y = static_cast<float>(y0);
    escena.f_aux = 0;
    escena.dibujando = true;
    escena.mx = x1;
    escena.my = y1;
    escena.tecla_espacio = espacio;
  }

  CarpetaPiezas carpeta;
  SDL_Surface* sprites[kNumPiezasSprite] = {};
  Video video;
  Escena escena;
};

// Layer with its discs, then the border over them, then the badge.
TEST_F(CuadroTest, ElBordeTapaLosDiscosDelLienzo) {
  agregar_obstaculo(escena.l1, 10, 300, 100, true, video.lienzo, kColorSolido);
  agregar_obstaculo(escena.l1, 700, 10, 60, false, video.lienzo, kColorAbierto);
  componer_cuadro(video, escena);

  EXPECT_EQ(en(5, 300), kOeste.ruta);
  EXPECT_EQ(en(kOeste.w, 300), kGris);
  EXPECT_EQ(en(700, 5), kNorte.ruta);
  EXPECT_EQ(en(700, kNorte.h), kMorado);
  EXPECT_EQ(en(700, 300), kFondo.ruta);
  EXPECT_EQ(en(0, 0), "Fondo/no.bmp");
  EXPECT_EQ(en(1399, 599), "Fondo/se.bmp");
  EXPECT_EQ(en(video.r_logo.x, video.r_logo.y), kLogo.ruta);
  EXPECT_TRUE(desbloqueada(video.pantalla));
}

// After a reset the layer is the bare background, yet the picture keeps its border.
TEST_F(CuadroTest, TrasReiniciarElLienzoQuedaElBordeSobreElFondoLiso) {
  agregar_obstaculo(escena.l1, 700, 300, 100, true, video.lienzo, kColorSolido);
  escena.l1.vaciar();
  reiniciar_lienzo(video);
  componer_cuadro(video, escena);

  EXPECT_EQ(en(700, 300), kFondo.ruta);
  EXPECT_EQ(en(5, 300), kOeste.ruta);
  EXPECT_EQ(en(700, 5), kNorte.ruta);
  EXPECT_EQ(en(1399, 0), "Fondo/ne.bmp");
}

struct Puntero {
  const char* nombre;
  int dx, dy;  ///< from the badge's top-left corner, in badge widths and heights
  int px, py;  ///< plus pixels
  bool encima;
};

void PrintTo(const Puntero& p, std::ostream* os) {
  *os << p.nombre;
}

class Hover : public CuadroTest, public ::testing::WithParamInterface<Puntero> {};

TEST_P(Hover, ElEscudoIluminadoSoloConElPunteroEncima) {
  const Puntero& p = GetParam();
  const SDL_Rect r = video.r_logo;
  if (std::string(p.nombre) != "SinMovimiento") {
    escena.mx = r.x + p.dx * kLogo.w + p.px;
    escena.my = r.y + p.dy * kLogo.h + p.py;
  }
  componer_cuadro(video, escena);
  const std::string esperado = p.encima ? kLogo2.ruta : kLogo.ruta;
  EXPECT_EQ(en(r.x, r.y), esperado);
  EXPECT_EQ(en(r.x + kLogo.w - 1, r.y + kLogo.h - 1), esperado);
  EXPECT_EQ(en(r.x - 1, r.y), kFondo.ruta);
}

INSTANTIATE_TEST_SUITE_P(Punteros, Hover,
                         ::testing::Values(Puntero{"EnLaEsquina", 0, 0, 0, 0, true},
                                           Puntero{"EnLaUltimaColumnaYFila", 1, 1, -1, -1, true},
                                           Puntero{"JustoALaDerecha", 1, 0, 0, 0, false},
                                           Puntero{"JustoDebajo", 0, 1, 0, 0, false},
                                           Puntero{"JustoALaIzquierda", 0, 0, -1, 0, false},
                                           Puntero{"JustoEncima", 0, 0, 0, -1, false},
                                           Puntero{"SinMovimiento", 0, 0, 0, 0, false}),
                         [](const ::testing::TestParamInfo<Puntero>& info) {
                           return std::string(info.param.nombre);
                         });

struct Anillo {
  const char* nombre;
  int x1, y1;  ///< pointer; the drag starts at (100, 100)
  bool espacio;
  float radio;  ///< f_aux afterwards
  std::string color;
  std::vector<std::pair<int, int>> puntos;  ///< on the ring
};

void PrintTo(const Anillo& a, std::ostream* os) {
  *os << a.nombre;
}

class Vista : public CuadroTest, public ::testing::WithParamInterface<Anillo> {};

TEST_P(Vista, ElAnilloSigueAlArrastreConSuColor) {
  const Anillo& a = GetParam();
  arrastre(100, 100, a.x1, a.y1, a.espacio);
  componer_cuadro(video, escena);

  EXPECT_EQ(escena.f_aux, a.radio);
  for (const auto& [x, y] : a.puntos) {
    EXPECT_EQ(en(x, y), a.color) << x << ", " << y;
  }
  EXPECT_EQ(en(100, 100), kFondo.ruta);  // the centre is not on the ring
  EXPECT_TRUE(desbloqueada(video.pantalla));
}

INSTANTIATE_TEST_SUITE_P(Arrastres, Vista,
                         ::testing::Values(Anillo{"CincoConEspacioVerde",
                                                  103,
                                                  104,
                                                  true,
                                                  5.0f,
                                                  kVerde,
                                                  {{105, 100}, {95, 100}, {100, 105}, {100, 95}}},
                                           Anillo{"CincoSinEspacioRojo",
                                                  103,
                                                  104,
                                                  false,
                                                  5.0f,
                                                  kRojo,
                                                  {{105, 100}, {95, 100}, {100, 105}, {100, 95}}},
                                           Anillo{"RaizDeDosDaRadioUno",
                                                  101,
                                                  101,
                                                  false,
                                                  std::sqrt(2.0f),
                                                  kRojo,
                                                  {{101, 100}, {99, 100}, {100, 101}, {100, 99}}}),
                         [](const ::testing::TestParamInfo<Anillo>& info) {
                           return std::string(info.param.nombre);
                         });

TEST_F(CuadroTest, ElAnilloVaSobreElBordeYSinArrastreNoHayAnillo) {
  arrastre(20, 300, 25, 300, true);
  componer_cuadro(video, escena);
  EXPECT_EQ(en(15, 300), kVerde);  // inside the left edge piece
  EXPECT_EQ(en(25, 300), kVerde);

  escena.dibujando = false;
  escena.f_aux = 7.0f;
  escena.mx = 40;
  componer_cuadro(video, escena);
  EXPECT_EQ(escena.f_aux, 7.0f);  // only a drag refreshes the radius
  EXPECT_EQ(en(15, 300), kOeste.ruta);
  EXPECT_EQ(en(25, 300), kOeste.ruta);
}

TEST_F(CuadroTest, LosSpritesVanEncimaConSuRojoTransparente) {
  al_final(escena.lp, cuerpo(500, 300, kVorbiko));
  al_final(escena.lc, cuerpo(300, 300, kPovorbik));
  componer_cuadro(video, escena);

  const Pieza& gota = kPiezasSprite[kVorbiko];
  const Pieza& bola = kPiezasSprite[kPovorbik];
  EXPECT_EQ(en(500, 300), gota.ruta);
  EXPECT_EQ(en(500 - gota.w / 2, 300 - gota.h / 2), kFondo.ruta);  // a red corner
  EXPECT_EQ(en(300, 300), bola.ruta);
  escena.lc.ir_primero();
  const SDL_Rect r = escena.lc.actual()->r_imagen;
  EXPECT_EQ(r.x, 300 - bola.w / 2);
  EXPECT_EQ(r.y, 300 - bola.h / 2);
  const int k = esquina_sprite(bola);
  EXPECT_EQ(en(r.x, r.y), kFondo.ruta);
  EXPECT_EQ(en(r.x + k - 1, r.y + k - 1), kFondo.ruta);
  EXPECT_EQ(en(r.x + k, r.y), bola.ruta);
  EXPECT_EQ(en(r.x + bola.w - 1, r.y + bola.h - 1), kFondo.ruta);
  EXPECT_EQ(en(r.x, r.y + k), bola.ruta);
}

// Drops lie under the bodies, and a later body over an earlier one.
TEST_F(CuadroTest, UnCuerpoTapaLaGotaYElUltimoTapaAlAnterior) {
  al_final(escena.lp, cuerpo(294, 294, kVorbiko));          // its rectangle starts at 288
  al_final(escena.lc, cuerpo(300, 300, kPovorbik));         // its rectangle starts at 290
  al_final(escena.lc, Cuerpo(310, 310, 1.0f, 0.0f, 0.0f));  // no sprite: skipped
  al_final(escena.lc, cuerpo(600, 300, kPovorbik));
  al_final(escena.lc, cuerpo(600, 300, kVorbik));
  componer_cuadro(video, escena);

  EXPECT_EQ(en(296, 296), sprite(kPovorbik));  // inside both
  EXPECT_EQ(en(291, 291), sprite(kVorbiko));   // in the ball's red corner
  EXPECT_EQ(en(310, 310), kFondo.ruta);
  EXPECT_EQ(en(600, 300), sprite(kVorbik));
}

// Sprites reaching past the window are clipped; the next picture places them the same.
TEST_F(CuadroTest, UnSpriteRecortadoSeColocaIgualEnCadaImagen) {
  al_final(escena.lc, cuerpo(-5, 300, kPovorbik));  // spans columns -15 to 4
  for (int vez = 0; vez < 2; ++vez) {
    componer_cuadro(video, escena);
    EXPECT_EQ(en(0, 300), sprite(kPovorbik)) << "picture " << vez;
    EXPECT_EQ(en(4, 300), sprite(kPovorbik)) << "picture " << vez;
    EXPECT_EQ(en(5, 300), kOeste.ruta) << "picture " << vez;
  }
}

}  // namespace

// A badge wider than its room starts left of the window; SDL's clipping must not move it
// there for the following pictures.
TEST_F(CuadroTest, UnEscudoQueNoCabeConservaSuSitio) {
  liberar_video(video);
  Pieza ancho = kLogo;
  ancho.w = 1400;
  carpeta.escribir_pieza(ancho);
  Pieza ancho2 = kLogo2;
  ancho2.w = 1400;
  carpeta.escribir_pieza(ancho2);
  ASSERT_TRUE(iniciar_video(video, 1400, 600));
  const int este = pieza("Fondo/este.bmp").w;
  const int y = video.r_logo.y;
  ASSERT_EQ(video.r_logo.x, -este);

  for (int vez = 0; vez < 2; ++vez) {
    componer_cuadro(video, escena);
    EXPECT_EQ(en(1400 - este - 1, y), kLogo.ruta) << "picture " << vez;
    EXPECT_EQ(en(1400 - este, y), "Fondo/este.bmp") << "picture " << vez;
    EXPECT_EQ(video.r_logo.x, -este);
    EXPECT_EQ(video.r_logo.w, 1400);
  }
}

// The window's clip worked out for a body matches SDL's own blit onto the window, wholly
// inside, across each edge and corner, and wholly off, for a ball and a drop.
TEST_F(CuadroTest, ElRecorteDeUnCuerpoEsElDelBlitEnLaVentana) {
  const int xs[] = {-30000, -60, -20, -1, 0, 5, 700, 1380, 1399, 1400, 1450, 32000};
  const int ys[] = {-32000, -40, -3, 0, 300, 590, 599, 600, 640, 30000};
  for (const int sprite : {kPovorbik, kVorbiko}) {
    SDL_Surface* s = sprites[sprite];
    for (const int x : xs) {
      for (const int y : ys) {
        SDL_Rect sdl{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
        const SDL_Rect nuestro = recortar_como_blit(sdl, s->w, s->h, video.ventana);
        ASSERT_EQ(SDL_UpperBlit(s, nullptr, video.pantalla, &sdl), 0) << SDL_GetError();
        EXPECT_EQ(nuestro.x, sdl.x) << x << ", " << y;
        EXPECT_EQ(nuestro.y, sdl.y) << x << ", " << y;
        EXPECT_EQ(nuestro.w, sdl.w) << x << ", " << y;
        EXPECT_EQ(nuestro.h, sdl.h) << x << ", " << y;
      }
    }
  }
}

// A picture composed on a surface of one pixel leaves in the bodies what the window's own
// picture leaves: the sprite's size, not the one pixel's clip.
TEST_F(CuadroTest, UnCuadroEnUnPixelDejaLosCuerposComoLaVentana) {
  al_final(escena.lc, cuerpo(700, 300, kVorbik));
  al_final(escena.lc, cuerpo(-5, 598, kPovorbik));
  al_final(escena.lp, cuerpo(1399, 10, kVorbiko));
  pintar_cuadro(video, escena);
  std::vector<SDL_Rect> en_ventana;
  for (Lista<Cuerpo>* l : {&escena.lp, &escena.lc}) {
    for (l->ir_primero(); !l->fin(); l->avanzar()) {
      en_ventana.push_back(l->actual()->r_imagen);
    }
  }
  SDL_Surface* ventana = video.pantalla;
  const SDL_PixelFormat* f = ventana->format;
  video.pantalla = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask,
                                        f->Bmask, f->Amask);
  ASSERT_NE(video.pantalla, nullptr);
  pintar_cuadro(video, escena);
  SDL_FreeSurface(video.pantalla);
  video.pantalla = ventana;
  std::size_t i = 0;
  for (Lista<Cuerpo>* l : {&escena.lp, &escena.lc}) {
    for (l->ir_primero(); !l->fin(); l->avanzar(), ++i) {
      const SDL_Rect& r = l->actual()->r_imagen;
      EXPECT_EQ(r.x, en_ventana[i].x) << "body " << i;
      EXPECT_EQ(r.y, en_ventana[i].y) << "body " << i;
      EXPECT_EQ(r.w, en_ventana[i].w) << "body " << i;
      EXPECT_EQ(r.h, en_ventana[i].h) << "body " << i;
      EXPECT_GT(r.w, 0) << "body " << i;
    }
  }
}
