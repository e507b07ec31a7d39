// animacion - the composed pictures of a replay written as one animated image
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/escribir_entero.h"

struct WebPAnimEncoder;

/// The designed pace: a pass every 3 ms and a picture every tenth pass, 30 ms a picture.
inline constexpr int kMsPorCuadro = 30;

/// The pictures libwebp's encoder holds at a time: every so many its frames go to the file,
/// so that a long replay's animation never waits whole in memory.
inline constexpr int kCuadrosPorTramo = 25;

/// An animated WebP, lossless, built picture by picture: every frame holds the pixels of the
/// picture given, exactly. The frames are encoded by libwebp's animation encoder a stretch at
/// a time and written to the new file as they come; terminar puts the file in place.
class Animacion {
 public:
  Animacion() = default;
  Animacion(const Animacion&) = delete;
  Animacion& operator=(const Animacion&) = delete;
  ~Animacion();

  /// Makes the new file beside ruta (an existing file there is replaced once the animation is
  /// whole) for pictures of ancho x alto, each shown for ms_por_cuadro. False with the reason
  /// when the file cannot be made.
  bool abrir(const std::string& ruta, int ancho, int alto, int ms_por_cuadro, std::string& error);

  /// Adds a picture of the size given to abrir; false with the reason on failure.
  bool agregar(SDL_Surface* cuadro, std::string& error);

  /// Writes the rest of the animation and puts the file in place; false with the reason, the
  /// new file removed, when there was no picture or the file could not be written.
  bool terminar(std::string& error);

  /// Removes the new file: a replay that failed leaves no half animation, and an older file
  /// of that name as it was.
  void descartar();

  /// Pictures added so far.
  long cuadros() const { return cuadros_; }

 private:
  bool empezar_tramo(std::string& error);
  bool cerrar_tramo(std::string& error);
  bool escribir(const void* datos, std::size_t n, std::string& error);
  bool escribir_pendiente(std::string& error);
  bool escribir_cabecera(std::string& error);

  EscrituraEntera escritura_;
  WebPAnimEncoder* codificador_ = nullptr;  ///< the stretch under way, null between two
  int ancho_ = 0;
  int alto_ = 0;
  int ms_por_cuadro_ = kMsPorCuadro;
  long cuadros_ = 0;
  int en_tramo_ = 0;         ///< frames given to the stretch's encoder, the lead-in included
  bool con_previo_ = false;  ///< the stretch began with the picture before it, as its lead-in
  std::vector<std::uint32_t> previo_;    ///< the last picture added, the next stretch's lead-in
  std::vector<std::uint8_t> pendiente_;  ///< the last frame written out, whose time may grow
  std::uint64_t bytes_ = 0;              ///< written after the file's header
  bool alfa_ = false;                    ///< some frame has transparent pixels
  SDL_Surface* argb_ = nullptr;          ///< a picture in the encoder's order of channels
};
