// instantanea - a session's state captured and put back into another: the same dump, the
// same layer, and the same session from there on
#include "formatos/instantanea.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formatos/cinta.h"
#include "formatos/eventos_sdl.h"
#include "formatos/guion.h"
#include "formatos/volcado.h"
#include "harness/sesion.h"
#include "render/obstaculos.h"
#include "render/raster.h"
#include "support/captura.h"
#include "support/lienzo.h"
#include "support/pixeles.h"

namespace {

const std::string kJornada = std::string(SANDBOX_EJEMPLOS) + "/jornada.txt";

std::string volcado(SesionHeadless& s) {
  std::ostringstream texto;
  volcar_estado(texto, s.bucle, s.escena);
  return texto.str();
}

// Passes desde to hasta - 1, each taking the event the script has due, as a replay does.
void correr(SesionHeadless& s, const Guion& guion, std::int64_t desde, std::int64_t hasta) {
  CapturaCout silencio;
  Cinta cinta(guion);
  cinta.saltar_a(desde);
  for (std::int64_t p = desde; p < hasta && s.bucle.corriendo; ++p) {
    const SDL_Event* e = cinta.pendiente(p);
    if (e != nullptr) {
      cinta.avanzar();
    }
    s.pasar(e);
  }
}

// What a moment of the session shows: the dump, the layer and the last composed picture.
struct Vista {
  std::string volcado;
  std::vector<Uint8> lienzo;
  std::vector<Uint8> pantalla;
};

Vista ver(SesionHeadless& s) {
  return {volcado(s), pixeles(s.video.lienzo), pixeles(s.video.pantalla)};
}

Guion jornada() {
  Guion g;
  std::string error;
  EXPECT_TRUE(leer_guion(kJornada, g, error)) << error;
  return g;
}

// Everything in the scene a capture must hold, every float by its bits, the sprites by
// number; the sprite's screen rectangle is left out, which a blit clips to whatever
// surface the picture went to.
std::string descrito(const Instantanea& i) {
  std::ostringstream t;
  t << std::hexfloat;
  auto vec = [&](const Vector& v) { t << v.x << ' ' << v.y << ' ' << v.modulo << ' '; };
  auto cuerpo = [&](const Cuerpo& c, std::int32_t sprite) {
    vec(c.centro);
    t << c.radio << ' ' << c.solido << ' ';
    vec(c.posicion);
    vec(c.velocidad);
    vec(c.aceleracion);
    vec(c.fuerza);
    vec(c.gravedad);
    t << c.friccion << ' ' << c.elasticidad << ' ' << c.masa << ' ' << c.potencia << ' '
      << c.contacto << c.apoyado << ' ' << c.v_freno << ' ' << sprite << ' '
      << (c.imagen == nullptr) << '\n';
  };
  const EstadoEscena& e = i.estado;
  t << i.bucle.corriendo << i.bucle.modo << ' ' << i.bucle.frame << ' ' << i.pasada << ' '
    << i.marco << '\n';
  cuerpo(e.crp_aux, i.sprite_crp_aux);
  cuerpo(e.bola, i.sprite_bola);
  vec(e.v_aux);
  vec(e.v_aux_EDITOR);
  vec(e.S);
  vec(e.D);
  t << e.f_aux << ' ' << e.sel << ' ' << e.mx << ' ' << e.my << ' ' << e.dibujando << e.boton_libre
    << e.p_libre << e.b_libre << e.c_libre << e.g_libre << e.arriba_libre << e.tecla_espacio
    << e.tecla_arriba << e.tecla_derecha << e.tecla_izquierda << e.tecla_g << '\n';
  for (const CuerpoGuardado& c : i.cuerpos) {
    cuerpo(c.cuerpo, c.sprite);
  }
  t << "drops\n";
  for (const CuerpoGuardado& c : i.gotas) {
    cuerpo(c.cuerpo, c.sprite);
  }
  for (const Circulo& c : i.circulos) {
    vec(c.centro);
    t << c.radio << ' ' << c.solido << '\n';
  }
  return t.str();
}

class InstantaneaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(sesion.iniciar());
  }
  SesionHeadless sesion;
};

