// guion - the timeline: input events at pass numbers and the passes to run, and its text form
#pragma once

#include <SDL.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bucle/bucle.h"
#include "formatos/vocabulario.h"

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

/// The first line of a recording, naming its format. A script that starts with it is a
/// recording, whose last line must be its end line, kFinGrabacion and the count of the lines
/// before it, followed by a line end: a recording cut anywhere lacks it, and is refused. A
/// script without it is written by hand, and read as one. The whole format is described in
/// one place: docs/replay.md, "Recordings".
inline constexpr const char* kCabeceraGrabacion = "recording 1";
inline constexpr const char* kFinGrabacion = "end";

/// The most a script may hold. The program takes at most one event in a pass and paces its
/// passes at 3 ms or more, so a session grows by one line of 33 bytes or less every 3 ms at
/// most (pass numbers of ten digits, as seven hours have): 256 MiB hold 8 million lines, seven
/// hours with an event in every single pass, where a hand on the mouse gives one in a few
/// passes. Beyond it the file is no session.
inline constexpr std::int64_t kBytesMaximosGuion = std::int64_t{256} << 20;

/// The longest line of a script: the longest directive takes 41 bytes (a motion at pass
/// kMaxPasada), and the rest leaves room for a comment.
inline constexpr std::size_t kLineaMaxima = 1024;

/// Parses a script; false with error = "line N: what is wrong" on the first bad line, on
/// a recording cut short, or on the first event that no pass takes (see primer_evento_perdido);
/// or, not naming a line, on more than kBytesMaximosGuion bytes. A UTF-8 byte-order mark at
/// its head and a carriage return at the end of a line are no part of the script.
/// A script may go on from a saved sandbox, written whole at its head (its first line, or a
/// recording's second); the state goes into inicio, and the script's passes count on from
/// the saved one: none may come before it.
bool leer_guion(std::istream& entrada, Guion& guion, std::string& error);

/// The index of the first event that no pass takes, or eventos.size() when every one is
/// taken. Each pass takes at most one event, in order, so event i is taken at pass
/// max(its pass, the pass after event i - 1's): whatever SDL's queue holds, what does not
/// fit waits its turn. An event is lost when that pass is not below pasadas; pasada_toma
/// is left at that pass.
std::size_t primer_evento_perdido(const Guion& guion, std::int64_t& pasada_toma);

/// Parses the script in the file at ruta, or standard input for "-"; false with error as above,
/// or naming why the file cannot be read or is no script (a folder, a device). A FIFO, a pipe
/// or a terminal is waited on until its writer is done, or until *parar (a signal handler's
/// flag, may be null) is nonzero: false then, with error "interrupted".
bool leer_guion(const std::string& ruta, Guion& guion, std::string& error,
                const volatile std::sig_atomic_t* parar = nullptr);
