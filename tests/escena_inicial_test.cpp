// The start-up scene: the three bodies, the drop template, their sprites, the first circles.
#include "bucle/escena_inicial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "bucle/pasada.h"
#include "render/obstaculos.h"
#include "support/piezas.h"
#include "support/pixeles.h"

namespace {

// potencia has no column because the check expects 0 for the three bodies.
struct Esperado {
  float x, y, masa, friccion, elasticidad;
  const char* sprite;
};

// The row order matters: row i is compared with the i-th body of lc and with e.sprites[i].
// Reordering the rows alone breaks both comparisons.
const Esperado kCuerpos[] = {
    {600, 300, 5.0f, 0.05f, 0.4f, "povorbik.bmp"},
    {650, 300, 5.0f, 0.03f, 0.6f, "vorbik.bmp"},
    {700, 300, 3.0f, 0.0f, 1.0f, "drops.bmp"},
};

// The sprite's rectangle has its size and puts the position at its centre.
void comprobar_rect(const Cuerpo& c, const char* sprite) {
  // The expected size comes from the piece's own description, not from the loaded surface, so a
  // wrong bitmap under the right name is noticed too.
  const Pieza& p = pieza(sprite);
  EXPECT_EQ(c.r_imagen.w, p.w) << sprite;
  EXPECT_EQ(c.r_imagen.h, p.h) << sprite;
  EXPECT_EQ(c.r_imagen.x, c.posicion.x - p.w / 2) << sprite;
  EXPECT_EQ(c.r_imagen.y, c.posicion.y - p.h / 2) << sprite;
}

// Everything the start-up sets, on the sprites the scene holds.
void comprobar_arranque(Escena& e) {
  // This has to be an ASSERT: the loop below indexes kCuerpos with i, and a longer list would read
  // past its three rows.
  ASSERT_EQ(e.lc.cantidad(), 3);
  int i = 0;
  // The walk moves the list's own cursor, which is why the scene is taken by non-const reference.
  for (e.lc.ir_primero(); !e.lc.fin(); e.lc.avanzar(), ++i) {
    const Cuerpo& c = *e.lc.actual();
    const Esperado& x = kCuerpos[i];
    EXPECT_EQ(c.posicion, Vector(x.x, x.y)) << i;
    EXPECT_EQ(c.velocidad, Vector(0, 0)) << i;
    EXPECT_EQ(c.masa, x.masa) << i;
    EXPECT_EQ(c.friccion, x.friccion) << i;
    EXPECT_EQ(c.elasticidad, x.elasticidad) << i;
    EXPECT_EQ(c.potencia, 0) << i;
    // Pointers are compared, so the body must share the scene's surface and not hold a copy of it.
    EXPECT_EQ(c.imagen, e.sprites[i]) << i;
    comprobar_rect(c, x.sprite);
  }
  EXPECT_EQ(e.lp.cantidad(), 0);
  EXPECT_EQ(e.l1.cantidad(), 0);

  // The scratch body is left as the last body built.
  EXPECT_EQ(e.crp_aux.posicion, Vector(700, 300));
  EXPECT_EQ(e.crp_aux.masa, 3.0f);
  EXPECT_EQ(e.crp_aux.imagen, e.sprites[2]);

  EXPECT_EQ(e.bola.posicion, Vector(200, 300));
  EXPECT_EQ(e.bola.masa, 1.0f);
  EXPECT_EQ(e.bola.potencia, 50);
  // The expected friction is read from a body built with the same four arguments, so the check
  // follows the constructor's value instead of repeating it here.
  EXPECT_EQ(e.bola.friccion, Cuerpo(200, 300, 1.0f, 50).friccion);
  // The first three sprites belong to the bodies in kCuerpos; index 3 is the drop template's.
  EXPECT_EQ(e.bola.imagen, e.sprites[3]);
  comprobar_rect(e.bola, "vorbiko.bmp");

  EXPECT_EQ(e.S, Vector(0, 12000));
  EXPECT_EQ(e.D, Vector(500, 0));
  EXPECT_EQ(e.sel, 0);
  EXPECT_EQ(e.mx, 0);
  EXPECT_EQ(e.my, 0);
  EXPECT_TRUE(e.boton_libre);
  // Only P and the mouse button start armed. The first press of P therefore acts at once, while B
  // and C need a release before they respond.
  EXPECT_TRUE(e.p_libre);
  EXPECT_FALSE(e.b_libre || e.c_libre || e.g_libre || e.arriba_libre);
  EXPECT_FALSE(e.tecla_espacio || e.tecla_arriba || e.tecla_derecha || e.tecla_izquierda ||
               e.tecla_g);
  EXPECT_FALSE(e.dibujando);
}

TEST(CrearCuerpos, ConstruyeLaEscenaDeArranque) {
  // The folder has to be set up before crear_cuerpos, which loads the sprite files from it.
  CarpetaPiezas carpeta;
  Escena e;
  // Left-overs that the start-up must not keep.
  e.sel = 2;
  e.mx = 9;
  e.f_aux = 3;
  e.p_libre = false;
  e.b_libre = e.tecla_g = e.dibujando = true;
  e.S = Vector(1, 2);
  e.D = Vector(-3, 4);
  // A body already in lp must be gone afterwards: comprobar_arranque expects that list to be
  // empty.
  e.lp.insertar_antes(Cuerpo());
  ASSERT_TRUE(crear_cuerpos(e));
  comprobar_arranque(e);
  liberar_sprites(e);
}

// A session's scene goes back to the start-up one on the sprites already loaded, with no
// file read: the files are gone by then.
TEST(PonerCuerpos, VuelveAlArranqueSinLeerNingunArchivo) {
  CarpetaPiezas carpeta;
  Escena e;
  ASSERT_TRUE(crear_cuerpos(e));
  // These are copies of the pointers only. Comparing them later shows that the same surfaces
  // stayed in place, which equal pixels would not prove.
  SDL_Surface* cargados[kNumSprites];
  std::copy(std::begin(e.sprites), std::end(e.sprites), cargados);
  // The files go only after the first load has succeeded, so an attempt to load one again could
  // not find it.
  for (const Pieza& p : kPiezasSprite) {
    carpeta.quitar(p.ruta);
  }
  e.lc.ir_primero();
  e.lc.actual()->posicion = Vector(10, 20);
  e.lc.actual()->velocidad = Vector(-3, 4);
  // lc now holds four bodies, lp one and l1 one circle. The start-up counts are 3, 0 and 0, so the
  // three lists must be put back, not just added to.
  e.lc.insertar_antes(e.bola);
  e.lp.insertar_antes(e.bola);
  e.l1.agregar(Circulo(5, 5, 5, true));
  e.bola.posicion = Vector(1, 1);
  e.S = Vector(0, -12000);
  e.sel = 3;
  e.my = 40;
  e.v_aux = Vector(1, 2);
  e.v_aux_EDITOR = Vector(3, 4);
  e.boton_libre = e.p_libre = false;
  e.c_libre = e.arriba_libre = e.tecla_izquierda = true;

  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(poner_cuerpos(e));
  // A failed sprite load prints a line, as the SpriteAveriado cases show, so silence here backs up
  // the claim that no load was tried.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  for (int i = 0; i < kNumSprites; ++i) {
    EXPECT_EQ(e.sprites[i], cargados[i]) << i;
  }
  comprobar_arranque(e);
  // The two auxiliary vectors are checked here because comprobar_arranque does not look at them.
  EXPECT_EQ(e.v_aux, Vector(0, 0));
  EXPECT_EQ(e.v_aux_EDITOR, Vector(0, 0));
  liberar_sprites(e);
}

