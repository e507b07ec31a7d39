// Start-up, tear-down and the gates of the pass, seen through their effects pass by pass.
#include "bucle/pasada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formatos/eventos_sdl.h"
#include "harness/sesion.h"
#include "render/obstaculos.h"
#include "support/captura.h"
#include "support/piezas.h"
#include "support/pixeles.h"

namespace {

// Written into the screen before a pass; a composed picture paints over it.
constexpr Uint32 kMarca = 0x00ABCDEF;
constexpr int kMarcaX = 700;
constexpr int kMarcaY = 100;

struct Movil {
  Vector posicion, velocidad, fuerza;
  bool operator==(const Movil& b) const {
    return posicion == b.posicion && velocidad == b.velocidad && fuerza == b.fuerza;
  }
};

class Programa : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sesion.iniciar());
    // Start-up may queue window events; the cases below count their own events.
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
    }
  }

  void empujar(SDL_Event e) { ASSERT_TRUE(sesion.encolar(e)) << SDL_GetError(); }

  void marcar() {
    SDL_LockSurface(video.pantalla);
    auto* fila = static_cast<Uint8*>(video.pantalla->pixels) + kMarcaY * video.pantalla->pitch;
    reinterpret_cast<Uint32*>(fila)[kMarcaX] = kMarca;
    SDL_UnlockSurface(video.pantalla);
  }

  std::vector<Movil> cuerpos() {
    std::vector<Movil> v;
    for (escena.lc.ir_primero(); !escena.lc.fin(); escena.lc.avanzar()) {
      const Cuerpo& c = *escena.lc.actual();
      v.push_back({c.posicion, c.velocidad, c.fuerza});
    }
    return v;
  }

  struct Visto {
    bool compuso;
    bool movio;
  };

  /// Runs one pass and tells whether it composed a picture and moved a body.
  Visto pasar() {
    marcar();
    const std::vector<Movil> antes = cuerpos();
    dar_pasada(bucle, escena, video);
    return {leer_pixel(video.pantalla, kMarcaX, kMarcaY) != kMarca, cuerpos() != antes};
  }

  CarpetaPiezas carpeta;
  SesionHeadless sesion;
  Bucle& bucle = sesion.bucle;
  Escena& escena = sesion.escena;
  Video& video = sesion.video;
};

TEST_F(Programa, ArrancaConLaEscenaYElLienzoPintado) {
  EXPECT_TRUE(bucle.corriendo);
  EXPECT_EQ(bucle.modo, 0);
  EXPECT_EQ(bucle.frame, 0);
  ASSERT_NE(video.pantalla, nullptr);
  EXPECT_EQ(video.pantalla->w, kAnchoVentana);
  EXPECT_EQ(video.pantalla->h, kAltoVentana);
  EXPECT_EQ(escena.lc.cantidad(), 3);
  EXPECT_EQ(escena.l1.cantidad(), 2);
  // The circles are painted into the layer that the window opened.
  EXPECT_EQ(leer_pixel(video.lienzo, 700, 300), kColorAbierto);
  EXPECT_EQ(leer_pixel(video.lienzo, 300, 300), kColorSolido);
}

class Puertas : public Programa, public ::testing::WithParamInterface<std::int32_t> {};

