// mando - what the simulation has been told of the keyboard and the mouse, and what the user
// holds while no pass takes input
#include "tiempo/mando.h"

#include "tiempo/teclas_tiempo.h"

// Only motion moves the stored pointer. soltar_pausa compares the last motion seen while paused
// with this position to decide whether the simulation needs telling.
void Mando::entregado(const SDL_Event& e) {
  anotar(e, entregado_, boton_entregado_);
  if (e.type == SDL_MOUSEMOTION) {
    x_ = e.motion.x;
    y_ = e.motion.y;
  }
}

bool Mando::visto(const SDL_Event& e) {
  // The first event of a pause starts the user's state from what the simulation was told, and
  // later ones change only that copy. With no event during the pause, en_pausa_ stays false and
  // soltar_pausa has nothing to queue.
  if (!en_pausa_) {
    real_ = entregado_;
    boton_real_ = boton_entregado_;
    en_pausa_ = true;
  }
  anotar(e, real_, boton_real_);
  if (e.type == SDL_MOUSEMOTION) {
    movido_ = e;
  }
  return e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN;
}

void Mando::soltar_pausa() {
  if (!en_pausa_) {
    return;
  }
  en_pausa_ = false;
  if (movido_.type == SDL_MOUSEMOTION && (movido_.motion.x != x_ || movido_.motion.y != y_)) {
    pendientes_.push_back(movido_);
  }
  movido_ = SDL_Event{};
  // Only differences are queued, and a key never told counts as up. A key pressed and let go while
  // paused ends as false against absent, so nothing is sent; one still down ends as true against
  // absent and gets a key down.
  for (const auto& [tecla, abajo] : real_) {
    const auto e = entregado_.find(tecla);
    if (abajo != (e != entregado_.end() && e->second)) {
      SDL_Event k{};
      k.type = abajo ? SDL_KEYDOWN : SDL_KEYUP;
      k.key.state = abajo ? SDL_PRESSED : SDL_RELEASED;
      k.key.keysym.sym = tecla;
      pendientes_.push_back(k);
    }
  }
  if (boton_real_ != boton_entregado_) {
    SDL_Event b{};
    b.type = boton_real_ ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = boton_real_ ? SDL_PRESSED : SDL_RELEASED;
    b.button.x = x_;
    b.button.y = y_;
    pendientes_.push_back(b);
  }
}

bool Mando::siguiente(SDL_Event& e) {
  if (pendientes_.empty()) {
    return false;
  }
  e = pendientes_.front();
  pendientes_.pop_front();
  return true;
}

void Mando::anotar(const SDL_Event& e, std::map<SDLKey, bool>& teclas, bool& boton) {
  if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && !tecla_de_tiempo(e.key.keysym.sym)) {
    teclas[e.key.keysym.sym] = e.type == SDL_KEYDOWN;
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    boton = e.type == SDL_MOUSEBUTTONDOWN;
  }
}

void Mando::volver(const std::vector<EventoGuion>& eventos, std::int64_t pasada, std::int32_t x,
                   std::int32_t y) {
  entregado_.clear();
  boton_entregado_ = false;
  // The state is rebuilt from nothing by replaying the session's events. The early stop relies on
  // them being in pass order, and events of `pasada` itself are left out because that pass has yet
  // to run.
  for (const EventoGuion& e : eventos) {
    if (e.pasada >= pasada) {
      break;
    }
    anotar(e.evento, entregado_, boton_entregado_);
  }
  x_ = static_cast<Uint16>(x);
  y_ = static_cast<Uint16>(y);
}
