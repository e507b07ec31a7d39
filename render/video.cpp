// video - the window, the playfield pieces and the obstacle layer
#include "render/video.h"

#include <cstdint>

#include "base/entero.h"
#include "render/cargar_bmp.h"
#include "render/informar_fallo.h"
#include "render/marcadores.h"
#include "render/mostrar.h"

namespace {

// Windowed, 32 bits per pixel: SDL_HWSURFACE | SDL_ASYNCBLIT | SDL_DOUBLEBUF.
constexpr Uint32 kModoVideo = 0x40000005;
constexpr int kBitsPorPixel = 32;

SDL_Rect rectangulo(int x, int y, int w, int h) {
  return SDL_Rect{bajo_16(x), bajo_16(y), bajo_16u(w), bajo_16u(h)};
}

// The eleven pieces, in the order in which they are loaded. The background alone may be
// larger than the window: a picture made for a larger screen shows its top-left corner.
bool cargar_piezas(Video& v) {
  struct Pieza {
    SDL_Surface* Video::*destino;
    const char* ruta;
    std::int64_t pixeles_maximos;
  };
  static constexpr Pieza kPiezas[] = {
      {&Video::logo, "Fondo/logo.bmp", kPixelesPieza},
      {&Video::logo2, "Fondo/logo2.bmp", kPixelesPieza},
      {&Video::fondo, "Fondo/fondo.bmp", kPixelesFondo},
      {&Video::norte, "Fondo/norte.bmp", kPixelesPieza},
      {&Video::sur, "Fondo/sur.bmp", kPixelesPieza},
      {&Video::este, "Fondo/este.bmp", kPixelesPieza},
      {&Video::oeste, "Fondo/oeste.bmp", kPixelesPieza},
      {&Video::noroeste, "Fondo/no.bmp", kPixelesPieza},
      {&Video::noreste, "Fondo/ne.bmp", kPixelesPieza},
      {&Video::suroeste, "Fondo/so.bmp", kPixelesPieza},
      {&Video::sureste, "Fondo/se.bmp", kPixelesPieza},
  };
  for (const Pieza& p : kPiezas) {
    v.*p.destino = cargar_bmp(en_datos(v.datos, p.ruta).c_str(), p.pixeles_maximos);
    if (v.*p.destino == nullptr) {
      return false;
    }
  }
  return true;
}

// Every difference in 32 bits, then stored into the 16-bit fields.
void colocar_piezas(Video& v) {
  const int W = v.pantalla->w;
  const int H = v.pantalla->h;
  v.r_fondo = rectangulo(0, 0, W, H);
  v.r_norte = rectangulo(0, 0, W, v.norte->h);
  v.r_sur = rectangulo(0, H - v.sur->h, W, v.sur->h);
  v.r_este = rectangulo(W - v.este->w, 0, v.este->w, H);
  v.r_oeste = rectangulo(0, 0, v.oeste->w, H);
  v.r_noroeste = rectangulo(0, 0, v.noroeste->w, v.noroeste->h);
  v.r_noreste = rectangulo(W - v.noreste->w, 0, v.noreste->w, v.noreste->h);
  v.r_suroeste = rectangulo(0, H - v.suroeste->h, v.suroeste->w, v.suroeste->h);
  v.r_sureste = rectangulo(W - v.sureste->w, H - v.sureste->h, v.sureste->w, v.sureste->h);
  v.r_logo = rectangulo(W - v.este->w - v.logo->w, H - v.sur->h - v.logo->h, v.logo->w, v.logo->h);
  v.ayuda.campo = campo_visible(W, H, v.oeste->w, v.norte->h, v.este->w, v.sur->h);
}

SDL_Surface* convertir_fondo(const Video& v) {
  return SDL_ConvertSurface(v.fondo, v.pantalla->format, SDL_HWSURFACE);
}

bool mismo_formato(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.palette == nullptr && b.palette == nullptr && a.BitsPerPixel == b.BitsPerPixel &&
         a.Rmask == b.Rmask && a.Gmask == b.Gmask && a.Bmask == b.Bmask && a.Amask == b.Amask;
}

// A conversion clears a new surface and blits the background over it, colour key and
// alpha set aside. Where the background has neither and the layer is its size, clearing the
// layer and blitting into it gives the same pixels without taking a new picture's memory:
// wipes come as fast as keys repeat.
bool repintar_lienzo(Video& video) {
  SDL_Surface* lienzo = video.lienzo;
  SDL_Surface* fondo = video.fondo;
  constexpr Uint32 kMezcla = SDL_SRCCOLORKEY | SDL_SRCALPHA;
  if (lienzo == nullptr || lienzo->w != fondo->w || lienzo->h != fondo->h ||
      (fondo->flags & kMezcla) != 0 || (lienzo->flags & kMezcla) != 0 ||
      !mismo_formato(*lienzo->format, *video.pantalla->format)) {
    return false;
  }
  SDL_Rect todo = rectangulo(0, 0, fondo->w, fondo->h);
  SDL_Rect destino = todo;
  return SDL_FillRect(lienzo, nullptr, 0) == 0 &&
         SDL_LowerBlit(fondo, &todo, lienzo, &destino) == 0;
}

// A start-up step failed: nothing made so far survives, and pantalla is not ours to free.
bool abandonar(Video& v) {
  liberar_video(v);
  v.pantalla = nullptr;
  return false;
}

}  // namespace

