// eventos - keyboard and mouse: key flags, latches, commands and the obstacle editor
#pragma once

#include <SDL.h>

#include "bucle/bucle.h"
#include "model/escena.h"
#include "render/video.h"

/// Works one event from SDL's queue into the scene and the loop state.
void procesar_evento(const SDL_Event& event, Bucle& bucle, Escena& escena, Video& video);
