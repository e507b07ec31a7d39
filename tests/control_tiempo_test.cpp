// control_tiempo - the window's loop of passes, headless: what the user types around a pause
// reaches the simulation as a person expects.
#include "tiempo/control_tiempo.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formatos/grabacion.h"
#include "formatos/guion.h"
#include "formatos/volcado.h"
#include "harness/azar.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "render/ayuda.h"
#include "support/captura.h"
#include "support/replay.h"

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

// The time bar's clock: minutes and seconds, then hours past the first, tenths truncated,
// exact up to the largest pass count.
TEST(ControlTiempo, ElRelojCuentaHorasPasadaLaPrimera) {
  const std::pair<std::int64_t, const char*> casos[] = {
      {0, "0:00.0"},
      {33, "0:00.0"},
      {34, "0:00.1"},
      {1667, "0:05.0"},
      {19'999, "0:59.9"},
      {20'000, "1:00.0"},
      {1'199'999, "59:59.9"},
      {1'200'000, "1:00:00.0"},
      {1'241'134, "1:02:03.4"},
      {INT64_MAX, "7686143364045:38:47.4"},
  };
  for (const auto& [pasada, texto] : casos) {
    EXPECT_EQ(tiempo_de_pasada(pasada), texto) << pasada;
  }
}

// ---- Going back keeps the future

SDL_Event movimiento(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Uint16>(x);
  e.motion.y = static_cast<Uint16>(y);
  return e;
}

SDL_Event boton(bool abajo, int x = 0, int y = 0) {
  SDL_Event e{};
  e.type = abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = abajo ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Uint16>(x);
  e.button.y = static_cast<Uint16>(y);
  return e;
}

using Entrada = std::vector<SDL_Event>;

// Each key pressed and let go.
Entrada pulsadas(std::initializer_list<SDLKey> teclas) {
  Entrada v;
  for (SDLKey k : teclas) {
    v.push_back(tecla(k, true));
    v.push_back(tecla(k, false));
  }
  return v;
}

// A press on the time bar at a share of its width, a drag to another and the release there.
Entrada arrastre_en_barra(double desde, double hasta) {
  const SDL_Rect r = rectangulo_barra(std::string(kColumnasBarra, ' '));
  const int y = r.y + r.h / 2;
  const int x0 = r.x + static_cast<int>(desde * (r.w - 1));
  const int x1 = r.x + static_cast<int>(hasta * (r.w - 1));
  return {boton(true, x0, y), movimiento((x0 + x1) / 2, y), movimiento(x1, y), boton(false, x1, y)};
}

Entrada operator+(Entrada a, const Entrada& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// What a recorded session in the window leaves: its recording, and the state its --dump prints.
struct Corrida {
  std::string grabacion;
  std::string estado;
};

// The user's session with all this input waiting at once, recorded, run until it quits or
// has run `limite` passes.
Corrida jugar(const Entrada& entrada, std::int64_t limite) {
  Corrida c;
  char plantilla[] = "/tmp/control_tiempo_test.XXXXXX";
  const std::string carpeta = mkdtemp(plantilla);
  const std::string ruta = carpeta + "/sesion.txt";
  {
    SesionHeadless sesion;
    EXPECT_TRUE(sesion.iniciar());
    SDL_Event resto;
    while (SDL_PollEvent(&resto) == 1) {
    }
    for (const SDL_Event& e : entrada) {
      EXPECT_TRUE(sesion.encolar(e));
    }
    Grabacion grabacion;
    std::string error;
    EXPECT_TRUE(grabacion.abrir(ruta, false, error)) << error;
    SesionVentana ventana;
    ventana.grabacion = &grabacion;
    ventana.limite = limite;
    bool ok = false;
    CapturaCout consola;
    const std::int64_t pasadas =
        jugar_con_tiempo(sesion.bucle, sesion.escena, sesion.video, ventana, ok);
    EXPECT_TRUE(ok);
    std::ostringstream estado;
    volcar_estado(estado, sesion.bucle, sesion.escena);
    c.estado = estado.str();
    EXPECT_TRUE(grabacion.terminar(pasadas, error)) << error;
  }
  c.grabacion = leer_archivo(ruta);
  std::remove(ruta.c_str());
  rmdir(carpeta.c_str());
  return c;
}

// The state a recording replays to headless, as sandbox-replay prints it.
std::string replay(const std::string& grabacion) {
  std::istringstream texto(grabacion);
  Guion guion;
  std::string error;
  EXPECT_TRUE(leer_guion(texto, guion, error)) << error << "\n" << grabacion;
  SesionHeadless sesion;
  EXPECT_TRUE(sesion.iniciar());
  CapturaCout consola;
  std::int64_t hechas = 0;
  EXPECT_TRUE(reproducir(sesion, guion, SalidasReplay(), hechas));
  std::ostringstream estado;
  volcar_estado(estado, sesion.bucle, sesion.escena);
  return estado.str();
}

// The fastest speed, a selection, launches, a twin, a key held: a session with a past.
Entrada historia_de_prueba() {
  return pulsadas({SDLK_EQUALS, SDLK_EQUALS, SDLK_EQUALS, SDLK_EQUALS, SDLK_p}) +
         Entrada{movimiento(300, 300)} + pulsadas({SDLK_c, SDLK_c, SDLK_b, SDLK_b}) +
         Entrada{tecla(SDLK_RIGHT, true), movimiento(900, 200), boton(true),
                 movimiento(960, 220),    boton(false),         tecla(SDLK_RIGHT, false)} +
         pulsadas({SDLK_p, SDLK_c});
}

constexpr std::int64_t kLimite = 700;

// Going back and forth without new input keeps the whole future: played on, it is the same
// session, to the same recording byte for byte and the same state.
TEST(ControlTiempo, ElFuturoGuardadoSeJuegaIgual) {
  const Corrida recta = jugar(historia_de_prueba(), kLimite);
  ASSERT_NE(recta.grabacion.find("keydown c"), std::string::npos) << recta.grabacion;
  ASSERT_EQ(replay(recta.grabacion), recta.estado);
  struct Caso {
    const char* nombre;
    Entrada idas;
  };
  const std::vector<Caso> casos = {
      {"Home", pulsadas({SDLK_HOME})},
      {"Backspace", pulsadas({SDLK_BACKSPACE})},
      {"Home, End, play", pulsadas({SDLK_HOME, SDLK_END, kTeclaPausa})},
      {"pause, Home, steps, play",
       pulsadas({kTeclaPausa, SDLK_HOME, kTeclaPasada, kTeclaPasada, kTeclaCuadro, kTeclaPausa})},
      {"a key let go behind", pulsadas({SDLK_HOME}) + Entrada{tecla(SDLK_LEFT, false)}},
      {"F2 behind", pulsadas({SDLK_HOME, SDLK_F2, SDLK_F2})},
      // The bar's presses are the bar's: the simulation and the recording never see them.
      {"a drag on the time bar",
       pulsadas({kTeclaPausa}) + arrastre_en_barra(0.7, 0.1) + pulsadas({kTeclaPausa})},
      {"a press on the bar, then Home",
       pulsadas({SDLK_HOME, kTeclaPausa}) + arrastre_en_barra(0.5, 0.5) + pulsadas({kTeclaPausa})},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const Corrida ida = jugar(historia_de_prueba() + caso.idas, kLimite);
    EXPECT_EQ(ida.grabacion, recta.grabacion);
    EXPECT_EQ(ida.estado, recta.estado);
  }
}

// The recording's lines before pass `corte`, then its run and end lines.
std::string cortada(const std::string& grabacion, std::int64_t corte, const std::string& nuevas,
                    std::int64_t run) {
  std::istringstream texto(grabacion);
  std::string linea;
  std::string r;
  int lineas = 0;
  while (std::getline(texto, linea)) {
    long long p = 0;
    if (linea == "recording 1" || (std::sscanf(linea.c_str(), "at %lld", &p) == 1 && p < corte)) {
      r += linea + "\n";
      ++lineas;
    }
  }
  std::istringstream mas(nuevas);
  while (std::getline(mas, linea)) {
    r += linea + "\n";
    ++lineas;
  }
  r += "run " + std::to_string(run) + "\n";
  return r + "end " + std::to_string(lineas + 1) + "\n";
}

// A press behind the newest pass takes over there: the recording is cut back to exactly that
// pass, and goes on with what the user holds: a key the simulation holds there and the user
// does not is let go; one the user holds is pressed. (K let go takes a pass of its own.)
TEST(ControlTiempo, UnaRamaNuevaCortaLaGrabacionEnSuPasada) {
  const Corrida recta = jugar(historia_de_prueba(), kLimite);
  struct Caso {
    int pasos;              // steps after Home, to the pass of the new branch
    const char* suelta;     // the branch's lines after P pressed and let go while paused
    const char* sostenida;  // and after P held across play
  };
  const Caso casos[] = {
      {0, "", "at 0 keydown p\nat 2 keyup p"},
      {3, "", "at 3 keydown p\nat 5 keyup p"},
      {9, "at 9 keyup p", "at 10 keyup p"},
      {17, "", "at 17 keydown p\nat 19 keyup p"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.pasos);
    Entrada atras = pulsadas({kTeclaPausa, SDLK_HOME});
    for (int i = 0; i < caso.pasos; ++i) {
      atras = atras + pulsadas({kTeclaPasada});
    }
    const Corrida suelta =
        jugar(historia_de_prueba() + atras + pulsadas({SDLK_p, kTeclaPausa}), kLimite);
    EXPECT_EQ(suelta.grabacion, cortada(recta.grabacion, caso.pasos, caso.suelta, kLimite));
    EXPECT_EQ(replay(suelta.grabacion), suelta.estado);
    const Corrida sostenida = jugar(historia_de_prueba() + atras +
                                        Entrada{tecla(SDLK_p, true), tecla(kTeclaPausa, true),
                                                tecla(kTeclaPausa, false), tecla(SDLK_p, false)},
                                    kLimite);
    EXPECT_EQ(sostenida.grabacion, cortada(recta.grabacion, caso.pasos, caso.sostenida, kLimite));
    EXPECT_EQ(replay(sostenida.grabacion), sostenida.estado);
  }
}

// Random sessions that go back, forth, pause, step and branch, ended by Escape wherever they
// stand: the recording always replays to the state the session's dump prints.
TEST(ControlTiempo, CualquierFinDejaUnaGrabacionQueReproduceElVolcado) {
  const SDLKey simulacion[] = {SDLK_p, SDLK_c, SDLK_b, SDLK_g, SDLK_SPACE, SDLK_RIGHT, SDLK_LEFT};
  const SDLKey tiempo[] = {SDLK_HOME,    SDLK_BACKSPACE, SDLK_END,    kTeclaPausa,
                           kTeclaPasada, kTeclaCuadro,   kTeclaAtras, SDLK_EQUALS};
  for (std::uint64_t semilla = 1; semilla <= 64; ++semilla) {
    SCOPED_TRACE(semilla);
    Azar azar(semilla);
    Entrada entrada = pulsadas({SDLK_EQUALS, SDLK_EQUALS, SDLK_EQUALS, SDLK_EQUALS});
    const int n = azar.entero_entre(10, 110);
    for (int i = 0; i < n; ++i) {
      switch (azar.hasta(5)) {
        case 0:
          entrada.push_back(movimiento(azar.hasta(1400), azar.hasta(600)));
          break;
        case 1:
          // Now and then on the time bar, which takes it.
          entrada.push_back(
              boton(azar.una_de(2), azar.hasta(1400), azar.una_de(3) ? 580 : azar.hasta(600)));
          break;
        case 2:
        case 3:
          entrada.push_back(tecla(simulacion[azar.hasta(7)], azar.una_de(2)));
          break;
        default:
          entrada.push_back(tecla(tiempo[azar.hasta(8)], !azar.una_de(3)));
      }
    }
    entrada.push_back(tecla(SDLK_ESCAPE, true));
    const Corrida c = jugar(entrada, 20'000);
    EXPECT_EQ(replay(c.grabacion), c.estado) << c.grabacion;
  }
}

}  // namespace

namespace {

// A long jump forward through passes never played (a replay's End) goes a stretch at a time:
// Escape waiting behind End stops it on the way; without it, End reaches the end.
TEST(ControlTiempo, UnSaltoLargoOyeElEscape) {
  Guion cinta;
  cinta.en(10, movimiento(300, 300)).en(11, tecla(SDLK_c, true)).en(12, tecla(SDLK_c, false));
  cinta.en(13, tecla(SDLK_c, true)).en(14, tecla(SDLK_c, false));
  cinta.pasadas = 200'000;
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "End, Escape" : "End, play");
    SesionHeadless sesion;
    ASSERT_TRUE(sesion.iniciar());
    SDL_Event resto;
    while (SDL_PollEvent(&resto) == 1) {
    }
    ASSERT_TRUE(sesion.encolar(tecla(SDLK_END, true)));
    ASSERT_TRUE(sesion.encolar(tecla(escape ? SDLK_ESCAPE : kTeclaPausa, true)));
    SesionVentana ventana;
    ventana.cinta = &cinta;
    bool ok = false;
    CapturaCout consola;
    const std::int64_t pasadas =
        jugar_con_tiempo(sesion.bucle, sesion.escena, sesion.video, ventana, ok);
    EXPECT_TRUE(ok);
    if (escape) {
      EXPECT_GT(pasadas, 0);
      EXPECT_LT(pasadas, cinta.pasadas);
    } else {
      EXPECT_EQ(pasadas, cinta.pasadas);
    }
  }
}

}  // namespace