void pegar(SDL_Surface* pieza, SDL_Surface* destino, const SDL_Rect& donde) {
  // SDL clips the rectangle it is given in place: it gets a copy, so the placements,
  // worked out once, stay as they were computed.
  SDL_Rect r = donde;
  SDL_UpperBlit(pieza, nullptr, destino, &r);
}

bool iniciar_video(Video& video, int width, int height) {
  // Named before the mode is set, so that the window is shown with its title: the classic
  // library maps it first and would name it a moment later.
  SDL_WM_SetCaption("sandbox", "sandbox");
  video.pantalla = abrir_muestra(video.muestra, width, height, kBitsPorPixel, kModoVideo);
  if (video.pantalla == nullptr) {
    informar_fallo("cannot set the video mode");
    return abandonar(video);
  }
  return montar_video(video);
}

bool montar_video(Video& video) {
  // The compatibility layer hands the screen out uncleared, and a background smaller than
  // the window never covers the rest: black there, as SDL 1.2 itself gave it.
  SDL_FillRect(video.pantalla, nullptr, 0);
  video.ventana = SDL_Rect{0, 0, static_cast<Uint16>(video.pantalla->w),
                           static_cast<Uint16>(video.pantalla->h)};
  if (!cargar_piezas(video)) {
    return abandonar(video);
  }
  video.lienzo = convertir_fondo(video);
  if (video.lienzo == nullptr) {
    // The background's own file is the one to mend: name it.
    informar_fallo("cannot convert Fondo/fondo.bmp to the screen's format");
    return abandonar(video);
  }
  colocar_piezas(video);

  // The screen gets the bare background; the border goes into the layer, where every
  // composed picture finds it.
  pegar(video.lienzo, video.pantalla, video.r_fondo);
  pegar_marco(video);
  pegar(video.logo, video.pantalla, video.r_logo);
  presentar(video.muestra, video.pantalla);
  return true;
}

void pegar_marco(Video& video) {
  pegar(video.sur, video.lienzo, video.r_sur);
  pegar(video.norte, video.lienzo, video.r_norte);
  pegar(video.este, video.lienzo, video.r_este);
  pegar(video.oeste, video.lienzo, video.r_oeste);
  pegar(video.noroeste, video.lienzo, video.r_noroeste);
  pegar(video.noreste, video.lienzo, video.r_noreste);
  pegar(video.suroeste, video.lienzo, video.r_suroeste);
  pegar(video.sureste, video.lienzo, video.r_sureste);
  video.lienzo_con_marco = true;
}

void reiniciar_lienzo(Video& video) {
  if (video.pantalla == nullptr || video.fondo == nullptr) {
    return;
  }
  if (repintar_lienzo(video)) {
    video.lienzo_con_marco = false;
    return;
  }
  SDL_Surface* nuevo = convertir_fondo(video);
  // Without a new layer the old one stays: a stale picture beats drawing into nothing.
  if (nuevo == nullptr) {
    return;
  }
  SDL_FreeSurface(video.lienzo);
  video.lienzo = nuevo;
  video.lienzo_con_marco = false;
}

void liberar_video(Video& video) {
  SDL_Surface** orden[] = {
      &video.lienzo,   &video.fondo,   &video.norte,    &video.sur,     &video.este, &video.oeste,
      &video.noroeste, &video.noreste, &video.suroeste, &video.sureste, &video.logo, &video.logo2,
  };
  for (SDL_Surface** s : orden) {
    SDL_FreeSurface(*s);
    *s = nullptr;
  }
}
