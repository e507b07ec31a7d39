// guion_al_azar - random sessions for the tests of going back and forth
#include "support/guion_al_azar.h"

#include "formatos/eventos_sdl.h"

// Builds a session by walking forward through the passes in random strides and adding one event at
// each stop, its kind picked by a draw out of 100.
Guion guion_al_azar(Azar& azar, std::int64_t desde, std::int64_t pasadas) {
  const SDLKey teclas[] = {SDLK_c,     SDLK_b,  SDLK_p, SDLK_LEFT,
                           SDLK_RIGHT, SDLK_UP, SDLK_g, SDLK_SPACE};
  Guion g;
  // Each stride is at least 1, so no two events share a pass, and the last pass gets none.
  for (std::int64_t p = desde + azar.hasta(8); p < desde + pasadas - 1; p += 1 + azar.hasta(12)) {
    const int que = azar.hasta(100);
    // Bands of 55, 20, 20, 2 and 3.
    if (que < 55) {
      const SDLKey k = teclas[azar.hasta(8)];
      g.en(p, azar.una_de(2) ? pulsar(k) : soltar(k));
    } else if (que < 75) {
      g.en(p, mover(static_cast<Uint16>(azar.hasta(1400)), static_cast<Uint16>(azar.hasta(600))));
    } else if (que < 95) {
      g.en(p, azar.una_de(2) ? apretar_boton() : soltar_boton());
    } else if (que < 97) {
      g.en(p, pulsar(SDLK_l));
    } else {
      g.en(p, soltar(SDLK_l));
    }
  }
  g.pasadas = desde + pasadas;
  return g;
}
