// main - the start-up glue that SDL 1.2 provides on other platforms
#include <SDL.h>

#include <cstdlib>

#include "app/bucle.h"

int main(int argc, char* argv[]) {
  // SDL starts with no subsystem; the program brings up video itself.
  if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0) {
    return EXIT_FAILURE;
  }
  std::atexit(SDL_Quit);
  return SDL_main(argc, argv);
}
