// cuadro - composing and showing one picture
#include "render/cuadro.h"

#include <cstdint>

#include "model/entero.h"
#include "render/ayuda.h"
#include "render/raster.h"

namespace {

// Preview ring: green announces a solid disc, red an open region.
constexpr Uint32 kAnilloSolido = 0x00FF00;
constexpr Uint32 kAnilloAbierto = 0xFF0000;

// The 16-bit fields widened: x and y signed, w and h unsigned, compared as signed 32-bit.
bool sobre_logo(const SDL_Rect& r, std::int32_t mx, std::int32_t my) {
  const std::int32_t x = r.x;
  const std::int32_t y = r.y;
  const std::int32_t w = r.w;
  const std::int32_t h = r.h;
  return x <= mx && mx < x + w && y <= my && my < y + h;
}

// The distance from the drag's start to the pointer; with integer inputs the sum is exact.
float radio_arrastre(const Vector& centro, std::int32_t mx, std::int32_t my) {
  const double dx = double(centro.x) - mx;
  const double dy = double(centro.y) - my;
  return raiz(static_cast<float>(dx * dx + dy * dy));
}

// actualizar_rect before each blit: the previous blit may have clipped r_imagen.
void pegar_cuerpos(Lista<Cuerpo>& lista, SDL_Surface* pantalla) {
  lista.ir_primero();
  while (!lista.fin()) {
    Cuerpo* c = lista.actual();
    if (c->actualizar_rect()) {
      SDL_UpperBlit(c->imagen, nullptr, pantalla, &c->r_imagen);
    }
    lista.avanzar();
  }
}

}  // namespace

void componer_cuadro(Video& video, Escena& escena) {
  pintar_cuadro(video, escena);
  pintar_ayuda(video.pantalla, video.ayuda, escena);
  SDL_Flip(video.pantalla);
}

void pintar_cuadro(Video& video, Escena& escena) {
  SDL_Surface* pantalla = video.pantalla;

  // The layer covers the whole window and so wipes the previous picture.
  pegar(video.lienzo, pantalla, video.r_fondo);
  pegar(video.sur, pantalla, video.r_sur);
  pegar(video.norte, pantalla, video.r_norte);
  pegar(video.este, pantalla, video.r_este);
  pegar(video.oeste, pantalla, video.r_oeste);
  pegar(video.noroeste, pantalla, video.r_noroeste);
  pegar(video.noreste, pantalla, video.r_noreste);
  pegar(video.suroeste, pantalla, video.r_suroeste);
  pegar(video.sureste, pantalla, video.r_sureste);
  pegar(video.logo, pantalla, video.r_logo);
  if (sobre_logo(video.r_logo, escena.mx, escena.my)) {
    pegar(video.logo2, pantalla, video.r_logo);
  }

  // The radius is kept up to date even if the screen cannot be locked: the release
  // places the circle the last preview measured.
  const bool bloqueada = SDL_LockSurface(pantalla) == 0;
  if (escena.dibujando) {
    escena.f_aux = radio_arrastre(escena.v_aux_EDITOR, escena.mx, escena.my);
    if (bloqueada) {
      const Uint32 color = escena.tecla_espacio ? kAnilloSolido : kAnilloAbierto;
      dibujar_circunferencia(entero_truncado(escena.v_aux_EDITOR.x),
                             entero_truncado(escena.v_aux_EDITOR.y), entero_truncado(escena.f_aux),
                             pantalla, color);
    }
  }
  if (bloqueada) {
    SDL_UnlockSurface(pantalla);
  }

  // Drops first, then the bodies over them.
  pegar_cuerpos(escena.lp, pantalla);
  pegar_cuerpos(escena.lc, pantalla);
}
