// Runs of pointer motions merged in SDL's real queue: what stays, in what order, and the keys
// that a queue full of motions would otherwise refuse.
#include "tiempo/fundir_movimientos.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formatos/eventos_sdl.h"

namespace {

class FundirMovimientos : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_NE(SDL_SetVideoMode(16, 16, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
    vaciar();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

  // Whatever the driver queued on its own (an expose, a focus) goes before a case starts.
  static void vaciar() {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e) == 1) {
    }
  }
};

// One word per event: mX a motion to (X, 7), d/u Right down/up, b/B a button down/up.
SDL_Event de_palabra(const std::string& w) {
  switch (w[0]) {
    case 'm':
      return mover(static_cast<Uint16>(std::stoi(w.substr(1))), 7);
    case 'd':
      return pulsar(SDLK_RIGHT);
    case 'u':
      return soltar(SDLK_RIGHT);
    case 'b':
      return apretar_boton();
    default:
      return soltar_boton();
  }
}

std::string motion(int x) {
  std::ostringstream w;
  w << 'm' << x;
  return w.str();
}

std::string palabra(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return motion(e.motion.x) + (e.motion.y == 7 ? "" : "?");
    case SDL_KEYDOWN:
      return e.key.keysym.sym == SDLK_RIGHT ? "d" : "?";
    case SDL_KEYUP:
      return e.key.keysym.sym == SDLK_RIGHT ? "u" : "?";
    case SDL_MOUSEBUTTONDOWN:
      return "b";
    case SDL_MOUSEBUTTONUP:
      return "B";
    default:
      return "other";
  }
}

// What the passes take from the queue, one event each, until it is empty.
std::string tomar_todo() {
  std::string visto;
  SDL_Event e;
  while (SDL_PollEvent(&e) == 1) {
    if (!visto.empty()) {
      visto += ' ';
    }
    visto += palabra(e);
  }
  return visto;
}

struct Caso {
  const char* cola;
  const char* queda;
};

TEST_F(FundirMovimientos, KeepsTheNewestOfEveryRunAndEveryOtherEventInOrder) {
  const Caso casos[] = {
      {"", ""},
      {"m1", "m1"},
      {"d u", "d u"},
      {"m1 m2 m3", "m3"},
      {"d m1 m2 m3", "d m3"},
      {"m1 d", "m1 d"},
      {"m1 m2 d m3 m4 m5 u m6 b m7 m8 B", "m2 d m5 u m6 b m8 B"},
      {"m1 m2 m3 m4 m5 m6 m7 m8 m9 d m10 m11", "m9 d m11"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.cola);
    vaciar();
    std::istringstream palabras(caso.cola);
    int puestos = 0;
    for (std::string w; palabras >> w; ++puestos) {
      SDL_Event e = de_palabra(w);
      ASSERT_EQ(SDL_PushEvent(&e), 0) << SDL_GetError();
    }
    const int quitados = fundir_movimientos();
    const std::string queda = tomar_todo();
    EXPECT_EQ(queda, caso.queda);
    int quedan = 0;
    std::istringstream restantes(caso.queda);
    for (std::string w; restantes >> w;) {
      ++quedan;
    }
    EXPECT_EQ(quitados, puestos - quedan);
  }
}

// A queue full of motions refuses a key: the fault of a fast mouse. Merged, it has room again,
// and the key is taken right after the newest position.
TEST_F(FundirMovimientos, MakesRoomForTheKeysInAQueueFullOfMotions) {
  int puestos = 0;
  for (;; ++puestos) {
    SDL_Event e = mover(static_cast<Uint16>(puestos + 1), 7);
    if (SDL_PushEvent(&e) != 0) {
      break;
    }
    ASSERT_LT(puestos, kCapacidadCola) << "the queue took more than it can hold";
  }
  ASSERT_GE(puestos, 100);
  SDL_Event tecla = pulsar(SDLK_RIGHT);
  ASSERT_NE(SDL_PushEvent(&tecla), 0) << "a full queue took the key";

  EXPECT_EQ(fundir_movimientos(), puestos - 1);
  ASSERT_EQ(SDL_PushEvent(&tecla), 0) << SDL_GetError();
  SDL_Event suelta = soltar(SDLK_RIGHT);
  ASSERT_EQ(SDL_PushEvent(&suelta), 0) << SDL_GetError();
  EXPECT_EQ(tomar_todo(), motion(puestos) + " d u");
}

// With no two motions in a row the queue is not touched; a second merge finds nothing.
TEST_F(FundirMovimientos, LeavesAMergedQueueAsItIs) {
  for (const char* w : {"m1", "m2", "d", "m3", "m4"}) {
    SDL_Event e = de_palabra(w);
    ASSERT_EQ(SDL_PushEvent(&e), 0);
  }
  EXPECT_EQ(fundir_movimientos(), 2);
  EXPECT_EQ(fundir_movimientos(), 0);
  EXPECT_EQ(tomar_todo(), "m2 d m4");
}

}  // namespace
