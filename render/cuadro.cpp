// cuadro - composing and showing one picture
#include "render/cuadro.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/entero.h"
#include "render/ayuda.h"
#include "render/mostrar.h"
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

// actualizar_rect before each blit: the previous blit may have clipped r_imagen. The body
// keeps its rectangle clipped to the window, whatever surface the picture is composed on.
void pegar_cuerpos(Lista<Cuerpo>& lista, SDL_Surface* pantalla, const SDL_Rect& ventana) {
  lista.ir_primero();
  while (!lista.fin()) {
    Cuerpo* c = lista.actual();
    if (c->actualizar_rect()) {
      SDL_Rect r = c->r_imagen;
      SDL_UpperBlit(c->imagen, nullptr, pantalla, &r);
      c->r_imagen = recortar_como_blit(c->r_imagen, c->imagen->w, c->imagen->h, ventana);
    }
    lista.avanzar();
  }
}

// What composing records in a body, to be given back after a picture only shown.
struct Huella {
  SDL_Rect rect;
  Circulo circulo;
};

void tomar_huellas(Lista<Cuerpo>& lista, std::vector<Huella>& huellas) {
  for (lista.ir_primero(); !lista.fin(); lista.avanzar()) {
    const Cuerpo* c = lista.actual();
    huellas.push_back({c->r_imagen, *c});
  }
}

void devolver_huellas(Lista<Cuerpo>& lista, const std::vector<Huella>& huellas, std::size_t& i) {
  for (lista.ir_primero(); !lista.fin(); lista.avanzar(), ++i) {
    Cuerpo* c = lista.actual();
    c->r_imagen = huellas[i].rect;
    static_cast<Circulo&>(*c) = huellas[i].circulo;
  }
}

}  // namespace

void componer_cuadro(Video& video, Escena& escena) {
  pintar_cuadro(video, escena);
  pintar_ayuda(video.pantalla, video.ayuda, escena);
  presentar(video.muestra, video.pantalla);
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
  pegar_cuerpos(escena.lp, pantalla, video.ventana);
  pegar_cuerpos(escena.lc, pantalla, video.ventana);
}

void pintar_vista(Video& video, Escena& escena) {
  std::vector<Huella> huellas;
  tomar_huellas(escena.lp, huellas);
  tomar_huellas(escena.lc, huellas);
  const float f_aux = escena.f_aux;
  pintar_cuadro(video, escena);
  std::size_t i = 0;
  devolver_huellas(escena.lp, huellas, i);
  devolver_huellas(escena.lc, huellas, i);
  escena.f_aux = f_aux;
}

SDL_Rect recortar_como_blit(SDL_Rect r, int w, int h, const SDL_Rect& recorte) {
  // SDL's own steps, in ints: the left and top edges move the corner in, the right and
  // bottom ones only shorten.
  int x = r.x;
  int y = r.y;
  int dx = recorte.x - x;
  if (dx > 0) {
    w -= dx;
    x += dx;
  }
  dx = x + w - recorte.x - recorte.w;
  if (dx > 0) {
    w -= dx;
  }
  int dy = recorte.y - y;
  if (dy > 0) {
    h -= dy;
    y += dy;
  }
  dy = y + h - recorte.y - recorte.h;
  if (dy > 0) {
    h -= dy;
  }
  const bool visible = w > 0 && h > 0;
  return SDL_Rect{static_cast<Sint16>(x), static_cast<Sint16>(y),
                  static_cast<Uint16>(visible ? w : 0), static_cast<Uint16>(visible ? h : 0)};
}
