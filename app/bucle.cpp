#include "app/bucle.h"
// Not written yet.
int SDL_main(int, char*[]) {
  return 0;
}
