// reproducir - a timeline fed to the program's passes
#include "harness/reproducir.h"

#include <cstdio>

#include "app/cinta.h"
#include "app/citar.h"
#include "render/guardar_png.h"
#include "render/informar_fallo.h"

namespace {

bool guardar(SDL_Surface* s, const std::string& ruta) {
  if (SDL_SaveBMP(s, ruta.c_str()) != 0) {
    informar_fallo(("cannot save " + citar(ruta)).c_str());
    return false;
  }
  return true;
}

bool guardar_como_png(SDL_Surface* s, const std::string& ruta) {
  std::string error;
  if (!guardar_png(s, ruta, false, error)) {
    std::fprintf(stderr, "sandbox-replay: cannot save %s: %s\n", citar(ruta).c_str(),
                 error.c_str());
    return false;
  }
  return true;
}

std::string nombre_cuadro(const std::string& carpeta, long n) {
  char nombre[32];
  std::snprintf(nombre, sizeof nombre, "/%06ld.bmp", n);
  return carpeta + nombre;
}

}  // namespace

bool reproducir(SesionHeadless& sesion, const Guion& guion, const SalidasReplay& salidas,
                std::int64_t& pasadas_hechas, const volatile std::sig_atomic_t* parar) {
  Cinta cinta(guion);
  long cuadros = 0;
  pasadas_hechas = 0;
  for (std::int64_t p = 0; p < guion.pasadas && sesion.bucle.corriendo; ++p) {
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
    if (compuso && !salidas.frames.empty() &&
        !guardar(sesion.video.pantalla, nombre_cuadro(salidas.frames, cuadros++))) {
      return false;
    }
  }
  return (salidas.bmp.empty() || guardar(sesion.video.pantalla, salidas.bmp)) &&
         (salidas.png.empty() || guardar_como_png(sesion.video.pantalla, salidas.png));
}
