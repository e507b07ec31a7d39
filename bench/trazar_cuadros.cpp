// trazar_cuadros - loaded before SDL into the real program, notes when each picture reaches
// the window and when each key or button press is taken from the queue, for the window's
// time benchmarks
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The file named by TRAZA_CUADROS, opened on first use; -1 when none is named.
int salida() {
  static int fd = -2;
  if (fd == -2) {
    const char* ruta = std::getenv("TRAZA_CUADROS");
    fd = ruta != nullptr ? open(ruta, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
  }
  return fd;
}

// One line: the wall clock in milliseconds (the script that drives the window reads the same
// clock), what happened, and a number.
void anotar(char que, long numero) {
  const int fd = salida();
  if (fd < 0) {
    return;
  }
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  char linea[64];
  const int n = std::snprintf(linea, sizeof linea, "%.3f %c %ld\n",
                              static_cast<double>(t.tv_sec) * 1e3 + t.tv_nsec / 1e6, que, numero);
  if (n > 0 && write(fd, linea, static_cast<size_t>(n)) < 0) {
    return;
  }
}

template <typename F>
F siguiente(const char* nombre) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nombre));
}

struct AlSalir {
  ~AlSalir() { anotar('X', 0); }
} al_salir;

}  // namespace

extern "C" int SDL_Flip(SDL_Surface* pantalla) {
  static auto real = siguiente<int (*)(SDL_Surface*)>("SDL_Flip");
  const int r = real(pantalla);
  // Only the window's pictures: the one-pixel stand-in is never flipped, but be sure.
  if (pantalla != nullptr && pantalla->w > 1) {
    anotar('F', 0);
  }
  return r;
}

// A picture of which only the changed tiles go to the window is shown here instead.
extern "C" void SDL_UpdateRects(SDL_Surface* pantalla, int n, SDL_Rect* rects) {
  static auto real = siguiente<void (*)(SDL_Surface*, int, SDL_Rect*)>("SDL_UpdateRects");
  real(pantalla, n, rects);
  if (pantalla != nullptr && pantalla->w > 1 && n > 0) {
    anotar('F', 0);
  }
}

extern "C" int SDL_PollEvent(SDL_Event* evento) {
  static auto real = siguiente<int (*)(SDL_Event*)>("SDL_PollEvent");
  const int r = real(evento);
  if (r == 1 && evento != nullptr && (evento->type == SDL_KEYDOWN || evento->type == SDL_KEYUP)) {
    anotar(evento->type == SDL_KEYDOWN ? 'D' : 'U', static_cast<long>(evento->key.keysym.sym));
  } else if (r == 1 && evento != nullptr && evento->type == SDL_MOUSEBUTTONDOWN) {
    anotar('B', static_cast<long>(evento->button.button));
  }
  return r;
}
