// presentacion - how SDL shows the window's pictures
#include "render/presentacion.h"

#include <cstdlib>

void preferir_presentacion_directa() {
  // Without overwriting: a user who sets either variable gets the path asked for.
  // The compatibility layer otherwise presents through SDL2's OpenGL renderer, which a
  // machine without a GPU runs in software at ten times the cost of a plain copy.
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
}
