// pasada - one pass of the main loop, and the start-up, pacing and tear-down around it
#pragma once

#include <SDL.h>

#include <iosfwd>

#include "bucle/bucle.h"
#include "model/escena.h"
#include "render/video.h"

/// Start-up after the video subsystem is up: bodies, window, first circles.
/// False, with everything made released, when a bitmap or the video mode fails.
bool arrancar(Bucle& bucle, Escena& escena, Video& video);

/// The start-up again in the window already open: everything as arrancar leaves it, the
/// window itself kept (SDL keeps a little of every video mode it sets). False as arrancar.
bool rearrancar(Bucle& bucle, Escena& escena, Video& video);

/// The designed pacing after a pass begun at t_inicio (SDL's clock): one that took under
/// 2 ms waits out the rest of 3.
void pausar(Uint32 t_inicio);

/// The wait pausar makes after a pass begun at t_inicio, in ms.
Uint32 espera_tras_pasada(Uint32 t_inicio);

/// One pass without pacing: an event from SDL's queue, control, physics, commands, picture,
/// frame + 1.
void dar_pasada(Bucle& bucle, Escena& escena, Video& video);

/// The same pass with its event already taken (null when there was none).
void dar_pasada(Bucle& bucle, Escena& escena, Video& video, const SDL_Event* evento);

/// The same, the pass's console lines to `consola`, or nowhere when it is null (a pass
/// played again prints nothing: its lines were printed when it first ran).
void dar_pasada(Bucle& bucle, Escena& escena, Video& video, const SDL_Event* evento,
                std::ostream* consola);

/// Releases the surfaces and the sprites; the lists go with the scene.
void desmontar(Escena& escena, Video& video);
