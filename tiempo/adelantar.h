// adelantar - a replay's scene run ahead of the one shown, in the time each turn leaves spare
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "bucle/bucle.h"
#include "model/escena.h"
#include "render/sin_ver.h"
#include "render/video.h"
#include "tiempo/historia.h"

/// A copy of the scene that runs a replay's passes ahead of the shown one, silently, while
/// the window has nothing to do (at 1x a pass takes a fraction of its 3 ms), and leaves in
/// the history the snapshots that playing those passes would leave: End, a far press on the
/// time bar or playing on then land on a snapshot near their pass instead of running every
/// pass from the last one played. The copy shares the shown scene's sprites and pieces and
/// owns its layer and a one-pixel screen; nothing it does reaches the shown scene.
class Adelanto {
 public:
  Adelanto() = default;
  ~Adelanto();
  Adelanto(const Adelanto&) = delete;
  Adelanto& operator=(const Adelanto&) = delete;

  /// Runs the copy towards pass `fin` until the ticks reach plazo (made from the shown
  /// scene on first use). False when memory runs out.
  bool correr(Historia& historia, const Escena& mostrada, const Video& video, std::int64_t fin,
              Uint32 plazo);

  /// A turn's wait of `espera` ms, less what the copy used of it: it runs until a ms before
  /// the wait ends, and not at all when less is left. False in ok when memory runs out.
  Uint32 usar_espera(Uint32 espera, Historia& historia, const Escena& mostrada, const Video& video,
                     std::int64_t fin, bool& ok);

  /// The pass the copy stands at; -1 before its first run.
  std::int64_t pasada() const { return pasada_; }
  /// What the copy itself takes: its layer, its bodies and its circles with their index.
  std::size_t bytes() const;

 private:
  bool montar(const Escena& mostrada, const Video& video);
  bool hecho(const Historia& historia, std::int64_t fin) const;

  Bucle bucle_;
  Escena escena_;
  Suplente suplente_;  // the copy's screen: its pictures are composed where nobody sees them
  Video video_;
  Historia::Cursor cursor_;
  std::int64_t pasada_ = -1;
  bool montada_ = false;
};
