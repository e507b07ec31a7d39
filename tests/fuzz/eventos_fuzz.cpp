// eventos_fuzz - any stream of input events through the program's own pass, headless
//
// Each input starts from the start-up scene, torn down and started up again as a fresh run
// of the program finds it, and is read as a list of operations, one
// byte each, the top three bits naming it and the low five its argument:
//   0 key down, 1 key up: the key kTeclas[arg]; arg 31 takes the symbol from two more bytes
//   2 mouse motion to (x, y), two little-endian 16-bit words that follow: anywhere at all
//   3 button press, 4 button release: the button number is the next byte
//   5 arg 0: quit request; other args: an event of a kind the program ignores
//   6 run arg + 1 passes, 7 run (arg + 1) * 32 passes
// Events go on SDL's queue, where the passes take them one at a time, as in the program.
// After every pass the scene must hold whatever the input was; a broken rule aborts.
// Run from the build folder, where the bitmaps are. The seeds come from semillas.sh; every
// input that once broke a rule, or the fuzzer itself, is kept in regresiones/.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/bucle.h"
#include "app/eventos_sdl.h"
#include "harness/sesion.h"
#include "render/letras.h"

namespace {

// The program's keys first, then others that it must ignore.
constexpr SDLKey kTeclas[31] = {
    SDLK_ESCAPE, SDLK_SPACE,  SDLK_b,     SDLK_c,       SDLK_g,     SDLK_l,         SDLK_p,
    SDLK_UP,     SDLK_RIGHT,  SDLK_LEFT,  SDLK_UNKNOWN, SDLK_a,     SDLK_z,         SDLK_DOWN,
    SDLK_RETURN, SDLK_LSHIFT, SDLK_RCTRL, SDLK_F1,      SDLK_KP0,   SDLK_DELETE,    SDLK_TAB,
    SDLK_0,      SDLK_9,      SDLK_MENU,  SDLK_WORLD_0, SDLK_PAUSE, SDLK_BACKSPACE, SDLK_HOME,
    SDLK_END,    SDLK_UNDO,   SDLK_MODE,
};

// Event kinds the program has no handler for. A window-manager event carries a pointer to
// the system's message, which only SDL can make: SDL copies it as it queues the event.
constexpr Uint8 kOtrosTipos[] = {SDL_ACTIVEEVENT,  SDL_JOYAXISMOTION, SDL_JOYBUTTONDOWN,
                                 SDL_JOYHATMOTION, SDL_VIDEORESIZE,   SDL_VIDEOEXPOSE,
                                 SDL_USEREVENT,    SDL_NOEVENT};

// An input long enough to run this many passes is cut there: the interesting sequences are
// short, and a slow input would only slow the search.
constexpr int kMaxPasadas = 3000;

SesionHeadless* sesion = nullptr;
bool resumir = false;  // EVENTOS_FUZZ_RESUMEN set: one line per input on stderr

[[noreturn]] void romper(const char* regla, int pasada) {
  std::fprintf(stderr, "eventos_fuzz: after pass %d: %s\n", pasada, regla);
  std::abort();
}

bool finito(const Vector& v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Counts the nodes by walking them; the walk leaves the cursor past the end.
template <typename L>
std::int32_t recorrer(L& lista) {
  std::int32_t n = 0;
  for (lista.ir_primero(); !lista.fin(); lista.avanzar()) {
    ++n;
  }
  return n;
}

bool cuerpos_finitos(Lista<Cuerpo>& lista) {
  for (lista.ir_primero(); !lista.fin(); lista.avanzar()) {
    const Cuerpo& c = *lista.actual();
    if (!finito(c.posicion) || !finito(c.velocidad)) {
      return false;
    }
  }
  return true;
}

// What holds between any two passes, whatever came before. The walks touch only cursors
// that the program itself moves to the end (lp) or sets afresh before every use (lc, l1).
void comprobar(int pasada) {
  Escena& e = sesion->escena;
  if (sesion->bucle.modo != 0) {
    romper("modo is not 0 between passes", pasada);
  }
  // A launch appends to lp where its cursor rests: that must be past the end.
  if (!e.lp.fin()) {
    romper("the cursor of lp is not on its sentinel", pasada);
  }
  if (recorrer(e.lc) != e.lc.cantidad() || recorrer(e.lp) != e.lp.cantidad() ||
      recorrer(e.l1) != e.l1.cantidad()) {
    romper("a list's count differs from a walk of it", pasada);
  }
  if (e.lc.cantidad() < 3) {
    romper("fewer than three bodies", pasada);
  }
  if (e.sel < 0 || e.sel >= e.lc.cantidad()) {
    romper("sel outside the list of bodies", pasada);
  }
  if (!cuerpos_finitos(e.lc)) {
    romper("a body is not finite in position or velocity", pasada);
  }
  if (!cuerpos_finitos(e.lp)) {
    romper("a drop is not finite in position or velocity", pasada);
  }
}

void resumen(int pasadas) {
  if (resumir) {
    Escena& e = sesion->escena;
    std::fprintf(stderr, "passes %d, bodies %d, drops %d, circles %d, sel %d%s\n", pasadas,
                 e.lc.cantidad(), e.lp.cantidad(), e.l1.cantidad(), e.sel,
                 sesion->bucle.corriendo ? "" : ", quit");
  }
}

class Lector {
 public:
  Lector(const std::uint8_t* datos, std::size_t n) : p_(datos), fin_(datos + n) {}
  bool queda() const { return p_ < fin_; }
  std::uint8_t byte() { return p_ < fin_ ? *p_++ : 0; }
  Uint16 palabra() {
    const Uint16 bajo = byte();
    return static_cast<Uint16>(bajo | byte() << 8);
  }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* fin_;
};

// Any symbol SDL can deliver; values past SDLK_LAST are not SDLKey values at all.
SDLKey simbolo(Lector& lector, unsigned arg) {
  return arg < 31 ? kTeclas[arg] : static_cast<SDLKey>(lector.palabra() % SDLK_LAST);
}

SDL_Event evento(unsigned op, unsigned arg, Lector& lector) {
  switch (op) {
    case 0:
      return tecla(SDL_KEYDOWN, simbolo(lector, arg));
    case 1:
      return tecla(SDL_KEYUP, simbolo(lector, arg));
    case 2: {
      const Uint16 x = lector.palabra();
      return mover(x, lector.palabra());
    }
    case 3:
    case 4:
      return boton(op == 3 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, lector.byte(), 0, 0);
    default:
      return arg == 0 ? cierre() : suceso(kOtrosTipos[arg % sizeof kOtrosTipos]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The console lines would drown the fuzzer's own report; they are still written.
  const int nulo = open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    dup2(nulo, STDOUT_FILENO);
    close(nulo);
  }
  resumir = std::getenv("EVENTOS_FUZZ_RESUMEN") != nullptr;
  sesion = new SesionHeadless();
  // The font too, so that the help is painted over every picture as in the window.
  if (!sesion->iniciar() || !cargar_letras(sesion->video.ayuda.letras)) {
    std::fprintf(stderr, "eventos_fuzz: run it from the build folder, next to the bitmaps\n");
    std::exit(1);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (!sesion->reiniciar()) {
    std::abort();
  }
  // The help as at start-up, font kept.
  Letras letras = std::move(sesion->video.ayuda.letras);
  sesion->video.ayuda = Ayuda();
  sesion->video.ayuda.letras = std::move(letras);
  Lector lector(datos, n);
  int pasadas = 0;
  comprobar(pasadas);
  while (lector.queda() && pasadas < kMaxPasadas) {
    const std::uint8_t b = lector.byte();
    const unsigned op = b >> 5;
    const unsigned arg = b & 31u;
    if (op < 6) {
      sesion->encolar(evento(op, arg, lector));  // a full queue drops the event, as SDL would
      continue;
    }
    const int vueltas = op == 6 ? static_cast<int>(arg) + 1 : (static_cast<int>(arg) + 1) * 32;
    for (int i = 0; i < vueltas && pasadas < kMaxPasadas; ++i) {
      sesion->pasar();
      ++pasadas;
      comprobar(pasadas);
      if (!sesion->bucle.corriendo) {
        resumen(pasadas);
        return 0;  // the program would end here
      }
    }
  }
  resumen(pasadas);
  return 0;
}