// Pictures on frame % 10 == 2, physics on even frames, across the counter's wrap too.
TEST_P(Puertas, ComponenYMuevenSegunElContador) {
  bucle.frame = GetParam();
  for (int i = 0; i < 30; ++i) {
    const std::int32_t frame = bucle.frame;
    const Visto visto = pasar();
    EXPECT_EQ(visto.compuso, frame % 10 == 2) << "frame " << frame;
    EXPECT_EQ(visto.movio, frame % 2 == 0) << "frame " << frame;
    EXPECT_EQ(bucle.frame, frame == kFrameVuelta - 1 ? 0 : frame + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Contador, Puertas, ::testing::Values(0, kFrameVuelta - 15));

TEST_F(Programa, ElContadorVuelveACeroSinDesbordar) {
  static_assert(kFrameVuelta % 10 == 0);
  bucle.frame = kFrameVuelta - 1;
  dar_pasada(bucle, escena, video);
  EXPECT_EQ(bucle.frame, 0);
}

// The preview radius is measured by the composed passes only, and the release uses the last one.
TEST_F(Programa, ElRadioSeMideSoloEnLosPasosQueComponen) {
  CapturaCout consola;
  empujar(mover(100, 100));
  empujar(apretar_boton());
  empujar(mover(103, 104));
  dar_pasada(bucle, escena, video);  // 0: motion
  dar_pasada(bucle, escena, video);  // 1: press
  EXPECT_TRUE(escena.dibujando);
  EXPECT_EQ(escena.f_aux, 0.0f);
  dar_pasada(bucle, escena, video);  // 2: motion, then the picture
  EXPECT_EQ(escena.f_aux, 5.0f);
  empujar(mover(106, 108));
  for (int frame = 3; frame < 12; ++frame) {
    dar_pasada(bucle, escena, video);
    EXPECT_EQ(escena.f_aux, 5.0f) << "frame " << frame;
  }
  dar_pasada(bucle, escena, video);  // 12
  EXPECT_EQ(escena.f_aux, 10.0f);
  empujar(mover(200, 100));
  empujar(soltar_boton());
  dar_pasada(bucle, escena, video);
  dar_pasada(bucle, escena, video);
  EXPECT_FALSE(escena.dibujando);
  ASSERT_EQ(escena.l1.cantidad(), 3);
  escena.l1.ir_ultimo();
  EXPECT_EQ(escena.l1.actual()->radio, 10.0f);
  EXPECT_EQ(consola.texto(), "100 100 10\n");
}

TEST_F(Programa, SoltarSinCuadroDesdeLaPulsacionNoColocaNada) {
  CapturaCout consola;
  bucle.frame = 3;
  for (SDL_Event e : {mover(100, 100), apretar_boton(), mover(300, 100), soltar_boton()}) {
    empujar(e);
  }
  for (int i = 0; i < 4; ++i) {
    dar_pasada(bucle, escena, video);  // 3 to 6: none composes
  }
  EXPECT_FALSE(escena.dibujando);
  EXPECT_TRUE(escena.boton_libre);
  EXPECT_EQ(escena.l1.cantidad(), 2);
  EXPECT_EQ(consola.texto(), "");
}

struct Orden {
  const char* nombre;
  SDLKey tecla;
  std::int32_t cuerpos, gotas;
};

void PrintTo(const Orden& o, std::ostream* os) {
  *os << o.nombre;
}

class Ordenes : public Programa, public ::testing::WithParamInterface<Orden> {};

// A command takes the place of control and physics in its pass, and modo is spent.
TEST_P(Ordenes, UnaOrdenSuprimeControlYFisicaEnSuPaso) {
  escena.sel = 2;
  escena.tecla_derecha = true;  // control would push the selected body
  escena.b_libre = escena.c_libre = true;
  bucle.frame = 10;
  const std::vector<Movil> antes = cuerpos();
  empujar(pulsar(GetParam().tecla));
  dar_pasada(bucle, escena, video);
  EXPECT_EQ(bucle.modo, 0);
  EXPECT_EQ(escena.lc.cantidad(), GetParam().cuerpos);
  EXPECT_EQ(escena.lp.cantidad(), GetParam().gotas);
  std::vector<Movil> despues = cuerpos();
  if (GetParam().cuerpos == 4) {
    despues.erase(despues.begin() + 3);  // the copy follows the selected body
  }
  EXPECT_EQ(despues, antes);
}

// The same pass without a command pushes the selected body, which falls freely otherwise.
TEST_F(Programa, SinOrdenElMismoPasoControlaYMueve) {
  escena.sel = 2;
  escena.tecla_derecha = true;
  bucle.frame = 10;
  const std::vector<Movil> antes = cuerpos();
  dar_pasada(bucle, escena, video);
  const std::vector<Movil> despues = cuerpos();
  EXPECT_NE(despues[2].posicion, antes[2].posicion);
  EXPECT_GT(despues[2].velocidad.x, 0.0f);
  EXPECT_EQ(despues[1].velocidad.x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Teclas, Ordenes,
                         ::testing::Values(Orden{"duplicar", SDLK_b, 4, 0},
                                           Orden{"lanzar", SDLK_c, 3, 1}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Quitting ends the loop after the pass, which still runs to its end.
TEST_F(Programa, EscapeEnUnPasoDeCuadroTodaviaCompone) {
  for (std::int32_t frame : {2, 3}) {
    bucle.corriendo = true;
    bucle.frame = frame;
    empujar(pulsar(SDLK_ESCAPE));
    const Visto visto = pasar();
    EXPECT_FALSE(bucle.corriendo);
    EXPECT_EQ(visto.compuso, frame == 2) << "frame " << frame;
    EXPECT_EQ(visto.movio, frame == 2) << "frame " << frame;
    EXPECT_EQ(bucle.frame, frame + 1);
  }
}

// One event per pass: a burst is worked off over as many passes.
TEST_F(Programa, UnSucesoPorPaso) {
  CapturaCout consola;
  for (SDL_Event e : {pulsar(SDLK_p), soltar(SDLK_p), pulsar(SDLK_p)}) {
    empujar(e);
  }
  dar_pasada(bucle, escena, video);
  EXPECT_EQ(escena.sel, 1);
  EXPECT_FALSE(escena.p_libre);
  dar_pasada(bucle, escena, video);
  EXPECT_TRUE(escena.p_libre);
  EXPECT_EQ(escena.sel, 1);
  dar_pasada(bucle, escena, video);
  EXPECT_EQ(escena.sel, 2);
  EXPECT_EQ(consola.texto(), "Cuerpo cambiado: 1\nCuerpo cambiado: 2\n");
}

// L in the middle of a drag: the circle placed at the release is then the only one.
TEST_F(Programa, LDuranteUnTrazoDejaSoloElCirculoNuevo) {
  CapturaCout consola;
  const Uint32 fondo = color_de(pieza("Fondo/fondo.bmp"), video.lienzo);
  for (SDL_Event e : {mover(1000, 300), apretar_boton(), mover(1000, 330)}) {
    empujar(e);
  }
  for (int i = 0; i < 3; ++i) {
    dar_pasada(bucle, escena, video);  // 0 to 2: the last one measures 30
  }
  ASSERT_EQ(escena.f_aux, 30.0f);
  empujar(pulsar(SDLK_l));
  dar_pasada(bucle, escena, video);
  EXPECT_EQ(escena.l1.cantidad(), 0);
  EXPECT_TRUE(escena.dibujando);
  EXPECT_EQ(leer_pixel(video.lienzo, 700, 300), fondo);
  EXPECT_EQ(leer_pixel(video.lienzo, 300, 300), fondo);
  empujar(soltar_boton());
  dar_pasada(bucle, escena, video);
  ASSERT_EQ(escena.l1.cantidad(), 1);
  escena.l1.ir_primero();
  const Circulo c = *escena.l1.actual();
  EXPECT_EQ(c.centro, Vector(1000, 300));
  EXPECT_EQ(c.radio, 30.0f);
  EXPECT_FALSE(c.solido);
  EXPECT_EQ(leer_pixel(video.lienzo, 1000, 300), kColorAbierto);
  EXPECT_EQ(consola.texto(), "1000 300 30\n");

  // The next picture shows the new layer.
  while (bucle.frame % 10 != 2) {
    dar_pasada(bucle, escena, video);
  }
  dar_pasada(bucle, escena, video);
  EXPECT_EQ(leer_pixel(video.pantalla, 300, 300), fondo);
  EXPECT_EQ(leer_pixel(video.pantalla, 1000, 300), kColorAbierto);
}

TEST_F(Programa, DesmontarSueltaTodasLasSuperficies) {
  empujar(pulsar(SDLK_l));
  dar_pasada(bucle, escena, video);
  desmontar(escena, video);
  for (SDL_Surface* s :
       {video.lienzo, video.fondo, video.norte, video.sur, video.este, video.oeste, video.noroeste,
        video.noreste, video.suroeste, video.sureste, video.logo, video.logo2}) {
    EXPECT_EQ(s, nullptr);
  }
  for (SDL_Surface* s : escena.sprites) {
    EXPECT_EQ(s, nullptr);
  }
}

class ArranqueAveriado : public ::testing::TestWithParam<const char*> {};

// Whatever piece is missing, start-up stops naming it and leaves no sprite behind.
TEST_P(ArranqueAveriado, FallaNombrandoLaPiezaYSueltaLoHecho) {
  CarpetaPiezas carpeta;
  carpeta.quitar(GetParam());
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  Bucle bucle;
  Escena escena;
  Video video;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(arrancar(bucle, escena, video));
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find(GetParam()), std::string::npos) << error;
  for (SDL_Surface* s : escena.sprites) {
    EXPECT_EQ(s, nullptr);
  }
  EXPECT_EQ(video.lienzo, nullptr);
  EXPECT_EQ(video.fondo, nullptr);
  EXPECT_EQ(escena.l1.cantidad(), 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

INSTANTIATE_TEST_SUITE_P(Piezas, ArranqueAveriado,
                         ::testing::Values("povorbik.bmp", "vorbiko.bmp", "Fondo/fondo.bmp",
                                           "Fondo/norte.bmp", "Fondo/se.bmp", "Fondo/logo2.bmp"));

}  // namespace
