// The replay script: what each directive puts on the timeline, and the lines it refuses.
#include "app/guion.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

bool leer(const std::string& texto, Guion& guion, std::string& error) {
  std::istringstream entrada(texto);
  return leer_guion(entrada, guion, error);
}

TEST(Guion, EventsCarryWhatSdlWouldPutInThem) {
  Guion g;
  std::string error;
  ASSERT_TRUE(
      leer("# a drag\n"
           "\n"
           "at 0 motion 100 120   # pointer\n"
           "at 0 buttondown\n"
           "at 3 motion 103 124\n"
           "at 3 keydown space\n"
           "at 3 keyup right\n"
           "at 7 buttonup\n"
           "at 7 quit\n"
           "run 40\n",
           g, error))
      << error;
  ASSERT_EQ(g.eventos.size(), 7u);
  EXPECT_EQ(g.pasadas, 40);
  const SDL_Event& m = g.eventos[0].evento;
  EXPECT_EQ(m.type, SDL_MOUSEMOTION);
  EXPECT_EQ(m.motion.x, 100);
  EXPECT_EQ(m.motion.y, 120);
  EXPECT_EQ(m.motion.state, 0);
  const SDL_Event& b = g.eventos[1].evento;
  EXPECT_EQ(b.type, SDL_MOUSEBUTTONDOWN);
  EXPECT_EQ(b.button.button, SDL_BUTTON_LEFT);
  EXPECT_EQ(b.button.state, SDL_PRESSED);
  EXPECT_EQ(b.button.x, 100);
  EXPECT_EQ(b.button.y, 120);
  const SDL_Event& arrastre = g.eventos[2].evento;
  EXPECT_EQ(g.eventos[2].pasada, 3);
  EXPECT_EQ(arrastre.motion.xrel, 3);
  EXPECT_EQ(arrastre.motion.yrel, 4);
  EXPECT_EQ(arrastre.motion.state, SDL_BUTTON(SDL_BUTTON_LEFT));
  EXPECT_EQ(g.eventos[3].evento.type, SDL_KEYDOWN);
  EXPECT_EQ(g.eventos[3].evento.key.keysym.sym, SDLK_SPACE);
  EXPECT_EQ(g.eventos[3].evento.key.state, SDL_PRESSED);
  EXPECT_EQ(g.eventos[4].evento.type, SDL_KEYUP);
  EXPECT_EQ(g.eventos[4].evento.key.keysym.sym, SDLK_RIGHT);
  const SDL_Event& suelta = g.eventos[5].evento;
  EXPECT_EQ(suelta.type, SDL_MOUSEBUTTONUP);
  EXPECT_EQ(suelta.button.x, 103);
  EXPECT_EQ(suelta.button.y, 124);
  EXPECT_EQ(g.eventos[6].evento.type, SDL_QUIT);
}

TEST(Guion, EveryKeyOfTheProgramHasAName) {
  const std::pair<const char*, SDLKey> teclas[] = {
      {"escape", SDLK_ESCAPE}, {"space", SDLK_SPACE}, {"b", SDLK_b},   {"c", SDLK_c},
      {"g", SDLK_g},           {"l", SDLK_l},         {"p", SDLK_p},   {"up", SDLK_UP},
      {"left", SDLK_LEFT},     {"right", SDLK_RIGHT}, {"f1", SDLK_F1},
  };
  for (const auto& [nombre, tecla] : teclas) {
    EXPECT_EQ(tecla_por_nombre(nombre), tecla) << nombre;
  }
  EXPECT_EQ(tecla_por_nombre("down"), SDLK_UNKNOWN);
  EXPECT_EQ(tecla_por_nombre("F1"), SDLK_UNKNOWN);
}

TEST(Guion, BadLinesAreNamed) {
  struct Caso {
    const char* texto;
    const char* error;
  };
  const Caso casos[] = {
      {"jump 3\n", "line 1: unknown directive 'jump'"},
      {"\nat 1 keydown q\n", "line 2: unknown key 'q'"},
      {"at 1 press\n", "line 1: unknown event 'press'"},
      {"at x keydown p\n", "line 1: malformed pass number 'x'"},
      {"at -1 keydown p\n", "line 1: malformed pass number '-1'"},
      {"at 1 motion 10\n", "line 1: malformed position '10 '"},
      {"at 1 motion 10 70000\n", "line 1: malformed position '10 70000'"},
      {"at 1 motion 1.5 2\n", "line 1: malformed position '1.5 2'"},
      {"run 1e3\n", "line 1: malformed pass number '1e3'"},
      {"run\n", "line 1: malformed pass number ''"},
      {"at 5 quit\nat 4 quit\n", "line 2: pass 4 goes backwards (already at 5)"},
      {"run 10\nat 9 quit\n", "line 2: pass 9 goes backwards (already at 10)"},
      {"run 10 20\n", "line 1: unexpected '20'"},
  };
  for (const Caso& c : casos) {
    Guion g;
    std::string error;
    EXPECT_FALSE(leer(c.texto, g, error)) << c.texto;
    EXPECT_EQ(error, c.error) << c.texto;
  }
}

TEST(Guion, SeveralRunsExtendTheTimeline) {
  Guion g;
  std::string error;
  ASSERT_TRUE(leer("run 10\nat 10 keydown p\nat 10 keyup p\nrun 25\n", g, error)) << error;
  EXPECT_EQ(g.pasadas, 25);
  ASSERT_EQ(g.eventos.size(), 2u);
  EXPECT_EQ(g.eventos[1].pasada, 10);
}

}  // namespace
