// reproducir - a timeline fed to the program's passes
#include "harness/reproducir.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/citar.h"
#include "base/escribir_entero.h"
#include "bucle/pasada.h"
#include "formatos/cinta.h"
#include "formatos/instantanea.h"
#include "harness/animacion.h"
#include "render/guardar_png.h"
#include "render/informar_fallo.h"
#include "render/sin_ver.h"

namespace {

// The errors of this tool's outputs, in its own name.
bool fallo(const char* que, const std::string& ruta, const std::string& error) {
  // A progress line on the terminal makes way first.
  if (isatty(STDERR_FILENO) == 1) {
    std::fputs("\r\x1b[K", stderr);
  }
  std::fprintf(stderr, "sandbox-replay: %s %s: %s\n", que, citar(ruta).c_str(), error.c_str());
  return false;
}

// A BMP written whole beside the target, then put in its place.
bool guardar(SDL_Surface* s, const std::string& ruta) {
  EscrituraEntera escritura;
  std::string error;
  if (!escritura.abrir(ruta, true, error)) {
    return fallo("cannot save", ruta, error);
  }
  SDL_RWops* rw = SDL_RWFromFP(escritura.archivo(), SDL_FALSE);
  errno = 0;
  const bool escrito = rw != nullptr && SDL_SaveBMP_RW(s, rw, 0) == 0;
  const int motivo = errno;
  if (rw != nullptr) {
    SDL_RWclose(rw);
  }
  if (!escrito) {
    return fallo("cannot save", ruta, motivo != 0 ? std::strerror(motivo) : SDL_GetError());
  }
  return escritura.terminar(error) || fallo("cannot save", ruta, error);
}

bool guardar_como_png(SDL_Surface* s, const std::string& ruta) {
  std::string error;
  return guardar_png(s, ruta, false, error) || fallo("cannot save", ruta, error);
}

std::string nombre_cuadro(const std::string& carpeta, long n) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "/%06ld.bmp", n);
  return carpeta + nombre;
}

bool fallo_animacion(const std::string& ruta, const std::string& error) {
  return fallo("cannot write", ruta, error);
}

// Seconds as m:ss, and h:mm:ss from the first hour on, as the window's clock reads.
std::string duracion(long segundos) {
  char texto[48];
  if (segundos >= 3600) {
    std::snprintf(texto, sizeof texto, "%ld:%02ld:%02ld", segundos / 3600, segundos / 60 % 60,
                  segundos % 60);
  } else {
    std::snprintf(texto, sizeof texto, "%ld:%02ld", segundos / 60, segundos % 60);
  }
  return texto;
}

// How far a long run is, on one line of a terminal rewritten in place: from a second in, at
// most twice a second.
class Progreso {
 public:
  Progreso(bool activo, std::int64_t primera, std::int64_t ultima)
      : activo_(activo), primera_(primera), ultima_(ultima) {}
  ~Progreso() {
    if (mostrado_) {
      std::fputs("\r\x1b[K", stderr);
    }
  }

  void tras_pasada(std::int64_t p, long cuadros) {
    // The clock is read every 256 passes only.
    if (!activo_ || (p & 255) != 0) {
      return;
    }
    const auto ahora = std::chrono::steady_clock::now();
    const double desde = std::chrono::duration<double>(ahora - comienzo_).count();
    if (desde < 1 || ahora - ultimo_ < std::chrono::milliseconds(500)) {
      return;
    }
    ultimo_ = ahora;
    const double hechas = static_cast<double>(p - primera_);
    const double todas = static_cast<double>(ultima_ - primera_);
    const long resto = static_cast<long>(desde * (todas - hechas) / std::max(hechas, 1.0));
    std::fprintf(
        stderr, "\r\x1b[Ksandbox-replay: %d%% (%lld of %lld passes, %ld pictures), about %s left",
        static_cast<int>(100 * hechas / std::max(todas, 1.0)), static_cast<long long>(p - primera_),
        static_cast<long long>(ultima_ - primera_), cuadros, duracion(resto).c_str());
    mostrado_ = true;
  }

 private:
  bool activo_;
  std::int64_t primera_;
  std::int64_t ultima_;
  bool mostrado_ = false;
  std::chrono::steady_clock::time_point comienzo_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point ultimo_{};
};

}  // namespace

bool reproducir(SesionHeadless& sesion, const Guion& guion, const SalidasReplay& salidas,
                std::int64_t& pasadas_hechas, const volatile std::sig_atomic_t* parar) {
  Cinta cinta(guion);
  long cuadros = 0;  // composed since the first pass
  long tramo = 0;    // composed since the stretch began
  pasadas_hechas = 0;
  Animacion animacion;
  std::string error;
  // The file is made before the first pass: a path that cannot be written costs no replay.
  if (!salidas.animacion.empty() &&
      !animacion.abrir(salidas.animacion, sesion.video.pantalla->w, sesion.video.pantalla->h,
                       kMsPorCuadro * salidas.cada, error)) {
    return fallo_animacion(salidas.animacion, error);
  }
  // A script that goes on from a saved state starts at its pass, the events that the passes
  // before it took already taken.
  std::int64_t primera = 0;
  if (guion.inicio != nullptr &&
      !restaurar(*guion.inicio, sesion.bucle, primera, sesion.escena, sesion.video)) {
    informar_fallo("cannot hold the saved state");
    return false;
  }
  cinta.saltar_a(primera);
  Progreso progreso(salidas.progreso, primera, guion.pasadas);
  Suplente suplente;
  if (salidas.sin_ver && !suplente.preparar(sesion.video.pantalla)) {
    informar_fallo("cannot make the stand-in for the pictures nobody sees");
    return false;
  }
  const SinVer sin_ver(sesion.video, suplente, salidas.sin_ver);
  for (std::int64_t p = primera; p < guion.pasadas && sesion.bucle.corriendo; ++p) {
    if (parar != nullptr && *parar != 0) {
      return false;
    }
    // SDL's queue holds a limited number of events; what does not fit waits, in order.
    for (const SDL_Event* e = cinta.pendiente(p); e != nullptr && sesion.encolar(*e);
         e = cinta.pendiente(p)) {
      cinta.avanzar();
    }
    // The gate is read before the pass, which moves the counter on.
    const bool compuso = compone(sesion.bucle);
    sesion.pasar();
    ++pasadas_hechas;
    progreso.tras_pasada(p, cuadros);
    if (!compuso) {
      continue;
    }
    const long n = cuadros++;
    if (p < salidas.desde) {
      continue;
    }
    if (!salidas.frames.empty() &&
        !guardar(sesion.video.pantalla, nombre_cuadro(salidas.frames, n))) {
      return false;
    }
    // Counted from the first picture of the stretch, which is always kept.
    if (!salidas.animacion.empty() && tramo++ % salidas.cada == 0 &&
        !animacion.agregar(sesion.video.pantalla, error)) {
      return fallo_animacion(salidas.animacion, error);
    }
  }
  if (!salidas.animacion.empty() && !animacion.terminar(error)) {
    return fallo_animacion(salidas.animacion, error);
  }
  return (salidas.bmp.empty() || guardar(sesion.video.pantalla, salidas.bmp)) &&
         (salidas.png.empty() || guardar_como_png(sesion.video.pantalla, salidas.png));
}
