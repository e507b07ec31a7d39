// guion - the timeline: input events at pass numbers and the passes to run, and its text form
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

struct Instantanea;

/// One input event, put on the queue just before the pass it names.
struct EventoGuion {
  std::int64_t pasada = 0;  ///< the value of frame when that pass starts
  SDL_Event evento{};       ///< the event as SDL would deliver it
  std::int64_t linea = 0;   ///< the script's line that gave it; 0 for a timeline built in code
};

struct Guion {
  std::vector<EventoGuion> eventos;  ///< in the order they were given, passes never decreasing
  std::int64_t pasadas = 0;          ///< passes to run in all, counted from the start
  /// The saved state the script goes on from, at the pass it holds; null for the start-up.
  /// A recording made after opening a saved sandbox carries it at its head.
  std::shared_ptr<const Instantanea> inicio;

  /// Appends an event for the given pass; passes must not go backwards.
  Guion& en(std::int64_t pasada, const SDL_Event& evento) {
    eventos.push_back({pasada, evento});
    return *this;
  }
};

/// Parses a script; false with error = "line N: what is wrong" on the first bad line, or on
/// the first event that no pass takes (see primer_evento_perdido). A script may begin with a
/// saved sandbox (its first line kFormatoGuardado's), which goes into inicio; its events and
/// its run then count on from the saved pass, and none may come before it.
bool leer_guion(std::istream& entrada, Guion& guion, std::string& error);

/// The index of the first event that no pass takes, or eventos.size() when every one is
/// taken. Each pass takes at most one event, in order, so event i is taken at pass
/// max(its pass, the pass after event i - 1's): whatever SDL's queue holds, what does not
/// fit waits its turn. An event is lost when that pass is not below pasadas; pasada_toma
/// is left at that pass.
std::size_t primer_evento_perdido(const Guion& guion, std::int64_t& pasada_toma);

/// Parses the script in the file at ruta, or standard input for "-"; false with error as above,
/// or naming why the file cannot be read.
bool leer_guion(const std::string& ruta, Guion& guion, std::string& error);

/// The key symbol for a script key name (escape space b c g l p up left right
/// f1), or SDLK_UNKNOWN.
SDLKey tecla_por_nombre(const std::string& nombre);

/// The script name of a key the program acts on, or null for any other key.
const char* nombre_de_tecla(SDLKey tecla);
