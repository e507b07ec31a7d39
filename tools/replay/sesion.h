// sesion - the program's start-up scene and pass loop, run headless
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/bucle.h"
#include "model/escena.h"
#include "render/video.h"
#include "tools/replay/guion.h"

/// The program without a window: SDL's dummy driver unless SDL_VIDEODRIVER is already set,
/// the start-up scene built from the bitmaps in the working directory, no pacing.
class SesionHeadless {
 public:
  SesionHeadless() = default;
  SesionHeadless(const SesionHeadless&) = delete;
  SesionHeadless& operator=(const SesionHeadless&) = delete;
  ~SesionHeadless();

  /// Brings up SDL's video and the start-up scene; false (after the error line) on failure.
  bool iniciar();

  Bucle bucle;
  Escena escena;
  Video video;

 private:
  bool sdl_ = false;
  bool escena_ = false;
};

/// Where the replay writes its pictures; empty strings for none.
struct SalidasReplay {
  std::string bmp;     ///< the screen after the last pass
  std::string frames;  ///< a folder for every composed picture, 000000.bmp on
};

/// Plays the script through the session's passes and returns the passes run.
/// Events go on the queue just before the pass they name; the run stops early once the
/// program quits. A picture that cannot be saved ends the run with false.
bool reproducir(SesionHeadless& sesion, const Guion& guion, const SalidasReplay& salidas,
                std::int64_t& pasadas_hechas);
