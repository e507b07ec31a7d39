// informar_fallo - the one error line of a start-up step that failed
#include "render/informar_fallo.h"

#include <SDL.h>

#include <cstdio>

void informar_fallo(const char* paso) {
  std::fprintf(stderr, "sandbox: %s: %s\n", paso, SDL_GetError());
  std::fflush(stderr);
}
