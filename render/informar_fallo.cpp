// informar_fallo - the one error line of a start-up step that failed
#include "render/informar_fallo.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>

void informar_fallo(const char* paso) {
  // The program's own name: the window program and the replay tool share these steps.
  std::fprintf(stderr, "%s: %s: %s\n", program_invocation_short_name, paso, SDL_GetError());
  std::fflush(stderr);
}
