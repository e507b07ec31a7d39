// animacion - the composed pictures of a replay written as one animated image
#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>

#include "model/escribir_entero.h"

struct WebPAnimEncoder;

/// The designed pace: a pass every 3 ms and a picture every tenth pass, 30 ms a picture.
inline constexpr int kMsPorCuadro = 30;

/// An animated WebP, lossless, built picture by picture: every frame holds the pixels of the
/// picture given, exactly. The file is created by abrir and written whole by terminar.
class Animacion {
 public:
  Animacion() = default;
  Animacion(const Animacion&) = delete;
  Animacion& operator=(const Animacion&) = delete;
  ~Animacion();

  /// Makes the new file beside ruta (an existing file there is replaced once the animation is
  /// whole) for pictures of ancho x alto, each shown
  /// for ms_por_cuadro. False with the reason when the file cannot be made.
  bool abrir(const std::string& ruta, int ancho, int alto, int ms_por_cuadro, std::string& error);

  /// Adds a picture of the size given to abrir; false with the reason on failure.
  bool agregar(SDL_Surface* cuadro, std::string& error);

  /// Writes the whole animation and closes the file; false with the reason, the file removed,
  /// when there was no picture or the file could not be written.
  bool terminar(std::string& error);

  /// Removes the new file: a replay that failed leaves no half animation, and an older file
  /// of that name as it was.
  void descartar();

  /// Pictures added so far.
  long cuadros() const { return cuadros_; }

 private:
  WebPAnimEncoder* codificador_ = nullptr;
  EscrituraEntera escritura_;
  int ancho_ = 0;
  int alto_ = 0;
  int ms_por_cuadro_ = kMsPorCuadro;
  long cuadros_ = 0;
  SDL_Surface* argb_ = nullptr;  ///< a picture in the encoder's order of channels
};
