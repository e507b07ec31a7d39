// lista_archivos - the list of files to open, painted over the picture: a heading, the rows
// that fit with the chosen one marked, and a line of what the keys do
#include "render/lista_archivos.h"

#include <algorithm>

#include "render/ayuda.h"
#include "render/rejilla_letras.h"

namespace {

constexpr Uint32 kColorTexto = 0xF4F4F4;
constexpr Uint32 kColorTitulo = 0x9CC8FF;
constexpr int kMargen = 10;
// Inside the playfield's border, as the panel is.
constexpr int kX = 30;
constexpr int kY = 30;
constexpr int kAncho = 1340;
constexpr int kAlto = 540;
// The heading and the line under the rows take one row each, with a row's gap after the first.
constexpr int kFilasFijas = 3;

constexpr const char* kCabeza = "OPEN A FILE   Up Down choose   Enter opens   Esc or O closes";

}  // namespace

int filas_a_la_vista() {
  return (kAlto - 2 * kMargen) / kLetraAlto - kFilasFijas;
}

SDL_Rect rectangulo_lista() {
  return SDL_Rect{kX, kY, kAncho, kAlto};
}

void pintar_lista(SDL_Surface* pantalla, const Letras& letras, const VistaLista& vista) {
  if (pantalla->format->BytesPerPixel != 4 || SDL_LockSurface(pantalla) != 0) {
    return;
  }
  pintar_caja(pantalla, rectangulo_lista());
  const int x = kX + kMargen;
  int y = kY + kMargen;
  escribir(pantalla, letras, x, y, kCabeza, kColorAyuda);
  y += 2 * kLetraAlto;
  const int total = static_cast<int>(vista.filas.size());
  const int hasta = std::min(total, vista.primera + filas_a_la_vista());
  for (int i = vista.primera; i < hasta; ++i, y += kLetraAlto) {
    const FilaLista& f = vista.filas[static_cast<std::size_t>(i)];
    if (f.titulo) {
      escribir(pantalla, letras, x, y, f.texto, kColorTitulo);
    } else {
      const bool elegida = i == vista.elegida;
      escribir(pantalla, letras, x, y, (elegida ? "> " : "  ") + f.texto,
               elegida ? kColorAyuda : kColorTexto);
    }
  }
  // Where the rows in sight are in a list that scrolls; what an empty one means.
  std::string pie;
  if (total == 0) {
    pie = "No saved sandbox, recording or script here.";
  } else if (total > filas_a_la_vista()) {
    pie = "rows " + std::to_string(vista.primera + 1) + "-" + std::to_string(hasta) + " of " +
          std::to_string(total);
  }
  escribir(pantalla, letras, x, kY + kAlto - kMargen - kLetraAlto, pie, kColorAyuda);
  SDL_UnlockSurface(pantalla);
}
