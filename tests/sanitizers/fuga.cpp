// fuga - forgets one loaded sprite on purpose, after the window SDL itself leaks: the leak
// checkers, with their suppressions of SDL's own leaks, must still report the sprite.
#include <SDL.h>

#include <cstdlib>

#include "render/cargar_bmp.h"

namespace {

// The one pointer to the sprite, overwritten; out of line, so that no register or stack slot
// of main still holds it at exit.
SDL_Surface* volatile sprite = nullptr;

[[gnu::noinline]] void olvidar() {
  sprite = cargar_bmp("povorbik.bmp", kPixelesPieza);
  sprite = nullptr;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(1400, 600, 32, 0) == nullptr) {
    return 2;
  }
  olvidar();
  SDL_Quit();
  return 0;
}
