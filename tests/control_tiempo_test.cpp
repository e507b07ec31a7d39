// control_tiempo - the window's loop of passes, headless: what the user types around a pause
// reaches the simulation as a person expects.
#include "app/control_tiempo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/sesion.h"
#include "support/captura.h"

namespace {

SDL_Event tecla(SDLKey sym, bool abajo) {
  SDL_Event e{};
  e.type = abajo ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = abajo ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}

struct Caso {
  const char* nombre;
  std::vector<SDLKey> teclas;  // each pressed and let go, in one batch, after K paused
  bool selecciona;             // P then selects the next ball
};

// The first pass takes K and pauses; everything after it waits in SDL's queue at once, as
// keys typed quickly do, and is read while paused. Escape ends the run either way.
TEST(ControlTiempo, KeysAroundAPauseActAsTyped) {
  const std::vector<Caso> casos = {
      // Play, then P straight after it: P is the passes' to take, not input while paused.
      {"play then P", {kTeclaPausa, SDLK_p}, true},
      // P pressed and let go while paused does nothing, then or after play.
      {"P while paused", {SDLK_p, kTeclaPausa}, false},
      // A step takes a pass, not P typed while paused.
      {"P then a step", {SDLK_p, kTeclaPasada, kTeclaPausa}, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    SesionHeadless sesion;
    ASSERT_TRUE(sesion.iniciar());
    const std::int32_t antes = sesion.escena.sel;
    ASSERT_TRUE(sesion.encolar(tecla(kTeclaPausa, true)));
    ASSERT_TRUE(sesion.encolar(tecla(kTeclaPausa, false)));
    for (SDLKey k : caso.teclas) {
      ASSERT_TRUE(sesion.encolar(tecla(k, true)));
      ASSERT_TRUE(sesion.encolar(tecla(k, false)));
    }
    ASSERT_TRUE(sesion.encolar(tecla(SDLK_ESCAPE, true)));
    CapturaCout consola;
    bool ok = false;
    jugar_con_tiempo(sesion.bucle, sesion.escena, sesion.video, SesionVentana(), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(sesion.escena.sel != antes, caso.selecciona) << consola.texto();
    EXPECT_EQ(consola.texto().find("Cuerpo cambiado") != std::string::npos, caso.selecciona);
  }
}

}  // namespace
