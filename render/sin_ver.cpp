// sin_ver - pictures nobody sees, composed on a stand-in of one pixel
#include "render/sin_ver.h"

Suplente::~Suplente() {
  soltar();
}

bool Suplente::preparar(const SDL_Surface* pantalla) {
  // A surface already made is kept even if pantalla's format differs now; only soltar makes room
  // for one in the new format.
  if (superficie_ == nullptr) {
    const SDL_PixelFormat* f = pantalla->format;
    superficie_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask,
                                       f->Bmask, f->Amask);
  }
  return superficie_ != nullptr;
}

void Suplente::soltar() {
  SDL_FreeSurface(superficie_);
  // Nulled so that the destructor cannot free it twice.
  superficie_ = nullptr;
}

SinVer::SinVer(Video& video, const Suplente& suplente, bool sin_ver)
    : video_(video), pantalla_(video.pantalla) {
  if (sin_ver) {
    video_.pantalla = suplente.superficie();
  }
}

SinVer::~SinVer() {
  // Whatever was assigned to pantalla meanwhile is overwritten, so nested guards must end in
  // reverse order.
  video_.pantalla = pantalla_;
}