// Pure red is the sprites' transparent colour; everything else is drawn.
TEST(CrearCuerpos, ElRojoPuroDeLosSpritesEsTransparente) {
  CarpetaPiezas carpeta;
  Escena e;
  ASSERT_TRUE(crear_cuerpos(e));
  SDL_Surface* destino =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 64, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
  ASSERT_NE(destino, nullptr);
  for (int i = 0; i < kNumSprites; ++i) {
    // Sprites 0 to 2 follow the rows of kCuerpos; the remaining one, index 3, is the template's
    // and has no row there.
    const Pieza& p = i < 3 ? pieza(kCuerpos[i].sprite) : pieza("vorbiko.bmp");
    // The background is repainted for each sprite. Without that, a transparent pixel would show
    // the previous sprite's colour instead of 0x123456.
    SDL_FillRect(destino, nullptr, 0x123456);
    // SDL writes the clipped rectangle back into the destination rectangle, so a new one is made
    // for each blit.
    SDL_Rect en{0, 0, 0, 0};
    ASSERT_EQ(SDL_BlitSurface(e.sprites[i], nullptr, destino, &en), 0);
    // k is a column of the top row that is already inside the drawn shape: (0, 0) must let the
    // background through, while (k, 0) must have the piece's colour.
    const int k = esquina_sprite(p);
    EXPECT_EQ(leer_pixel(destino, 0, 0), 0x123456u) << p.ruta;
    EXPECT_EQ(leer_pixel(destino, p.w - 1, p.h - 1), 0x123456u) << p.ruta;
    EXPECT_EQ(leer_pixel(destino, k, 0), color_de(p, destino)) << p.ruta;
    EXPECT_EQ(leer_pixel(destino, p.w / 2, p.h / 2), color_de(p, destino)) << p.ruta;
  }
  SDL_FreeSurface(destino);
  liberar_sprites(e);
}

