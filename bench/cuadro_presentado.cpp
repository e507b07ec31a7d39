// cuadro_presentado - the cost of one picture composed and shown on the video driver the
// environment names, with the program's own presentation path, against a memcpy of the
// picture measured in the same run
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "harness/sesion.h"
#include "model/escena.h"
#include "render/cuadro.h"
#include "render/escalar.h"
#include "render/presentacion.h"
#include "render/video.h"

namespace {

constexpr int kCalentamiento = 20;
constexpr int kCuadros = 300;
// The rounds alternate the picture and its baseline, so that a busy spell weighs on both.
constexpr int kRondas = 5;

using Reloj = std::chrono::steady_clock;

template <typename F>
double ms_por_vez(F&& f) {
  const Reloj::time_point t0 = Reloj::now();
  for (int i = 0; i < kCuadros; ++i) {
    f();
  }
  const std::chrono::duration<double, std::milli> t = Reloj::now() - t0;
  return t.count() / kCuadros;
}

// Milliseconds per call of kComponer over kCuadros pictures of the start-up scene.
template <void (*kComponer)(Video&, Escena&)>
double ms_por_cuadro(Video& video, Escena& escena) {
  return ms_por_vez([&] { kComponer(video, escena); });
}

struct Copia {
  std::vector<unsigned char> origen, destino;

  explicit Copia(std::size_t bytes) : origen(bytes, 0x5A), destino(bytes) {}

  // One picture of the window's size copied once.
  void operator()() {
    std::memcpy(destino.data(), origen.data(), origen.size());
    asm volatile("" : : "r"(destino.data()) : "memory");
  }
};

double menor(const std::vector<double>& v) {
  double m = v.front();
  for (double x : v) {
    m = x < m ? x : m;
  }
  return m;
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
  Video& video = sesion.video;
  Copia copia(std::size_t(video.pantalla->h) * video.pantalla->pitch);
  for (int i = 0; i < kCalentamiento; ++i) {
    componer_cuadro(video, sesion.escena);
    copia();
  }
  std::vector<double> completo, sin_flip, base;
  for (int r = 0; r < kRondas; ++r) {
    completo.push_back(ms_por_cuadro<componer_cuadro>(video, sesion.escena));
    sin_flip.push_back(ms_por_cuadro<pintar_cuadro>(video, sesion.escena));
    base.push_back(ms_por_vez(copia));
  }
  // The quickest round of each: the one least disturbed by the rest of the machine.
  const double c = menor(completo);
  const double s = menor(sin_flip);
  const double b = menor(base);
  char driver[32] = "?";
  SDL_VideoDriverName(driver, sizeof driver);
  std::printf(
      "%s: one picture %.3f ms, of which showing it %.3f ms; a memcpy of it %.3f ms: "
      "%.2fx, composing alone %.2fx\n",
      driver, c, c - s, b, c / b, s / b);
  std::printf("%s: scaling it to 1050x450 %.2f ms, to 1366x585 %.2f ms\n", driver,
              ms_por_escalado(video.pantalla, 1050, 450),
              ms_por_escalado(video.pantalla, 1366, 585));
  return 0;
}
