// adelantar - a replay's scene run ahead of the one shown, in the time each turn leaves spare
#include "tiempo/adelantar.h"

#include "base/circulo.h"

namespace {

// What a turn keeps of its wait for itself: SDL's ticks count whole ms.
constexpr Uint32 kMsReserva = 1;

}  // namespace

Adelanto::~Adelanto() {
  if (montada_) {
    SDL_FreeSurface(video_.lienzo);
  }
}

bool Adelanto::montar(const Escena& mostrada, const Video& video) {
  // The pieces and the help's letters are read only: shared. The layer and the screen are
  // the copy's own; its passes compose their pictures into a pixel nobody sees.
  video_ = video;
  video_.pantalla = suplente_.preparar(video.pantalla) ? suplente_.superficie() : nullptr;
  video_.lienzo = SDL_ConvertSurface(video.lienzo, video.lienzo->format, SDL_SWSURFACE);
  if (video_.pantalla == nullptr || video_.lienzo == nullptr) {
    SDL_FreeSurface(video_.lienzo);
    suplente_.soltar();
    return false;
  }
  // The bodies the snapshots put back point into the shown scene's sprites, which outlive
  // the copy and are never released by it.
  for (int i = 0; i < kNumSprites; ++i) {
    escena_.sprites[i] = mostrada.sprites[i];
  }
  montada_ = true;
  return true;
}

bool Adelanto::correr(Historia& historia, const Escena& mostrada, const Video& video,
                      std::int64_t fin, Uint32 plazo) {
  if (!montada_ && !montar(mostrada, video)) {
    return false;
  }
  if (hecho(historia, fin)) {
    return true;
  }
  return historia.adelantar(fin, plazo, bucle_, pasada_, escena_, video_, cursor_);
}

Uint32 Adelanto::usar_espera(Uint32 espera, Historia& historia, const Escena& mostrada,
                             const Video& video, std::int64_t fin, bool& ok) {
  if (espera <= kMsReserva || hecho(historia, fin)) {
    return espera;
  }
  const Uint32 t = SDL_GetTicks();
  const Uint32 plazo = t + espera - kMsReserva;
  if (!correr(historia, mostrada, video, fin, plazo)) {
    ok = false;
    return espera;
  }
  const Uint32 gastado = SDL_GetTicks() - t;
  return gastado < espera ? espera - gastado : 0;
}

bool Adelanto::hecho(const Historia& historia, std::int64_t fin) const {
  // Behind the newest snapshot (the shown scene went past it) it starts again from there;
  // otherwise it is done at the end, or once its loop stopped (a quit in the timeline).
  return pasada_ >= 0 && pasada_ >= historia.ultima_guardada() &&
         (pasada_ >= fin || !bucle_.corriendo);
}

std::size_t Adelanto::bytes() const {
  if (!montada_) {
    return 0;
  }
  const SDL_Surface* l = video_.lienzo;
  std::size_t total = static_cast<std::size_t>(l->h) * l->pitch;
  total += static_cast<std::size_t>(escena_.lc.cantidad() + escena_.lp.cantidad()) * sizeof(Cuerpo);
  total += static_cast<std::size_t>(escena_.l1.cantidad()) * sizeof(Circulo);
  return total + escena_.l1.bytes_indice();
}
