// ayuda - what the help panel and the notices make of each event the pass takes
#include "bucle/ayuda.h"

#include <sstream>
#include <string>
#include <utility>

namespace {

// Rings kept at once: more blasts than this within a few pictures only repaint one place.
constexpr std::size_t kMaxEstallidos = 8;
// A ring grows to this many times its crater's radius: the push itself reaches the window.
constexpr int kAlcanceEstallido = 2;

// The name of a key that acts from its second press, when this press was its first.
const char* primera_pulsacion(SDLKey tecla, const Vistazo& antes) {
  switch (tecla) {
    case SDLK_b:
      return antes.b_libre ? nullptr : "B";
    case SDLK_c:
      return antes.c_libre ? nullptr : "C";
    case SDLK_g:
      return antes.g_libre ? nullptr : "G";
    case SDLK_UP:
      return antes.arriba_libre ? nullptr : "Up";
    default:
      return nullptr;
  }
}

// The numbers as the console line prints them, so the two read the same.
std::string aviso_circulo(const Escena& escena) {
  std::ostringstream texto;
  texto << (escena.tecla_espacio ? "Solid disc at " : "Open region at ") << escena.v_aux_EDITOR.x
        << ' ' << escena.v_aux_EDITOR.y << ", radius " << escena.f_aux;
  return texto.str();
}

}  // namespace

void avisar(Ayuda& ayuda, std::string texto) {
  ayuda.aviso = std::move(texto);
  ayuda.aviso_pasadas = kPasadasAviso;
}

void cambiar_marca(Ayuda& ayuda) {
  ayuda.marca = !ayuda.marca;
  avisar(ayuda,
         ayuda.marca ? "Selection marker on (F2 hides it)" : "Selection marker off (F2 shows it)");
}

void anotar_estallido(Ayuda& ayuda, int x, int y, int radio) {
  // Without the font nothing is painted, so nothing would ever take the ring away.
  if (ayuda.letras.tinta.empty()) {
    return;
  }
  if (ayuda.estallidos.size() >= kMaxEstallidos) {
    ayuda.estallidos.erase(ayuda.estallidos.begin());
  }
  ayuda.estallidos.push_back({x, y, kAlcanceEstallido * radio, 0});
}

Vistazo mirar(const Escena& escena) {
  return {escena.sel,     escena.dibujando, escena.b_libre,
          escena.c_libre, escena.g_libre,   escena.arriba_libre};
}

void atender_ayuda(const SDL_Event& event, const Vistazo& antes, const Escena& escena,
                   std::int32_t modo, Ayuda& ayuda) {
  const bool pulsada = event.type == SDL_KEYDOWN;
  if (pulsada && event.key.keysym.sym == kTeclaAyuda) {
    ayuda.panel = !ayuda.panel;
    return;
  }
  if (pulsada || event.type == SDL_MOUSEBUTTONDOWN) {
    ayuda.panel = false;
  }
  if (pulsada && event.key.keysym.sym == kTeclaMarca) {
    cambiar_marca(ayuda);
    return;
  }
  const char* primera = pulsada ? primera_pulsacion(event.key.keysym.sym, antes) : nullptr;
  if (modo == 2) {
    // The twin goes right after the selected ball, where P reaches it next.
    avisar(ayuda, "Ball " + std::to_string(escena.sel + 1) + " added: twin of ball " +
                      std::to_string(escena.sel) + ", in its place");
  } else if (primera != nullptr) {
    avisar(ayuda, std::string("Press ") + primera + " again: it acts from its second press");
  } else if (escena.sel != antes.sel) {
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
