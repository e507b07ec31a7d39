// sonido_bucle_test - the window's loop, headless, with the session's sound: the passes played
// forward at up to twice the designed rate are heard, a jump and the faster speeds are not, V
// turns the sound off and on, and the replay ends in the same state whatever the sound did.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "formatos/guion.h"
#include "formatos/volcado.h"
#include "harness/sesion.h"
#include "sonido/sonido.h"
#include "support/captura.h"
#include "tiempo/control_tiempo.h"

namespace {

// A drop into the rock, with the balls landing meanwhile: a blast and a few landings.
constexpr const char* kGuion =
    "at 0 keydown c\nat 1 keyup c\nat 2 motion 250 330\nat 3 keydown c\nat 4 keyup c\n"
    "run 400\n";

class SalidaContada : public Salida {
 public:
  void entregar(const Senal*, int n) override { recibidas += n; }
  void callar() override {}
  bool disponible() const override { return true; }
  int recibidas = 0;
};

struct Resultado {
  int oidas = -1;
  std::string volcado;
};

// The script replayed by the window's loop, the keys typed before it starts (read before its
// first pass), with the sound or without it.
Resultado reproducir(const std::vector<SDLKey>& teclas, bool con_sonido) {
  Resultado r;
  SesionHeadless sesion;
  if (!sesion.iniciar()) {
    return r;
  }
  std::istringstream texto(kGuion);
  Guion guion;
  std::string error;
  if (!leer_guion(texto, guion, error)) {
    ADD_FAILURE() << error;
    return r;
  }
  for (SDLKey k : teclas) {
    for (bool abajo : {true, false}) {
      SDL_Event e{};
      e.type = abajo ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = abajo ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = k;
      EXPECT_TRUE(sesion.encolar(e));
    }
  }
  SalidaContada salida;
  Sonido sonido(&salida, false);
  SesionVentana ventana;
  ventana.cinta = &guion;
  ventana.sonido = con_sonido ? &sonido : nullptr;
  CapturaCout consola;
  bool ok = false;
  jugar_con_tiempo(sesion.bucle, sesion.escena, sesion.video, ventana, ok);
  EXPECT_TRUE(ok);
  std::ostringstream volcado;
  volcar_estado(volcado, sesion.bucle, sesion.escena);
  r.oidas = salida.recibidas;
  r.volcado = volcado.str();
  return r;
}

TEST(SonidoBucle, SoloLoJugadoHaciaDelanteSuenaYNadaCambia) {
  const Resultado mudo = reproducir({}, false);
  ASSERT_FALSE(mudo.volcado.empty());
  struct Caso {
    const char* nombre;
    std::vector<SDLKey> teclas;
    bool suena;
  };
  const std::vector<Caso> casos = {
      {"played", {}, true},
      {"twice the rate", {SDLK_EQUALS}, true},
      {"eight times", {SDLK_EQUALS, SDLK_EQUALS, SDLK_EQUALS}, false},
      {"as fast as it goes", std::vector<SDLKey>(8, SDLK_EQUALS), false},
      {"straight to the end", {kTeclaFin, SDLK_ESCAPE}, false},
      {"V: off", {kTeclaSonido}, false},
      {"V twice: on again", {kTeclaSonido, kTeclaSonido}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Resultado r = reproducir(c.teclas, true);
    EXPECT_EQ(r.oidas > 0, c.suena) << r.oidas;
    EXPECT_EQ(r.volcado, mudo.volcado);
  }
}

}  // namespace