struct Averia {
  const char* sprite;
  bool truncado;  ///< false: the file is missing; true: it cannot be decoded
};

class SpriteAveriado : public ::testing::TestWithParam<Averia> {};

// Nothing is left pointing to a sprite, and the line names the file.
TEST_P(SpriteAveriado, FallaNombrandoloYSinDejarNada) {
  CarpetaPiezas carpeta;
  if (GetParam().truncado) {
    // The content begins with the BMP signature but ends long before a header is complete, so the
    // file opens and the decoding fails.
    carpeta.escribir(GetParam().sprite, "BM\x10\x00");
  } else {
    carpeta.quitar(GetParam().sprite);
  }
  Escena e;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(crear_cuerpos(e));
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find(GetParam().sprite), std::string::npos) << error;
  // The first newline being the last character means exactly one line. On empty output both sides
  // would wrap to the same value, so it is the name check above that rules out silence.
  EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
  // This covers the sprites whose files are intact as well: with only vorbiko.bmp missing, the
  // other three pointers must be null too.
  for (SDL_Surface* s : e.sprites) {
    EXPECT_EQ(s, nullptr);
  }
  EXPECT_EQ(e.lc.cantidad(), 0);
  EXPECT_EQ(e.crp_aux.imagen, nullptr);
  EXPECT_EQ(e.bola.imagen, nullptr);
}

// Each of the four files is tried missing, and one body sprite and the template's are also tried
// undecodable.
INSTANTIATE_TEST_SUITE_P(Sprites, SpriteAveriado,
                         ::testing::Values(Averia{"povorbik.bmp", false},
                                           Averia{"vorbik.bmp", false}, Averia{"drops.bmp", false},
                                           Averia{"vorbiko.bmp", false}, Averia{"drops.bmp", true},
                                           Averia{"vorbiko.bmp", true}));

TEST(CrearObstaculosIniciales, UnaRegionAbiertaYEncimaUnDiscoSolido) {
  // A new software surface starts zeroed, which is what lets the last two pixel checks expect 0
  // outside both circles.
  SDL_Surface* lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, kAnchoVentana, kAltoVentana, 32,
                                             0xFF0000, 0x00FF00, 0x0000FF, 0);
  ASSERT_NE(lienzo, nullptr);
  Escena e;
  crear_obstaculos_iniciales(e, lienzo);

  ASSERT_EQ(e.l1.cantidad(), 2);
  e.l1.ir_primero();
  // Both circles are copied out, so the checks below do not depend on where the list's cursor
  // stands.
  const Circulo primero = *e.l1.actual();
  e.l1.avanzar();
  const Circulo segundo = *e.l1.actual();
  EXPECT_EQ(primero.centro, Vector(550, 300));
  EXPECT_EQ(primero.radio, 200);
  EXPECT_FALSE(primero.solido);
  EXPECT_EQ(segundo.centro, Vector(400, 300));
  EXPECT_EQ(segundo.radio, 200);
  EXPECT_TRUE(segundo.solido);

  // The solid disc, painted last, covers the region's left part.
  EXPECT_EQ(leer_pixel(lienzo, 700, 300), kColorAbierto);
  EXPECT_EQ(leer_pixel(lienzo, 550, 490), kColorAbierto);
  // On the row y = 300 the region reaches from about x = 350 to 750 and the disc from about 200 to
  // 600. 500 lies in both, so its solid colour proves the painting order. (550, 490) is 190 from
  // the region's centre but about 242 from the disc's, so it stays open.
  EXPECT_EQ(leer_pixel(lienzo, 500, 300), kColorSolido);
  EXPECT_EQ(leer_pixel(lienzo, 250, 300), kColorSolido);
  // 760 is 210 from the region's centre and 150 is 250 from the disc's, both beyond the radius of
  // 200.
  EXPECT_EQ(leer_pixel(lienzo, 760, 300), 0u);
  EXPECT_EQ(leer_pixel(lienzo, 150, 300), 0u);
  SDL_FreeSurface(lienzo);
}

}  // namespace
