// mando - what the simulation has been told of the keyboard and the mouse, and what the user
// holds while no pass takes input
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "formatos/guion.h"

/// While paused no pass takes input. On play or a step the difference is told first, one
/// event a pass, so that a key let go while paused is let go, a key held is held, and the
/// pointer is where it is, but nothing pressed and let go while paused arrives late.
class Mando {
 public:
  /// An event a pass took.
  void entregado(const SDL_Event& e);
  /// An event that came while paused; true for a press the user may expect to act.
  bool visto(const SDL_Event& e);
  /// Play or a step: queues the events that bring the simulation up to what the user holds.
  void soltar_pausa();
  /// The next of those events, to be taken before anything in SDL's queue; false when none.
  bool siguiente(SDL_Event& e);
  /// The session was taken to pass `pasada`: the simulation now holds what the events before
  /// it told it, and its pointer is at (x, y). What the user holds stays as seen.
  void volver(const std::vector<EventoGuion>& eventos, std::int64_t pasada, std::int32_t x,
              std::int32_t y);

 private:
  static void anotar(const SDL_Event& e, std::map<SDLKey, bool>& teclas, bool& boton);

  std::map<SDLKey, bool> entregado_, real_;
  bool boton_entregado_ = false, boton_real_ = false;
  Uint16 x_ = 0, y_ = 0;
  SDL_Event movido_{};
  bool en_pausa_ = false;
  std::deque<SDL_Event> pendientes_;
};
