// reproducir - a timeline fed to the program's passes
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

#include "formatos/guion.h"
#include "harness/sesion.h"

/// Where a replay writes its pictures; empty strings for none.
struct SalidasReplay {
  std::string bmp;        ///< the screen after the last pass
  std::string png;        ///< the same picture as a PNG file
  std::string frames;     ///< a folder for every composed picture, 000000.bmp on
  std::string animacion;  ///< an animated WebP of the composed pictures
  /// The pictures of --frames and --animation are those composed from this pass on.
  std::int64_t desde = 0;
  /// The animation keeps one picture in this many, each shown as long as they all were.
  int cada = 1;
  /// A line on standard error, rewritten as the run goes, says how far it is (for a terminal).
  bool progreso = false;
  /// The pictures are composed where nobody sees them, for a run that keeps none of them: the
  /// state, the console and the dump are the same, the screen keeps what it showed before.
  bool sin_ver = false;
};

/// Plays the timeline through the session's passes and returns the passes run. A timeline
/// with a saved state at its head starts from it, at its pass, the events due before that
/// pass taken already. Events go on the queue just before the pass they name; the run stops
/// early once the program quits. A picture that cannot be saved ends the run with false, and so
/// does a nonzero *parar (a signal handler's flag, read before every pass), without the last
/// picture.
bool reproducir(SesionHeadless& sesion, const Guion& guion, const SalidasReplay& salidas,
                std::int64_t& pasadas_hechas, const volatile std::sig_atomic_t* parar = nullptr);
