// reproducir - a timeline fed to the program's passes
#include "harness/reproducir.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/cinta.h"
#include "app/citar.h"
#include "app/instantanea.h"
#include "harness/animacion.h"
#include "model/escribir_entero.h"
#include "render/guardar_png.h"
#include "render/informar_fallo.h"

namespace {

// The errors of this tool's outputs, in its own name.
bool fallo(const char* que, const std::string& ruta, const std::string& error) {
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
