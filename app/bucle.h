// bucle - the loop state, one pass of the main loop, and the entry point
#pragma once

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "app/opciones.h"
#include "model/escena.h"
#include "render/video.h"

struct Bucle {
  bool corriendo = true;   ///< the loop runs while it is true
  std::int32_t modo = 0;   ///< command of the pass: 0 none, 1 launch, 2 duplicate
  std::int32_t frame = 0;  ///< pass counter; only the gates read it
};

/// The window, in pixels.
inline constexpr int kAnchoVentana = 1400;
inline constexpr int kAltoVentana = 600;

/// The key that saves the scene to a new file; the simulation ignores it.
inline constexpr SDLKey kTeclaGuardar = SDLK_s;

/// The counter wraps here, a multiple of 10, so every gate keeps its pattern forever.
inline constexpr std::int32_t kFrameVuelta = 2'000'000'000;

/// True for the passes that compose a picture; the pass and everything that watches it ask here.
inline bool compone(const Bucle& bucle) {
  return bucle.frame % 10 == 2;
}

/// Start-up after the video subsystem is up: bodies, window, first circles.
/// False, with everything made released, when a bitmap or the video mode fails.
bool arrancar(Bucle& bucle, Escena& escena, Video& video);

/// The start-up again in the window already open: everything as arrancar leaves it, the
/// window itself kept (SDL keeps a little of every video mode it sets). False as arrancar.
bool rearrancar(Bucle& bucle, Escena& escena, Video& video);

/// The designed pacing after a pass begun at t_inicio (SDL's clock): one that took under
/// 2 ms waits out the rest of 3.
void pausar(Uint32 t_inicio);

/// One pass without pacing: an event from SDL's queue, control, physics, commands, picture,
/// frame + 1.
void pasada(Bucle& bucle, Escena& escena, Video& video);

/// The same pass with its event already taken (null when there was none).
void pasada(Bucle& bucle, Escena& escena, Video& video, const SDL_Event* evento);

/// Releases the surfaces and the sprites; the lists go with the scene.
void desmontar(Escena& escena, Video& video);

/// The program: its files, start-up with the bitmaps of the data folder (empty: the working
/// folder), the paced loop of passes, tear-down. With a count of passes above 0 it ends after
/// that many, as Escape would, and prints how long they took. A nonzero *parar (a signal
/// handler's flag) ends the session where it stands, the recording whole, with status 128
/// plus the signal's number.
int ejecutar(const Opciones& opciones, const std::string& datos = {},
             const volatile std::sig_atomic_t* parar = nullptr);

/// The program as SDL 1.2's start-up glue calls it: its command line, then ejecutar.
int SDL_main(int argc, char* argv[]);
