// ayuda - what the help panel and the notices make of each event the pass takes
#include "app/ayuda.h"

#include <sstream>
#include <string>
#include <utility>

namespace {

void avisar(Ayuda& ayuda, std::string texto) {
  ayuda.aviso = std::move(texto);
  ayuda.aviso_pasadas = kPasadasAviso;
}

// The numbers as the console line prints them, so the two read the same.
std::string aviso_circulo(const Escena& escena) {
  std::ostringstream texto;
  texto << (escena.tecla_espacio ? "Solid disc at " : "Open region at ") << escena.v_aux_EDITOR.x
        << ' ' << escena.v_aux_EDITOR.y << ", radius " << escena.f_aux;
  return texto.str();
}

}  // namespace

Vistazo mirar(const Escena& escena) {
  return {escena.sel, escena.dibujando};
}

void atender_ayuda(const SDL_Event& event, const Vistazo& antes, const Escena& escena,
                   Ayuda& ayuda) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == kTeclaAyuda) {
    ayuda.panel = !ayuda.panel;
    return;
  }
  if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN) {
    ayuda.panel = false;
  }
  if (escena.sel != antes.sel) {
    avisar(ayuda, "Selected ball: " + std::to_string(escena.sel));
  } else if (event.type == SDL_MOUSEBUTTONUP && antes.dibujando && escena.f_aux != 0) {
    // The release placed a circle and printed it: the same condition as the console line's.
    avisar(ayuda, aviso_circulo(escena));
  } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_l) {
    avisar(ayuda, "Circles wiped: the balls gather top-left");
  }
}

void avanzar_ayuda(Ayuda& ayuda) {
  if (ayuda.aviso_pasadas > 0) {
    --ayuda.aviso_pasadas;
  }
}
