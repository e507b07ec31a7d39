// sandbox-replay end to end: scripts of input played through the program's passes, checked
// by what a person watching would see happen.
#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "formatos/guion.h"
#include "formatos/volcado.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "support/captura.h"
#include "support/carpeta_temporal.h"
#include "support/replay.h"

namespace {

float distancia(float x, float y, float cx, float cy) {
  return std::hypot(x - cx, y - cy);
}

float rapidez(const CuerpoVolcado& c) {
  return std::hypot(c.vx, c.vy);
}

bool iguales(const std::vector<CuerpoVolcado>& a, const std::vector<CuerpoVolcado>& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].px != b[i].px || a[i].py != b[i].py || a[i].vx != b[i].vx || a[i].vy != b[i].vy) {
      return false;
    }
  }
  return true;
}

TEST(Replay, ABallSettlesOnTheFloor) {
  const Volcado v = reproducir_guion("run 3000\n");
  ASSERT_EQ(v.estado, 0) << v.errores;
  EXPECT_EQ(v.frame, 3000);
  ASSERT_EQ(v.cuerpos.size(), 3u);
  // The second ball came to rest at the bottom of the open region, on its rim.
  const CuerpoVolcado& b = v.cuerpos[1];
  EXPECT_LT(rapidez(b), 0.5f);
  EXPECT_GT(b.py, 450.0f);
  EXPECT_NEAR(distancia(b.px, b.py, 550, 300), 199, 1.5);
  const Volcado despues = reproducir_guion("run 3100\n");
  EXPECT_NEAR(despues.cuerpos[1].px, b.px, 1.0);
  EXPECT_NEAR(despues.cuerpos[1].py, b.py, 1.0);
}

TEST(Replay, ADropAtTheRockDigsACraterAndBlastsEveryBall) {
  // The first C only arms the key; the second launches from the first ball towards the rock.
  const std::string armar = "at 0 keydown c\nat 1 keyup c\nat 2 motion 300 300\n";
  const Volcado sin = reproducir_guion(armar + "run 60\n");
  const Volcado con = reproducir_guion(armar + "at 3 keydown c\nat 4 keyup c\nrun 60\n");
  ASSERT_EQ(con.estado, 0) << con.errores;
  EXPECT_TRUE(con.gotas.empty());
  ASSERT_EQ(con.circulos.size(), 3u);
  const CirculoVolcado& crater = con.circulos[2];
  EXPECT_FALSE(crater.solido);
  EXPECT_EQ(crater.r, 50.0f);
  EXPECT_EQ(crater.cx, std::trunc(crater.cx));
  EXPECT_EQ(crater.cy, std::trunc(crater.cy));
  // It burst on the rock's rim, in front of the ball it left.
  EXPECT_NEAR(distancia(crater.cx, crater.cy, 400, 300), 200, 5);
  EXPECT_GT(crater.cx, 580);
  ASSERT_EQ(sin.cuerpos.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_GT(
        std::hypot(con.cuerpos[i].px - sin.cuerpos[i].px, con.cuerpos[i].py - sin.cuerpos[i].py),
        1.0f)
        << "ball " << i << " was not moved by the blast";
  }
}

TEST(Replay, SpaceAtTheReleaseDecidesTheKindOfTheDrawnCircle) {
  const std::string arrastre = "at 0 motion 900 200\nat 1 buttondown\nat 5 motion 960 240\n";
  for (const bool espacio : {true, false}) {
    const std::string guion =
        arrastre + (espacio ? "at 20 keydown space\n" : "") + "at 21 buttonup\nrun 30\n";
    const Volcado v = reproducir_guion(guion);
    ASSERT_EQ(v.estado, 0) << v.errores;
    ASSERT_EQ(v.consola, std::vector<std::string>{"900 200 72.111"});
    ASSERT_EQ(v.circulos.size(), 3u);
    EXPECT_EQ(v.circulos[2].cx, 900.0f);
    EXPECT_EQ(v.circulos[2].cy, 200.0f);
    EXPECT_EQ(v.circulos[2].r, 72.0f);
    EXPECT_EQ(v.circulos[2].solido, espacio);
  }
}

