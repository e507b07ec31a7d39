// The replay script: what each directive puts on the timeline, and the lines it refuses.
#include "formatos/guion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "formatos/eventos_sdl.h"
#include "formatos/grabacion.h"
#include "support/carpeta_temporal.h"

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
    std::string texto;
    std::string error;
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
      {"run -0\n", "line 1: malformed pass number '-0'"},
      {"run +5\n", "line 1: malformed pass number '+5'"},
      {"at 1 motion 10 +2\n", "line 1: malformed position '10 +2'"},
      {"run\n", "line 1: malformed pass number ''"},
      // Pass numbers go up to 2^63 - 1, what a session can count, and no further.
      {"run 9223372036854775808\n", "line 1: malformed pass number '9223372036854775808'"},
      {"at 9223372036854775808 quit\n", "line 1: malformed pass number '9223372036854775808'"},
      {"run 99999999999999999999\n", "line 1: malformed pass number '99999999999999999999'"},
      {"at 5 quit\nat 4 quit\n", "line 2: pass 4 goes backwards (already at 5)"},
      {"run 10\nat 9 quit\n", "line 2: pass 9 goes backwards (already at 10)"},
      {"run 10 20\n", "line 1: unexpected '20'"},
      // Events no pass takes: past the last pass, with no pass at all, or behind a backlog
      // that one event per pass cannot work off in time.
      {"at 10 quit\nrun 10\n",
       "line 1: the event at pass 10 is never taken: the last pass the script runs is 9"},
      {"run 5\nat 7 keydown p\n",
       "line 2: the event at pass 7 is never taken: the last pass the script runs is 4"},
      {"at 0 keydown p\n", "line 1: the event at pass 0 is never taken: the script runs no pass"},
      {"at 0 keydown p\nat 0 keyup p\nat 1 keydown b\nrun 2\n",
       "line 3: the event at pass 1 is never taken: with one event per pass, the events before "
       "it last until the last pass (1)"},
      // Offending text is shown escaped and cut short.
      {"at 0 keydown \x1b[2J\x07\n", "line 1: unknown key '\\x1b[2J\\x07'"},
      {std::string("ju\0mp 3\n", 8), "line 1: unknown directive 'ju\\x00mp'"},
      // The recording format's own lines, where they do not belong or do not add up.
      {"at 0 keydown p\nrecording 1\nrun 2\n",
       "line 2: 'recording' belongs on a recording's first line only"},
      {"recording 2\nrun 1\nend 2\n",
       "line 1: recording format '2' is not one this program reads (it reads 'recording 1')"},
      {"run 3\nend 1\n", "line 2: 'end' ends only a recording, whose first line is 'recording 1'"},
      {"recording 1\nrun 3\nend 5\n",
       "line 3: the end line counts 5 lines before it, but there are 2"},
      {"recording 1\nrun 3\nend x\n", "line 3: malformed line count 'x'"},
      {"recording 1\nrun 3\nend 2\n\n", "line 4: the recording goes on past its end line (line 3)"},
      {"recording 1\nrun 3\nend 2\nrun 4\n",
       "line 4: the recording goes on past its end line (line 3)"},
  };
  for (const Caso& c : casos) {
    Guion g;
    std::string error;
    EXPECT_FALSE(leer(c.texto, g, error)) << c.texto;
    EXPECT_EQ(error, c.error) << c.texto;
  }
}

// A long token gives an error line of a terminal's width; a line longer than any line of a
// script is refused as it comes in, however long it goes on.
TEST(Guion, LongLinesAreRefusedAndLongTokensCut) {
  Guion g;
  std::string error;
  EXPECT_FALSE(leer("at 0 keydown " + std::string(1000, 'x') + "\n", g, error));
  EXPECT_LT(error.size(), 160u);
  EXPECT_EQ(error.rfind("line 1: unknown key 'xxx", 0), 0u) << error;
  EXPECT_NE(error.find("(1000 bytes in all)"), std::string::npos) << error;

  const std::string relleno = "run 3 #";
  const std::string justa = relleno + std::string(kLineaMaxima - relleno.size(), 'x');
  EXPECT_TRUE(leer("\n" + justa + "\n", g, error)) << error;
  EXPECT_TRUE(leer("\n" + justa, g, error)) << error;
  for (const std::string& larga : {justa + "x", justa + "x\n", std::string(10'000'000, 'k')}) {
    EXPECT_FALSE(leer("\n" + larga, g, error));
    EXPECT_EQ(error, "line 2: longer than " + std::to_string(kLineaMaxima) +
                         " bytes, more than any line of a script");
  }
}

