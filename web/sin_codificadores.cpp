// sin_codificadores - the web build has neither libpng nor libwebp: the page hands PNG
// pictures to the browser's own encoder, and animations are the desktop tool's.
#include <emscripten.h>

#include "harness/animacion.h"
#include "render/guardar_png.h"

// The body is JavaScript.
// clang-format off
EM_JS(int, png_a_la_pagina, (const void* pixeles, int w, int h, int pitch, const char* ruta), {
  if (typeof Module.guardar_png !== 'function') {
    return 0;
  }
  Module.guardar_png(pixeles, w, h, pitch, UTF8ToString(ruta));
  return 1;
});
// clang-format on

bool guardar_png(SDL_Surface* s, const std::string& ruta, bool, std::string& error) {
  if (png_a_la_pagina(s->pixels, s->w, s->h, s->pitch, ruta.c_str()) == 0) {
    error = "no PNG encoder in this build";
    return false;
  }
  return true;
}

Animacion::~Animacion() = default;

bool Animacion::abrir(const std::string&, int, int, int, std::string& error) {
  error = "no animations in this build";
  return false;
}

bool Animacion::agregar(SDL_Surface*, std::string& error) {
  error = "no animations in this build";
  return false;
}

bool Animacion::terminar(std::string& error) {
  error = "no animations in this build";
  return false;
}

// Nothing was opened; nothing is held.
void Animacion::descartar() {
  codificador_ = nullptr;
  argb_ = nullptr;
  pendiente_.clear();
  previo_.clear();
  escritura_.descartar();
}
