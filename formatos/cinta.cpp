// cinta - a script's events handed out in order, each once its pass has come
#include "formatos/cinta.h"

#include <algorithm>

const SDL_Event* Cinta::pendiente(std::int64_t p) const {
  if (siguiente_ >= guion_.eventos.size() || guion_.eventos[siguiente_].pasada > p) {
    return nullptr;
  }
  return &guion_.eventos[siguiente_].evento;
}

void Cinta::saltar_a(std::int64_t p) {
  // Event i is taken at the later of its own pass and the pass after event i - 1's.
  siguiente_ = 0;
  std::int64_t libre = 0;
  while (siguiente_ < guion_.eventos.size()) {
    const std::int64_t toma = std::max(guion_.eventos[siguiente_].pasada, libre);
    if (toma >= p) {
      break;
    }
    libre = toma + 1;
    ++siguiente_;
  }
}