// An endless stream of blank lines, counted as it is handed out: the reader stops soon after
// the bound, and says why.
class Interminable : public std::streambuf {
 public:
  std::int64_t dados = 0;

 protected:
  int_type underflow() override {
    std::fill(std::begin(bloque_), std::end(bloque_), ' ');
    for (std::size_t i = 99; i < sizeof bloque_; i += 100) {
      bloque_[i] = '\n';
    }
    setg(bloque_, bloque_, bloque_ + sizeof bloque_);
    dados += static_cast<std::int64_t>(sizeof bloque_);
    return traits_type::to_int_type(bloque_[0]);
  }

 private:
  char bloque_[1 << 16];
};

TEST(Guion, AScriptLargerThanAnySessionIsRefused) {
  Interminable fuente;
  std::istream entrada(&fuente);
  Guion g;
  std::string error;
  EXPECT_FALSE(leer_guion(entrada, g, error));
  EXPECT_EQ(error, "longer than " + std::to_string(kBytesMaximosGuion >> 20) +
                       " MiB, more than any session could have recorded");
  EXPECT_LE(fuente.dados, kBytesMaximosGuion + 2 * (1 << 16));
}

// Text from another system's editor: a byte-order mark at its head, lines ended by CR LF.
TEST(Guion, AByteOrderMarkAndCarriageReturnsAreNoPartOfTheScript) {
  Guion g;
  std::string error;
  ASSERT_TRUE(leer("\xEF\xBB\xBFrun 10\r\nat 12 keydown p\r\nrun 20\r\n", g, error)) << error;
  EXPECT_EQ(g.pasadas, 20);
  ASSERT_EQ(g.eventos.size(), 1u);
  EXPECT_EQ(g.eventos[0].evento.key.keysym.sym, SDLK_p);
  // Only at the head: anywhere else it is text like any other.
  EXPECT_FALSE(leer("run 10\n\xEF\xBB\xBFrun 20\n", g, error));
  EXPECT_EQ(error, "line 2: unknown directive '\\xef\\xbb\\xbfrun'");
}

TEST(Guion, EveryEventIsTakenWhenEachFitsBeforeTheEnd) {
  struct Caso {
    std::vector<std::int64_t> pasadas;  // of the events, in order
    std::int64_t corridas;              // passes run
    std::size_t perdido;                // the first event lost, or the count when none is
    std::int64_t toma;                  // the pass the lost one would be taken at
  };
  const Caso casos[] = {
      {{}, 0, 0, 0},
      {{0, 0, 0}, 3, 3, 0},
      {{0, 0, 0}, 2, 2, 2},
      {{0, 5, 5, 5}, 8, 4, 0},
      {{0, 5, 5, 5}, 7, 3, 7},
      {{9}, 9, 0, 9},
      // A burst drains into the gap before a later event, which then waits no more.
      {{0, 0, 0, 10}, 11, 4, 0},
      {{0, 0, 0, 2}, 4, 4, 0},
      {{0, 0, 0, 2}, 3, 3, 3},
  };
  for (const Caso& c : casos) {
    Guion g;
    for (std::int64_t p : c.pasadas) {
      g.en(p, SDL_Event{});
    }
    g.pasadas = c.corridas;
    std::int64_t toma = 0;
    EXPECT_EQ(primer_evento_perdido(g, toma), c.perdido) << c.corridas;
    if (c.perdido < c.pasadas.size()) {
      EXPECT_EQ(toma, c.toma) << c.corridas;
    }
  }
}

