// guion_fuzz - any bytes as a script or a recording, through the reader and the recorder
//
// Each input is read as a script. Refused, it must be refused with one short line of printable
// text. Read, it must give a timeline whose passes never go backwards and every event of which
// some pass takes; written down by the recorder as a session that took those events at those
// passes (after the saved state it goes on from, if any), it must read back as the same
// timeline, and cut at a point the input chooses, it must be refused, naming the line of the
// cut. A broken rule aborts.
// The seeds are scripts and recordings (guion/corpus); the dictionary gives the directives.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"

namespace {

// The recorder writes here, in a folder of the process's own.
std::string ruta_grabacion;

[[noreturn]] void romper(const char* regla, const std::string& detalle) {
  std::fprintf(stderr, "guion_fuzz: %s: %s\n", regla, detalle.c_str());
  std::abort();
}

bool leer_texto(const std::string& texto, Guion& guion, std::string& error) {
  std::istringstream entrada(texto);
  return leer_guion(entrada, guion, error);
}

// One line, short, and nothing a terminal would act on.
void comprobar_error(const std::string& error) {
  if (error.empty() || error.size() > 400) {
    romper("an error line is empty or too long", error.substr(0, 400));
  }
  for (char c : error) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7f) {
      romper("an error line carries a raw byte", error);
    }
  }
}

void comprobar_linea_temporal(const Guion& g) {
  std::int64_t antes = 0;
  for (const EventoGuion& e : g.eventos) {
    if (e.pasada < antes) {
      romper("a pass goes backwards", std::to_string(e.pasada));
    }
    antes = e.pasada;
  }
  std::int64_t toma = 0;
  if (primer_evento_perdido(g, toma) != g.eventos.size()) {
    romper("an event no pass takes was accepted", std::to_string(toma));
  }
}

bool mismo_evento(const SDL_Event& a, const SDL_Event& b) {
  if (a.type != b.type) {
    return false;
  }
  switch (a.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return a.key.keysym.sym == b.key.keysym.sym;
    case SDL_MOUSEMOTION:
      return a.motion.x == b.motion.x && a.motion.y == b.motion.y &&
             a.motion.xrel == b.motion.xrel && a.motion.yrel == b.motion.yrel &&
             a.motion.state == b.motion.state;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return a.button.x == b.button.x && a.button.y == b.button.y;
    default:
      return true;
  }
}

// The timeline as the recorder writes a session that took each event at its pass.
std::string grabar(const Guion& g) {
  Grabacion grabacion;
  std::string error;
  if (!grabacion.abrir(ruta_grabacion, true, error)) {
    romper("the recorder cannot open its file", error);
  }
  // A timeline that goes on from a saved state is recorded with it at its head.
  if (g.inicio != nullptr) {
    std::ostringstream estado;
    escribir_guardado(estado, *g.inicio);
    grabacion.anotar_inicio(estado.str(), error);
  }
  std::int64_t libre = 0;
  for (const EventoGuion& e : g.eventos) {
    const std::int64_t toma = std::max(e.pasada, libre);
    grabacion.anotar(toma, e.evento);
    libre = toma + 1;
  }
  if (!grabacion.terminar(g.pasadas, error)) {
    romper("the recorder cannot finish", error);
  }
  std::ifstream archivo(ruta_grabacion, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(archivo), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char plantilla[] = "/tmp/guion_fuzz-XXXXXX";
  if (mkdtemp(plantilla) == nullptr) {
    romper("no folder for the recorder", plantilla);
  }
  ruta_grabacion = std::string(plantilla) + "/grabacion.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string texto(reinterpret_cast<const char*>(datos), n);
  Guion guion;
  std::string error;
  if (!leer_texto(texto, guion, error)) {
    comprobar_error(error);
    return 0;
  }
  comprobar_linea_temporal(guion);

  // A burst is taken one event a pass, as a recording writes it down: the same events, each at
  // the pass that takes it.
  const std::string grabada = grabar(guion);
  Guion leida;
  if (!leer_texto(grabada, leida, error)) {
    romper("a recording does not read back", error + "\n" + grabada.substr(0, 2000));
  }
  if (leida.pasadas != guion.pasadas || leida.eventos.size() != guion.eventos.size() ||
      (leida.inicio == nullptr) != (guion.inicio == nullptr)) {
    romper("a recording reads back as another timeline", grabada.substr(0, 2000));
  }
  for (std::size_t i = 0; i < guion.eventos.size(); ++i) {
    if (!mismo_evento(leida.eventos[i].evento, guion.eventos[i].evento)) {
      romper("a recorded event reads back as another", std::to_string(i));
    }
  }

  // Cut where the input says: never a shorter session, always the line of the cut.
  const std::size_t corte = 1 + (n > 0 ? datos[n - 1] * 257u + datos[0] : 0) % (grabada.size() - 1);
  const std::string parte = grabada.substr(0, corte);
  Guion cortada;
  if (leer_texto(parte, cortada, error)) {
    romper("a cut recording reads as a session", parte.substr(0, 2000));
  }
  comprobar_error(error);
  const auto saltos = static_cast<std::size_t>(std::count(parte.begin(), parte.end(), '\n'));
  const std::size_t linea = parte.back() == '\n' ? saltos : saltos + 1;
  if (error.rfind("line " + std::to_string(linea) + ": ", 0) != 0) {
    romper("a cut recording's error does not name the line of the cut", error);
  }
  return 0;
}
