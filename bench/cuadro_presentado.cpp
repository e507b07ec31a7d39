// cuadro_presentado - the cost of one picture composed and shown on the video driver the
// environment names, with the program's own presentation path
#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "harness/sesion.h"
#include "model/escena.h"
#include "render/cuadro.h"
#include "render/escalar.h"
#include "render/presentacion.h"
#include "render/video.h"

namespace {

constexpr int kCalentamiento = 20;
constexpr int kCuadros = 300;

using Reloj = std::chrono::steady_clock;

// Milliseconds per call of kComponer over kCuadros pictures of the start-up scene.
template <void (*kComponer)(Video&, Escena&)>
double ms_por_cuadro(Video& video, Escena& escena) {
  for (int i = 0; i < kCalentamiento; ++i) {
    kComponer(video, escena);
  }
  const Reloj::time_point t0 = Reloj::now();
  for (int i = 0; i < kCuadros; ++i) {
    kComponer(video, escena);
  }
  const std::chrono::duration<double, std::milli> t = Reloj::now() - t0;
  return t.count() / kCuadros;
}

// Milliseconds to scale the composed picture into w x h, as a scaled window shows it.
double ms_por_escalado(SDL_Surface* cuadro, int w, int h) {
  const SDL_PixelFormat* f = cuadro->format;
  SDL_Surface* ventana =
      SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (ventana == nullptr) {
    return -1;
  }
  const Escala e = preparar_escala(cuadro->w, cuadro->h,
                                   SDL_Rect{0, 0, static_cast<Uint16>(w), static_cast<Uint16>(h)});
  bool ok = true;
  const Reloj::time_point t0 = Reloj::now();
  for (int i = 0; i < kCuadros; ++i) {
    ok = escalar(cuadro, ventana, e) && ok;
  }
  const std::chrono::duration<double, std::milli> t = Reloj::now() - t0;
  SDL_FreeSurface(ventana);
  return ok ? t.count() / kCuadros : -1;
}

}  // namespace

int main() {
  // The same path the program takes, so the figure is the program's.
  preferir_presentacion_directa();
  SesionHeadless sesion;
  if (!sesion.iniciar()) {
    return 1;
  }
  const double completo = ms_por_cuadro<componer_cuadro>(sesion.video, sesion.escena);
  const double sin_flip = ms_por_cuadro<pintar_cuadro>(sesion.video, sesion.escena);
  char driver[32] = "?";
  SDL_VideoDriverName(driver, sizeof driver);
  std::printf("%s: one picture %.2f ms, of which showing it %.2f ms\n", driver, completo,
              completo - sin_flip);
  std::printf("%s: scaling it to 1050x450 %.2f ms, to 1366x585 %.2f ms\n", driver,
              ms_por_escalado(sesion.video.pantalla, 1050, 450),
              ms_por_escalado(sesion.video.pantalla, 1366, 585));
  return 0;
}
