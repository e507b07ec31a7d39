// eventos - keyboard and mouse: key flags, latches, commands and the obstacle editor
#pragma once

#include <SDL.h>

#include <iosfwd>

#include "bucle/bucle.h"
#include "model/escena.h"
#include "render/video.h"

/// Works one event from SDL's queue into the scene and the loop state; the lines it prints
/// (a ball selected, a circle placed) go to standard output.
void procesar_evento(const SDL_Event& event, Bucle& bucle, Escena& escena, Video& video);

/// The same, its lines to `consola`, or nowhere when it is null.
void procesar_evento(const SDL_Event& event, Bucle& bucle, Escena& escena, Video& video,
                     std::ostream* consola);
