// fundir_movimientos - the pointer's motions waiting in SDL's queue, merged to their newest
#include "tiempo/fundir_movimientos.h"

#include <SDL.h>

namespace {

// The whole queue, looked at, taken or given back: SDL 1.2 names the kinds by a mask, the
// 1.3 interface (the web build's headers) by a range.
int cola_entera(SDL_Event* eventos, int n, SDL_eventaction accion) {
#if SDL_VERSION_ATLEAST(1, 3, 0)
  return SDL_PeepEvents(eventos, n, accion, SDL_FIRSTEVENT, SDL_LASTEVENT);
#else
  return SDL_PeepEvents(eventos, n, accion, accion == SDL_ADDEVENT ? 0 : SDL_ALLEVENTS);
#endif
}

bool es_movimiento(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION;
}

// A motion followed at once by another tells the scene nothing the later one does not.
bool sobra(const SDL_Event* cola, int n, int i) {
  return i + 1 < n && es_movimiento(cola[i]) && es_movimiento(cola[i + 1]);
}

}  // namespace

int fundir_movimientos() {
  // The pass takes one event while a mouse may report a thousand a second: without this the
  // motions fill SDL's queue and the keys that follow them are dropped.
  SDL_PumpEvents();
  SDL_Event cola[kCapacidadCola];
  const int vistos = cola_entera(cola, kCapacidadCola, SDL_PEEKEVENT);
  bool alguno = false;
  for (int i = 0; i < vistos && !alguno; ++i) {
    alguno = sobra(cola, vistos, i);
  }
  // A queue without two motions in a row is left alone: no event is taken out and put back.
  if (!alguno) {
    return 0;
  }
  const int tomados = cola_entera(cola, vistos, SDL_GETEVENT);
  int quedan = 0;
  for (int i = 0; i < tomados; ++i) {
    if (!sobra(cola, tomados, i)) {
      cola[quedan++] = cola[i];
    }
  }
  // Fewer than were taken out, so they fit; nothing can arrive in between on this thread.
  cola_entera(cola, quedan, SDL_ADDEVENT);
  return tomados - quedan;
}
