// cinta - a script's events handed out in order, each once its pass has come
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "formatos/guion.h"

/// Hands out the events of a timeline as the queue of a run would deliver them: in the order
/// given, none before the pass it names. The timeline must outlive it.
class Cinta {
 public:
  explicit Cinta(const Guion& guion) : guion_(guion) {}

  /// The next event not yet handed out, if its pass has come by pass p; null otherwise.
  const SDL_Event* pendiente(std::int64_t p) const;

  /// Hands out the event that pendiente returned.
  void avanzar() { ++siguiente_; }

  /// Where it would stand had passes 0 to p - 1 each taken the event due: the events those
  /// passes took count as handed out, the others not.
  void saltar_a(std::int64_t p);

 private:
  const Guion& guion_;
  std::size_t siguiente_ = 0;
};
