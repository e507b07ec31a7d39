// sesion - the program headless: SDL's video, the start-up scene and its passes
#pragma once

#include <SDL.h>

#include <cstdint>

#include "bucle/pasada.h"
#include "model/escena.h"
#include "render/sin_ver.h"
#include "render/video.h"

/// The program without a window: SDL's dummy driver unless SDL_VIDEODRIVER is already set,
/// the program's own start-up from the bitmaps in the working directory, no pacing.
class SesionHeadless {
 public:
  SesionHeadless() = default;
  SesionHeadless(const SesionHeadless&) = delete;
  SesionHeadless& operator=(const SesionHeadless&) = delete;
  ~SesionHeadless();

  /// Brings up SDL's video and the start-up scene; false (after the error line) on failure.
  bool iniciar();

  /// Back to the start-up as a fresh run finds it: the queue emptied, everything torn down and
  /// started up again in the window already open. False (after the error line) on failure.
  bool reiniciar();

  /// Back to the start-up scene without reading a file, for a fuzzer's next input: the queue
  /// emptied, the loop state fresh, the bodies built again over the sprites already loaded,
  /// the layer given back the picture it had after start-up, the first circles placed.
  /// With `tocada` the caller vouches that nothing was painted into the layer outside it
  /// since start-up or the last reponer: the layer, a picture of the window's size, gets its
  /// picture back there only, and not at all when tocada is empty. False (after the error
  /// line) on failure.
  bool reponer(const SDL_Rect* tocada = nullptr);

  /// The part of the layer that the circles of l1 after its first `primeros` may have
  /// painted, clipped to the layer: what reponer must give back after a run that wiped
  /// nothing. Walks l1 with its cursor, which it leaves past the end.
  SDL_Rect pintado_desde(std::int32_t primeros);

  /// From now on every picture is composed as the program composes it, into a surface of
  /// the window's size and format that is never presented: SDL shows only the window's own
  /// surface, and a flip of any other costs nothing. False when no surface can be made.
  /// For sessions that go back with reponer, not with reiniciar.
  bool sin_presentar();

  /// After sin_presentar: the pictures from now on go into a stand-in of one pixel (true),
  /// where every paste and every primitive is clipped to next to nothing, or back into the one
  /// of the window's size (false). The pass does all it does for a picture either way.
  void en_miniatura(bool si);

  /// Puts an event on SDL's queue; false when the queue is full.
  bool encolar(SDL_Event evento);

  /// One pass of the program.
  void pasar();

  /// One pass that takes the event given, or none when null, in place of polling SDL's
  /// queue: the same pass a replay runs with the events of its tape.
  void pasar(const SDL_Event* evento);

  Bucle bucle;
  Escena escena;
  Video video;

 private:
  bool sdl_ = false;
  bool escena_ = false;
  SDL_Surface* lienzo_inicial_ = nullptr;  ///< the layer after start-up, for reponer
  SDL_Surface* un_pixel_ = nullptr;        ///< where reponer paints the circles the layer shows
  SDL_Surface* ventana_ = nullptr;         ///< the window's surface while a stand-in is drawn on
  SDL_Surface* sustituta_ = nullptr;       ///< the stand-in of the window's size
  Suplente miniatura_;                     ///< the stand-in of one pixel
};