TEST(Replay, LWipesEveryCircleAndTheBallsGatherAtTheOrigin) {
  const Volcado v = reproducir_guion("at 0 keydown l\nat 1 keyup l\nrun 10\n");
  ASSERT_EQ(v.estado, 0) << v.errores;
  EXPECT_TRUE(v.circulos.empty());
  for (const CuerpoVolcado& c : v.cuerpos) {
    EXPECT_EQ(c.px, 0.0f);
    EXPECT_EQ(c.py, 0.0f);
  }
}

TEST(Replay, PCyclesTheSelection) {
  std::string guion;
  for (int i = 0; i < 4; ++i) {
    guion += "at " + std::to_string(2 * i) + " keydown p\nat " + std::to_string(2 * i + 1) +
             " keyup p\n";
  }
  const Volcado v = reproducir_guion(guion + "run 10\n");
  ASSERT_EQ(v.estado, 0) << v.errores;
  EXPECT_EQ(v.consola, (std::vector<std::string>{"Cuerpo cambiado: 1", "Cuerpo cambiado: 2",
                                                 "Cuerpo cambiado: 0", "Cuerpo cambiado: 1"}));
  EXPECT_EQ(v.sel, 1);
}

// Each latched key pressed and held over control ticks, once after the balls have settled:
// the first press changes nothing at all, a second press (after a release) acts.
TEST(Replay, TheFirstPressOfEachLatchedKeyDoesNothing) {
  const int kAsentado = 2000;
  const std::string fin = "run " + std::to_string(kAsentado + 100) + "\n";
  const Volcado quieto = reproducir_guion(fin);
  for (const char* tecla : {"c", "b", "up", "g"}) {
    const std::string k = tecla;
    const auto pulsacion = [&](int p) {
      return "at " + std::to_string(p) + " keydown " + k + "\nat " + std::to_string(p + 25) +
             " keyup " + k + "\n";
    };
    const Volcado primera = reproducir_guion(pulsacion(kAsentado) + fin);
    ASSERT_EQ(primera.estado, 0) << primera.errores;
    EXPECT_TRUE(iguales(primera.cuerpos, quieto.cuerpos)) << k;
    EXPECT_TRUE(primera.gotas.empty()) << k;
    EXPECT_EQ(primera.circulos.size(), quieto.circulos.size()) << k;

    const Volcado segunda =
        reproducir_guion(pulsacion(kAsentado - 50) + pulsacion(kAsentado) + fin);
    const bool actuo = !iguales(segunda.cuerpos, quieto.cuerpos) ||
                       segunda.circulos.size() != quieto.circulos.size();
    EXPECT_TRUE(actuo) << k << ": the second press did nothing";
  }
}

TEST(Replay, SavesEveryComposedPictureAndTheLastScreen) {
  const std::string carpeta = carpeta_temporal("sandbox-frames");
  const std::string ultima = carpeta + "/ultima.bmp";
  const Volcado v =
      reproducir_guion("at 0 keydown l\nrun 25\n", "--frames " + carpeta + " --bmp " + ultima);
  ASSERT_EQ(v.estado, 0) << v.errores;
  // Passes 2, 12 and 22 compose a picture.
  std::vector<SDL_Surface*> cuadros;
  for (const char* nombre : {"/000000.bmp", "/000001.bmp", "/000002.bmp", "/000003.bmp"}) {
    cuadros.push_back(SDL_LoadBMP((carpeta + nombre).c_str()));
  }
  SDL_Surface* pantalla = SDL_LoadBMP(ultima.c_str());
  EXPECT_NE(cuadros[0], nullptr);
  EXPECT_NE(cuadros[2], nullptr);
  EXPECT_EQ(cuadros[3], nullptr);
  ASSERT_NE(pantalla, nullptr);
  EXPECT_EQ(pantalla->w, kAnchoVentana);
  EXPECT_EQ(pantalla->h, kAltoVentana);
  for (SDL_Surface* s : cuadros) {
    SDL_FreeSurface(s);
  }
  SDL_FreeSurface(pantalla);
  std::system(("rm -rf " + carpeta).c_str());
}

