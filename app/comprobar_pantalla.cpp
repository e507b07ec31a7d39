// comprobar_pantalla - whether the X display the program would open answers
#include "app/comprobar_pantalla.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace {

using AbrirPantalla = void* (*)(const char*);
using CerrarPantalla = int (*)(void*);

// A server answers a connection in milliseconds; this leaves room for a loaded machine.
constexpr std::chrono::seconds kEspera{10};

// Connects to the display and leaves at once; empty when that worked.
std::string conectar(const std::string& nombre) {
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
  } else if (void* pantalla = abrir(nombre.c_str()); pantalla == nullptr) {
    motivo = "cannot open display \"" + nombre + "\"";
  } else {
    cerrar(pantalla);
  }
  dlclose(x11);
  return motivo;
}

}  // namespace

std::string comprobar_pantalla() {
  const char* nombre = std::getenv("DISPLAY");
  if (nombre == nullptr || *nombre == '\0') {
    return "DISPLAY is not set";
  }
  // Xlib waits for ever on a server that takes the connection and never answers (one that
  // is stopped, say), and SDL would wait with it: the connection is tried apart, and a
  // display silent for kEspera counts as none. The waiting thread ends with the process.
  auto resultado = std::make_shared<std::promise<std::string>>();
  std::future<std::string> futuro = resultado->get_future();
  std::thread([resultado, n = std::string(nombre)] { resultado->set_value(conectar(n)); }).detach();
  if (futuro.wait_for(kEspera) == std::future_status::timeout) {
    return "display \"" + std::string(nombre) + "\" does not answer";
  }
  return futuro.get();
}
