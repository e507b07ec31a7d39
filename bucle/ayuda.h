// ayuda - what the help panel and the notices make of each event the pass takes
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <utility>

#include "model/escena.h"
#include "render/ayuda.h"

/// The help key: no key of the simulation's own.
inline constexpr SDLKey kTeclaAyuda = SDLK_F1;

/// The key that shows or hides the selected ball's marker; the simulation ignores it.
inline constexpr SDLKey kTeclaMarca = SDLK_F2;

/// How long a notice stays: about two seconds at the paced speed of some 3 ms a pass.
inline constexpr std::int32_t kPasadasAviso = 600;

/// What a notice reports on, seen before the pass's event is worked.
struct Vistazo {
  std::int32_t sel = 0;    ///< the selected body
  bool dibujando = false;  ///< a drag was under way: a release places its circle
  bool b_libre = false;    ///< the latches of the keys that act from their second press
  bool c_libre = false;
  bool g_libre = false;
  bool arriba_libre = false;
};

/// The part of the scene a notice compares across the event.
Vistazo mirar(const Escena& escena);

/// After the pass's event has done what it always does (modo is the command it gave): the
/// help key shows or hides the panel, any other key press or mouse button hides it, the
/// marker's key shows or hides the marker, and a new selection, a twin, a placed circle, a
/// wipe, or a first press that does nothing leaves a notice. Reads the scene, never changes it.
void atender_ayuda(const SDL_Event& event, const Vistazo& antes, const Escena& escena,
                   std::int32_t modo, Ayuda& ayuda);

/// The marker's key: the selected ball's marker goes or comes back, and a notice says so.
void cambiar_marca(Ayuda& ayuda);

/// A notice of the given text for the usual while.
void avisar(Ayuda& ayuda, std::string texto);

/// A drop landed at (x, y) and dug a crater of that radius: its ring grows over the next
/// pictures. Only where the help is painted; nothing is kept otherwise.
void anotar_estallido(Ayuda& ayuda, int x, int y, int radio);

/// One pass gone: the notice's time runs down.
void avanzar_ayuda(Ayuda& ayuda);

/// While it lives, what the window tells (panel, notices, rings, the bar) is set aside, and
/// the passes work on a blank one without a font, which paints nothing and keeps nothing:
/// passes played again unseen leave the window's telling as it was, whatever it holds.
class AyudaApartada {
 public:
  explicit AyudaApartada(Ayuda& ayuda) : ayuda_(ayuda), apartada_(std::move(ayuda)) {
    ayuda_ = Ayuda();
  }
  ~AyudaApartada() { ayuda_ = std::move(apartada_); }
  AyudaApartada(const AyudaApartada&) = delete;
  AyudaApartada& operator=(const AyudaApartada&) = delete;

 private:
  Ayuda& ayuda_;
  Ayuda apartada_;
};