// The colour at (x, y) of a saved picture, or 0 when it cannot be read.
Uint32 color_guardado(const std::string& ruta, int x, int y) {
  SDL_Surface* s = SDL_LoadBMP(ruta.c_str());
  if (s == nullptr) {
    return 0;
  }
  Uint8 rgb[3] = {};
  SDL_LockSurface(s);
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 valor = 0;
  std::memcpy(&valor, p, s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  SDL_GetRGB(valor, s->format, &rgb[0], &rgb[1], &rgb[2]);
  SDL_FreeSurface(s);
  return Uint32{rgb[0]} << 16 | Uint32{rgb[1]} << 8 | rgb[2];
}

// F1 plays as a key the program ignores; --ayuda draws the help into the pictures, which
// show no help otherwise, and changes no number.
TEST(Replay, TheHelpShowsInThePicturesOnlyWhenAsked) {
  const std::string carpeta = carpeta_temporal("sandbox-ayuda");
  const std::string base = "at 0 keydown p\nat 1 keyup p\nat 30 keydown c\nat 31 keyup c\n";
  const std::string con_f1 = base + "at 40 keydown f1\nat 41 keyup f1\nrun 60\n";
  const Volcado sin = reproducir_guion(base + "run 60\n", "--bmp " + carpeta + "/sin.bmp");
  const Volcado f1 = reproducir_guion(con_f1, "--bmp " + carpeta + "/f1.bmp");
  const Volcado ayuda = reproducir_guion(con_f1, "--ayuda --bmp " + carpeta + "/ayuda.bmp");
  ASSERT_EQ(sin.estado, 0) << sin.errores;
  ASSERT_EQ(ayuda.estado, 0) << ayuda.errores;
  EXPECT_EQ(f1.salida, sin.salida);
  EXPECT_EQ(ayuda.salida, sin.salida);
  EXPECT_EQ(leer_archivo(carpeta + "/f1.bmp"), leer_archivo(carpeta + "/sin.bmp"));
  // The top-left corner of the panel's frame, brought back by F1.
  EXPECT_EQ(color_guardado(carpeta + "/ayuda.bmp", 30, 30), 0xFFC850u);
  EXPECT_NE(color_guardado(carpeta + "/f1.bmp", 30, 30), 0xFFC850u);
  std::system(("rm -rf " + carpeta).c_str());
}

TEST(Replay, BadScriptsStopBeforeAnythingRuns) {
  const Volcado v = reproducir_guion("run 5\nat 7 keydown q\n");
  EXPECT_EQ(v.estado, 2);
  EXPECT_NE(v.errores.find("line 2: unknown key 'q'"), std::string::npos) << v.errores;
  EXPECT_TRUE(v.salida.empty());
  const Volcado sin_guion = reproducir_guion("", "--frames");
  EXPECT_EQ(sin_guion.estado, 2);
}

TEST(Replay, TheSameScriptGivesTheSameRunTwice) {
  const std::string guion =
      "at 0 keydown c\nat 1 keyup c\nat 2 motion 1000 100\nat 3 keydown c\nat 4 keyup c\n"
      "at 6 keydown b\nat 7 keyup b\nat 8 keydown b\nat 9 keyup b\nrun 900\n";
  const Volcado a = reproducir_guion(guion);
  const Volcado b = reproducir_guion(guion);
  ASSERT_EQ(a.estado, 0) << a.errores;
  EXPECT_EQ(a.salida, b.salida);
  EXPECT_EQ(a.cuerpos.size(), 4u);
}

// The script read by the tool and the same timeline built from events in the process give
// the same run, bit for bit.
TEST(Replay, TheToolRunsTheProgramsOwnPass) {
  const Volcado herramienta = reproducir_guion(
      "at 0 keydown c\nat 1 keyup c\nat 2 motion 200 80\nat 3 keydown c\nat 4 keyup c\n"
      "at 10 keydown p\nat 11 keyup p\nat 12 keydown b\nat 13 keyup b\nat 14 keydown b\n"
      "at 15 keyup b\nat 30 keydown l\nat 31 motion 700 350\nat 32 buttondown\n"
      "at 33 motion 700 450\nat 40 buttonup\nrun 700\n");
  ASSERT_EQ(herramienta.estado, 0) << herramienta.errores;

  Guion guion;
  guion.en(0, pulsar(SDLK_c)).en(1, soltar(SDLK_c)).en(2, mover(200, 80)).en(3, pulsar(SDLK_c));
  guion.en(4, soltar(SDLK_c)).en(10, pulsar(SDLK_p)).en(11, soltar(SDLK_p));
  guion.en(12, pulsar(SDLK_b)).en(13, soltar(SDLK_b)).en(14, pulsar(SDLK_b));
  guion.en(15, soltar(SDLK_b)).en(30, pulsar(SDLK_l)).en(31, mover(700, 350));
  guion.en(32, apretar_boton()).en(33, mover(700, 450)).en(40, soltar_boton());
  guion.pasadas = 700;
  std::string texto;
  {
    CapturaCout captura;
    SesionHeadless sesion;
    ASSERT_TRUE(sesion.iniciar());
    std::int64_t hechas = 0;
    ASSERT_TRUE(reproducir(sesion, guion, SalidasReplay(), hechas));
    EXPECT_EQ(hechas, 700);
    volcar_estado(std::cout, sesion.bucle, sesion.escena);
    texto = captura.texto();
  }
  EXPECT_EQ(herramienta.salida, texto);
}

}  // namespace