// Moments of the long session: among drops and drawn circles with the border still on the
// layer, in the middle of a drag (its radius measured by the last picture), just after each
// wipe, with drops in flight, and at its end.
TEST_F(InstantaneaTest, LaSesionSigueIgualDesdeLoQueSeRestaura) {
  const Guion g = jornada();
  ASSERT_GT(g.pasadas, 7000);
  for (const std::int64_t momento : {1L, 3001L, 4150L, 3859L, 5489L, 7013L, g.pasadas}) {
    SCOPED_TRACE("pass " + std::to_string(momento));
    ASSERT_TRUE(sesion.reiniciar());
    correr(sesion, g, 0, momento);
    const Instantanea instantanea = capturar(sesion.bucle, momento, sesion.escena, sesion.video);
    const Vista alli = ver(sesion);
    correr(sesion, g, momento, g.pasadas);
    const Vista al_final = ver(sesion);

    // Another session, elsewhere: a different history, circles of its own, a wipe or not.
    ASSERT_TRUE(sesion.reiniciar());
    Guion otra;
    otra.en(0, mover(200, 500)).en(1, pulsar(SDLK_c)).en(2, soltar(SDLK_c)).en(3, pulsar(SDLK_c));
    otra.en(4, pulsar(SDLK_b)).en(5, soltar(SDLK_b)).en(6, pulsar(SDLK_b)).en(7, pulsar(SDLK_g));
    if (momento % 2 == 1) {
      otra.en(300, pulsar(SDLK_l));
    }
    otra.en(301, mover(900, 250)).en(302, apretar_boton()).en(330, mover(950, 260));
    otra.pasadas = 400 + momento % 97;
    correr(sesion, otra, 0, otra.pasadas);

    std::int64_t pasada = -1;
    ASSERT_TRUE(restaurar(instantanea, sesion.bucle, pasada, sesion.escena, sesion.video));
    EXPECT_EQ(pasada, momento);
    EXPECT_EQ(descrito(capturar(sesion.bucle, pasada, sesion.escena, sesion.video)),
              descrito(instantanea));
    const Vista restaurada = ver(sesion);
    EXPECT_EQ(restaurada.volcado, alli.volcado);
    EXPECT_TRUE(restaurada.lienzo == alli.lienzo) << "the rebuilt layer differs";
    correr(sesion, g, momento, g.pasadas);
    // The screen shows the last picture composed, by this session only if it composed one.
    const Vista final = ver(sesion);
    EXPECT_EQ(final.volcado, al_final.volcado);
    EXPECT_TRUE(final.lienzo == al_final.lienzo) << "the layers differ at the end";
    EXPECT_TRUE(momento + 10 > g.pasadas || final.pantalla == al_final.pantalla)
        << "the pictures differ at the end";
  }
}

// The capture holds values, never the scene's pointers: the sprites go by number, and the
// lists and the layer are rebuilt from it alone.
TEST_F(InstantaneaTest, GuardaLosSpritesPorNumero) {
  Guion g;
  g.en(0, pulsar(SDLK_c)).en(1, soltar(SDLK_c)).en(2, mover(600, 250)).en(3, pulsar(SDLK_b));
  g.en(4, soltar(SDLK_b)).en(5, pulsar(SDLK_b)).en(6, pulsar(SDLK_c));
  correr(sesion, g, 0, 7);
  const Instantanea i = capturar(sesion.bucle, 7, sesion.escena, sesion.video);
  ASSERT_EQ(i.cuerpos.size(), 4u);
  ASSERT_EQ(i.gotas.size(), 1u);
  EXPECT_EQ(i.cuerpos[0].sprite, 0);
  EXPECT_EQ(i.cuerpos[1].sprite, 0) << "the twin of the selected ball, right after it";
  EXPECT_EQ(i.cuerpos[2].sprite, 1);
  EXPECT_EQ(i.cuerpos[3].sprite, 2);
  EXPECT_EQ(i.gotas[0].sprite, 3);
  EXPECT_EQ(i.sprite_bola, 3);
  for (const auto& c : i.cuerpos) {
    EXPECT_EQ(c.cuerpo.imagen, nullptr);
  }
  EXPECT_EQ(i.estado.bola.imagen, nullptr);
  EXPECT_EQ(i.circulos.size(), 2u);
  EXPECT_TRUE(i.marco);
}

// A disc cut to a box is the whole disc's pixels inside the box, whatever the box: across
// the disc's edge, outside the window, and for discs far larger than the window.
TEST(DiscoEnCaja, PintaLoMismoQueElDiscoEnteroDentroDeLaCaja) {
  struct Caso {
    int cx, cy, r;
    SDL_Rect caja;
  };
  const Caso casos[] = {
      {700, 300, 50, {680, 250, 40, 120}},   {0, 0, 37, {0, 0, 20, 20}},
      {1399, 599, 80, {1350, 560, 50, 40}},  {-30, 300, 45, {0, 280, 30, 60}},
      {700, 300, 3000, {100, 50, 300, 500}}, {200, -90, 100, {150, 0, 100, 11}},
      {500, 300, 1, {499, 298, 3, 5}},       {900, 400, 120, {980, 460, 400, 100}},
  };
  for (const Caso& c : casos) {
    Lienzo entero;
    Lienzo cortado;
    dibujar_circulo(c.cx, c.cy, c.r, entero.s, 0x123456);
    dibujar_circulo_en(c.cx, c.cy, c.r, cortado.s, 0x123456, c.caja);
    int dentro = 0;
    for (int y = 0; y < kAltoVentana; ++y) {
      for (int x = 0; x < kAnchoVentana; ++x) {
        const bool en_caja =
            x >= c.caja.x && x < c.caja.x + c.caja.w && y >= c.caja.y && y < c.caja.y + c.caja.h;
        const Uint32 esperado = en_caja ? entero.pixel(x, y) : 0;
        ASSERT_EQ(cortado.pixel(x, y), esperado)
            << c.cx << ',' << c.cy << " r " << c.r << " at " << x << ',' << y;
        dentro += en_caja && esperado != 0;
      }
    }
    EXPECT_GT(dentro, 0) << c.cx << ',' << c.cy << " r " << c.r
                         << ": a case whose box holds none of its disc tests nothing";
  }
}

}  // namespace
