// flujo - the fuzzers' input stream: events decoded from bytes, and the rules between passes
#include "flujo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dynamics/movimiento.h"
#include "formatos/eventos_sdl.h"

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

// Any symbol SDL can deliver; values past SDLK_LAST are not SDLKey values at all.
SDLKey simbolo(LectorBytes& lector, unsigned arg) {
  return arg < 31 ? kTeclas[arg] : static_cast<SDLKey>(lector.palabra() % SDLK_LAST);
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

// Bit for bit: a NaN centre is the same circle as itself, and 0 differs from -0.
bool mismo_circulo(const Circulo& a, const Circulo& b) {
  return std::memcmp(&a.centro.x, &b.centro.x, sizeof(float)) == 0 &&
         std::memcmp(&a.centro.y, &b.centro.y, sizeof(float)) == 0 &&
         std::memcmp(&a.radio, &b.radio, sizeof(float)) == 0 && a.solido == b.solido;
}

void comparar_busquedas(Obstaculos& l1, Lista<Cuerpo>& lista, long pasada) {
  for (lista.ir_primero(); !lista.fin(); lista.avanzar()) {
    const Cuerpo& c = *lista.actual();
    const Circulo recorrido = buscar_circulo_lineal(l1.lista(), c);
    // With no hint, and from the one the body carries into its next step.
    std::uint32_t pista = c.pista;
    if (!mismo_circulo(buscar_circulo(l1, c), recorrido) ||
        !mismo_circulo(l1.buscar(c.posicion, pista), recorrido)) {
      std::fprintf(stderr, "body at (%a, %a), hint %u\n", double(c.posicion.x),
                   double(c.posicion.y), unsigned(c.pista));
      romper("the index and the full scan find different circles", pasada);
    }
  }
}

}  // namespace

SDL_Event evento_de(unsigned op, unsigned arg, LectorBytes& lector) {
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

void romper(const char* regla, long pasada) {
  std::fprintf(stderr, "fuzz: after pass %ld: %s\n", pasada, regla);
  std::abort();
}

void comprobar_reglas(const Bucle& bucle, Escena& e, long pasada, bool con_circulos) {
  if (bucle.modo != 0) {
    romper("modo is not 0 between passes", pasada);
  }
  if (bucle.frame < 0 || bucle.frame >= kFrameVuelta) {
    romper("frame outside [0, kFrameVuelta)", pasada);
  }
  // A launch appends to lp where its cursor rests: that must be past the end.
  if (!e.lp.fin()) {
    romper("the cursor of lp is not on its sentinel", pasada);
  }
  if (recorrer(e.lc) != e.lc.cantidad() || recorrer(e.lp) != e.lp.cantidad() ||
      (con_circulos && recorrer(e.l1) != e.l1.cantidad())) {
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

void comprobar_indice(Escena& e, long pasada) {
  comparar_busquedas(e.l1, e.lc, pasada);
  comparar_busquedas(e.l1, e.lp, pasada);
}

void devolver_senales() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

void silenciar_consola() {
  const int nulo = open("/dev/null", O_WRONLY);
  if (nulo >= 0) {
    dup2(nulo, STDOUT_FILENO);
    close(nulo);
  }
}
