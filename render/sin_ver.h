// sin_ver - pictures nobody sees: a stand-in of one pixel takes the screen's place, where
// every paste and every primitive is clipped to next to nothing, while the pass does all it
// does for a picture
#pragma once

#include <SDL.h>

#include "render/video.h"

/// The stand-in: one pixel in the screen's format, made once.
class Suplente {
 public:
  Suplente() = default;
  ~Suplente();
  Suplente(const Suplente&) = delete;
  Suplente& operator=(const Suplente&) = delete;

  /// Makes it in the format of pantalla, once; false when SDL cannot.
  bool preparar(const SDL_Surface* pantalla);
  /// Lets it go; preparar makes it again.
  void soltar();
  /// Null until preparar made it.
  SDL_Surface* superficie() const { return superficie_; }

 private:
  SDL_Surface* superficie_ = nullptr;
};

/// While it lives, when `sin_ver` holds, what is composed on video goes to the stand-in;
/// the screen is put back when it ends. The stand-in must have been made.
class SinVer {
 public:
  SinVer(Video& video, const Suplente& suplente, bool sin_ver = true);
  ~SinVer();
  SinVer(const SinVer&) = delete;
  SinVer& operator=(const SinVer&) = delete;

 private:
  Video& video_;
  SDL_Surface* pantalla_;
};
