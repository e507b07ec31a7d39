// captura - the window's picture saved as a PNG file when the player asks
#pragma once

#include <SDL.h>

#include <ctime>
#include <string>

#include "render/video.h"

/// The screenshot keys; the simulation ignores both.
inline constexpr SDLKey kTeclaCaptura = SDLK_F12;
inline constexpr SDLKey kTeclaCapturaImprimir = SDLK_PRINT;

/// The name of the n-th screenshot taken within the second of that moment, local time:
/// sandbox-YYYYMMDD-HHMMSS-NN.png (nombre_sellado), -01 for the first.
std::string nombre_captura(std::time_t momento, int n = 1);

/// For a press of a screenshot key: the picture on the screen goes to a new file of the
/// timestamped name in the working folder, and a notice names it (or says why it failed,
/// as one line on standard error also does, naming the folder; fallida is then set). True
/// when the event was such a press.
bool atender_captura(const SDL_Event& evento, Video& video, bool& fallida);

/// The working folder, where screenshots and saved sandboxes go, as a message names it.
std::string carpeta_de_trabajo();
