// cargar_bmp - loading a bitmap file, with the one start-up error line
#include "render/cargar_bmp.h"

#include <cstdio>
#include <string>

SDL_Surface* cargar_bmp(const char* ruta) {
  // The loader closes the stream itself (second argument 1), also when it fails.
  SDL_RWops* flujo = SDL_RWFromFile(ruta, "rb");
  SDL_Surface* s = flujo != nullptr ? SDL_LoadBMP_RW(flujo, 1) : nullptr;
  if (s == nullptr) {
    informar_fallo((std::string("cannot load ") + ruta).c_str());
  }
  return s;
}

void informar_fallo(const char* paso) {
  std::fprintf(stderr, "sandbox: %s: %s\n", paso, SDL_GetError());
  std::fflush(stderr);
}