namespace {

// --until N is the script stopped once N passes have run: the events of the later passes
// never reach the program, and a burst queued before N is cut where the passes stop.
TEST(Replay, UntilStopsTheScriptAfterThatManyPasses) {
  const std::string eventos =
      "at 0 keydown c\nat 1 keyup c\nat 2 motion 300 200\nat 5 keydown c\nat 5 keyup c\n"
      "at 5 keydown p\nat 5 keyup p\nat 40 keydown l\nat 41 keyup l\nat 60 keydown b\n"
      "at 61 keyup b\nat 62 keydown b\n";
  for (const int n : {0, 1, 6, 7, 41, 63, 200}) {
    SCOPED_TRACE("--until " + std::to_string(n));
    const Volcado cortado = reproducir_guion(eventos + "run 200\n", "--until " + std::to_string(n));
    ASSERT_EQ(cortado.estado, 0) << cortado.errores;
    EXPECT_EQ(cortado.frame, n);
    // The same passes run as a script that ends there: only the events they take.
    std::string hasta_n;
    std::istringstream lineas(eventos);
    std::string linea;
    int tomadas = 0;
    for (int k = 0; std::getline(lineas, linea); ++k) {
      // One event a pass: the burst at pass 5 is taken at passes 5, 6, 7 and 8.
      const int pasada = std::max(std::stoi(linea.substr(3)), tomadas);
      if (pasada < n) {
        hasta_n += linea + "\n";
        tomadas = pasada + 1;
      }
    }
    const Volcado entero = reproducir_guion(hasta_n + "run " + std::to_string(n) + "\n");
    ASSERT_EQ(entero.estado, 0) << entero.errores;
    EXPECT_EQ(cortado.salida, entero.salida);
  }
  for (const char* malo : {"-1", "x", "12x", "", "9223372036854775808", "99999999999999999999"}) {
    const Volcado v = reproducir_guion("run 10\n", std::string("--until '") + malo + "'");
    EXPECT_EQ(v.estado, 2) << malo;
    EXPECT_NE(v.errores.find("sandbox-replay"), std::string::npos) << malo;
  }
}

}  // namespace
