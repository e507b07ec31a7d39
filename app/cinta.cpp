// cinta - a script's events handed out in order, each once its pass has come
#include "app/cinta.h"

const SDL_Event* Cinta::pendiente(std::int64_t p) const {
  if (siguiente_ >= guion_.eventos.size() || guion_.eventos[siguiente_].pasada > p) {
    return nullptr;
  }
  return &guion_.eventos[siguiente_].evento;
}
