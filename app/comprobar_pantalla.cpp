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

// What the connecting thread hands back.
struct Conexion {
  std::string motivo;  ///< empty when the display opened
  void* pantalla = nullptr;
  CerrarPantalla cerrar = nullptr;
};

// Connects to the display and keeps the connection; the reason when that failed.
Conexion conectar(const std::string& nombre) {
  // Xlib itself, loaded as SDL loads it, so that every form of DISPLAY and every way of
  // authorising the connection is understood as SDL will understand it. It stays loaded:
  // SDL takes it again at once.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (x11 == nullptr) {
    return {std::string("cannot load libX11.so.6: ") + dlerror()};
  }
  const auto abrir = reinterpret_cast<AbrirPantalla>(dlsym(x11, "XOpenDisplay"));
  Conexion c;
  c.cerrar = reinterpret_cast<CerrarPantalla>(dlsym(x11, "XCloseDisplay"));
  if (abrir == nullptr || c.cerrar == nullptr) {
    c.motivo = "libX11.so.6 lacks XOpenDisplay";
  } else if (c.pantalla = abrir(nombre.c_str()); c.pantalla == nullptr) {
    c.motivo = "cannot open display \"" + nombre + "\"";
  }
  // The library stays loaded (RTLD_NODELETE): the connection's closing needs it.
  dlclose(x11);
  return c;
}

}  // namespace

TestigoPantalla::~TestigoPantalla() {
  if (pantalla != nullptr) {
    cerrar(pantalla);
  }
}

std::string comprobar_pantalla(TestigoPantalla& testigo) {
  const char* nombre = std::getenv("DISPLAY");
  if (nombre == nullptr || *nombre == '\0') {
    return "DISPLAY is not set";
  }
  // Xlib waits for ever on a server that takes the connection and never answers (one that
  // is stopped, say), and SDL would wait with it: the connection is tried apart, and a
  // display silent for kEspera counts as none. The waiting thread ends with the process.
  auto resultado = std::make_shared<std::promise<Conexion>>();
  std::future<Conexion> futuro = resultado->get_future();
  std::thread([resultado, n = std::string(nombre)] { resultado->set_value(conectar(n)); }).detach();
  if (futuro.wait_for(kEspera) == std::future_status::timeout) {
    return "display \"" + std::string(nombre) + "\" does not answer";
  }
  Conexion c = futuro.get();
  testigo.pantalla = c.pantalla;
  testigo.cerrar = c.cerrar;
  return c.motivo;
}
