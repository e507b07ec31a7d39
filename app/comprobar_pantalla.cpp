// comprobar_pantalla - whether the X display the program would open answers
#include "app/comprobar_pantalla.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {

using AbrirPantalla = void* (*)(const char*);
using CerrarPantalla = int (*)(void*);

}  // namespace

std::string comprobar_pantalla() {
  const char* nombre = std::getenv("DISPLAY");
  if (nombre == nullptr || *nombre == '\0') {
    return "DISPLAY is not set";
  }
  // Xlib itself, loaded as SDL loads it, so that every form of DISPLAY and every way of
  // authorising the connection is understood as SDL will understand it. It stays loaded:
  // SDL takes it again at once.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (x11 == nullptr) {
    return std::string("cannot load libX11.so.6: ") + dlerror();
  }
  const auto abrir = reinterpret_cast<AbrirPantalla>(dlsym(x11, "XOpenDisplay"));
  const auto cerrar = reinterpret_cast<CerrarPantalla>(dlsym(x11, "XCloseDisplay"));
  std::string motivo;
  if (abrir == nullptr || cerrar == nullptr) {
    motivo = "libX11.so.6 lacks XOpenDisplay";
  } else if (void* pantalla = abrir(nombre); pantalla == nullptr) {
    motivo = std::string("cannot open display \"") + nombre + "\"";
  } else {
    cerrar(pantalla);
  }
  dlclose(x11);
  return motivo;
}
