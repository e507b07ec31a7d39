// sesion - the program's start-up scene and pass loop, run headless
#include "tools/replay/sesion.h"

#include <cstdio>
#include <cstdlib>

#include "render/cargar_bmp.h"

// Undoes iniciar() in reverse: the scene is dismantled while SDL is still up, and each flag guards
// its own half, so a session that never started skips both.
SesionHeadless::~SesionHeadless() {
  if (escena_) {
    desmontar(escena, video);
  }
  if (sdl_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
  }
}

bool SesionHeadless::iniciar() {
  // Without a display SDL 1.2 would fall back to terminal art.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_NOPARACHUTE) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    informar_fallo("cannot start the video subsystem");
    return false;
  }
  // Set before arrancar(), so the destructor still shuts SDL down when the scene fails to build.
  sdl_ = true;
  escena_ = arrancar(bucle, escena, video);
  return escena_;
}

namespace {

bool guardar(SDL_Surface* s, const std::string& ruta) {
  if (SDL_SaveBMP(s, ruta.c_str()) != 0) {
    informar_fallo(("cannot save " + ruta).c_str());
    return false;
  }
  return true;
}

std::string nombre_cuadro(const std::string& carpeta, long n) {
  char nombre[32];
  // Zero padding keeps names in numeric order when sorted as text: 42 gives /000042.bmp.
  std::snprintf(nombre, sizeof nombre, "/%06ld.bmp", n);
  return carpeta + nombre;
}

}  // namespace

bool reproducir(SesionHeadless& sesion, const Guion& guion, const SalidasReplay& salidas,
                std::int64_t& pasadas_hechas) {
  std::size_t siguiente = 0;
  long cuadros = 0;
  pasadas_hechas = 0;
  for (std::int64_t p = 0; p < guion.pasadas && sesion.bucle.corriendo; ++p) {
    // SDL's queue holds a limited number of events; what does not fit waits, in order.
    while (siguiente < guion.eventos.size() && guion.eventos[siguiente].pasada <= p) {
      SDL_Event e = guion.eventos[siguiente].evento;
      if (SDL_PushEvent(&e) != 0) {
        // siguiente stays put, so the same event is retried before the next pass; the <= p test
        // still accepts it then.
        break;
      }
      ++siguiente;
    }
    // Read before pasada() runs, from the frame the pass starts with: 2, 12, 22 and so on.
    const bool compone = sesion.bucle.frame % 10 == 2;
    pasada(sesion.bucle, sesion.escena, sesion.video);
    ++pasadas_hechas;
    // cuadros advances only when a picture is written, so file numbers have no gaps.
    if (compone && !salidas.frames.empty() &&
        !guardar(sesion.video.pantalla, nombre_cuadro(salidas.frames, cuadros++))) {
      return false;
    }
  }
  // Also reached when the program quits early; with no path asked for, the result is true.
  return salidas.bmp.empty() || guardar(sesion.video.pantalla, salidas.bmp);
}
