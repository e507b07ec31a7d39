// teclas_tiempo - the keys of the time controls, which the simulation never sees
#pragma once

#include <SDL.h>

#include "tiempo/accion_tiempo.h"

/// The keys of the time controls; the simulation ignores them all.
inline constexpr SDLKey kTeclaPausa = SDLK_k;               ///< pause / play (and Pause)
inline constexpr SDLKey kTeclaCuadro = SDLK_n;              ///< paused: on to the next picture
inline constexpr SDLKey kTeclaPasada = SDLK_m;              ///< paused: on by one pass
inline constexpr SDLKey kTeclaAtras = SDLK_j;               ///< held: back through the session
inline constexpr SDLKey kTeclaSaltoAtras = SDLK_BACKSPACE;  ///< back 5 seconds
inline constexpr SDLKey kTeclaInicio = SDLK_HOME;           ///< back to the start-up
inline constexpr SDLKey kTeclaFin = SDLK_END;               ///< the newest pass, or a replay's end

/// True for a key of the time controls.
bool tecla_de_tiempo(SDLKey tecla);