// A session written by the recorder reads back whole; cut at any byte it is refused, naming
// the line where the cut fell, and never read as a shorter session.
TEST(Guion, ARecordingCutAnywhereIsRefusedAtTheLineOfTheCut) {
  const std::string carpeta = carpeta_temporal("guion-test");
  const std::string ruta = carpeta + "/sesion.txt";
  {
    Grabacion grabacion;
    std::string error;
    ASSERT_TRUE(grabacion.abrir(ruta, false, error)) << error;
    grabacion.anotar(12, pulsar(SDLK_p));
    grabacion.anotar(14, mover(1399, 599));
    grabacion.anotar(15, boton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT));
    grabacion.anotar(20, soltar(SDLK_p));
    ASSERT_TRUE(grabacion.terminar(3000, error)) << error;
  }
  std::ifstream archivo(ruta, std::ios::binary);
  const std::string entera((std::istreambuf_iterator<char>(archivo)), {});
  std::remove(ruta.c_str());
  rmdir(carpeta.c_str());

  Guion g;
  std::string error;
  ASSERT_TRUE(leer(entera, g, error)) << error;
  EXPECT_EQ(g.pasadas, 3000);
  ASSERT_EQ(g.eventos.size(), 4u);
  EXPECT_EQ(g.eventos[3].pasada, 20);
  for (std::size_t corte = 1; corte < entera.size(); ++corte) {
    const std::string parte = entera.substr(0, corte);
    const std::size_t saltos =
        static_cast<std::size_t>(std::count(parte.begin(), parte.end(), '\n'));
    const std::size_t linea = parte.back() == '\n' ? saltos : saltos + 1;
    EXPECT_FALSE(leer(parte, g, error))
        << "cut after " << corte << " bytes: read as a session of " << g.pasadas << " passes";
    EXPECT_EQ(error.rfind("line " + std::to_string(linea) + ": ", 0), 0u)
        << "cut after " << corte << " bytes: " << error;
  }
  // The cut of the report: the run line's count cut short no longer passes for a session.
  const std::size_t run = entera.find("run 3000\n");
  ASSERT_NE(run, std::string::npos);
  EXPECT_FALSE(leer(entera.substr(0, run + 6), g, error));
  EXPECT_EQ(error, "line 6: the recording is cut short after this line: it has no end line");
}

// A script written by hand has neither line, and needs no final line end.
TEST(Guion, AHandWrittenScriptNeedsNoFormatLines) {
  for (const char* texto : {"at 2 keydown p\nrun 30", "at 2 keydown p\nrun 30\n", "run 30 # end"}) {
    Guion g;
    std::string error;
    EXPECT_TRUE(leer(texto, g, error)) << texto << ": " << error;
    EXPECT_EQ(g.pasadas, 30) << texto;
  }
}

// The passes a long session reaches, past 2^31 and up to the last one a count holds, read
// as they were written, and an event there is taken there.
TEST(Guion, PassesPastThirtyTwoBitsAreReadAsWritten) {
  struct Caso {
    std::int64_t evento;
    std::int64_t pasadas;
  };
  for (const Caso c : {Caso{2147483647, 2147483648}, Caso{2147483653, 2147484653},
                       Caso{INT64_MAX - 1, INT64_MAX}}) {
    std::ostringstream texto;
    texto << "recording 1\n"
          << linea_de_evento(c.evento, tecla(SDL_KEYDOWN, SDLK_p)) << "\nrun " << c.pasadas
          << "\nend 3\n";
    Guion g;
    std::string error;
    ASSERT_TRUE(leer(texto.str(), g, error)) << texto.str() << error;
    EXPECT_EQ(g.pasadas, c.pasadas);
    ASSERT_EQ(g.eventos.size(), 1u);
    EXPECT_EQ(g.eventos[0].pasada, c.evento);
    std::int64_t toma = 0;
    EXPECT_EQ(primer_evento_perdido(g, toma), 1u);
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
