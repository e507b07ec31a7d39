// ayuda - what the help panel and the notices make of each event the pass takes
#pragma once

#include <SDL.h>

#include <cstdint>

#include "model/escena.h"
#include "render/ayuda.h"

/// The help key: no key of the simulation's own.
inline constexpr SDLKey kTeclaAyuda = SDLK_F1;

/// How long a notice stays: about two seconds at the paced speed of some 3 ms a pass.
inline constexpr std::int32_t kPasadasAviso = 600;

/// What a notice reports on, seen before the pass's event is worked.
struct Vistazo {
  std::int32_t sel = 0;    ///< the selected body
  bool dibujando = false;  ///< a drag was under way: a release places its circle
};

/// The part of the scene a notice compares across the event.
Vistazo mirar(const Escena& escena);

/// After the pass's event has done what it always does: the help key shows or hides the
/// panel, any other key press or mouse button hides it, and a new selection, a placed
/// circle or a wipe leaves a notice. Reads the scene, never changes it.
void atender_ayuda(const SDL_Event& event, const Vistazo& antes, const Escena& escena,
                   Ayuda& ayuda);

/// One pass gone: the notice's time runs down.
void avanzar_ayuda(Ayuda& ayuda);
