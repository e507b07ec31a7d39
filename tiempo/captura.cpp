// captura - the window's picture saved as a PNG file when the player asks
#include "tiempo/captura.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "base/citar.h"
#include "bucle/ayuda.h"
#include "formatos/nombre_sellado.h"
#include "render/guardar_png.h"

// Turns a press of a screenshot key into a PNG file: it picks a name from the current second that
// is not taken, has the screen's surface written to it, and reports the outcome in a notice, with
// failures also going to standard error.
std::string nombre_captura(std::time_t momento, int n) {
  return nombre_sellado(momento, n, ".png");
}

std::string carpeta_de_trabajo() {
  std::error_code error;
  const std::filesystem::path carpeta = std::filesystem::current_path(error);
  // A folder that cannot be read gives a general phrase instead of an exception, so a failure
  // message can still be built.
  return error ? std::string("the working folder") : carpeta.string();
}

bool atender_captura(const SDL_Event& evento, Video& video, bool& fallida) {
  fallida = false;
  if (evento.type != SDL_KEYDOWN ||
      (evento.key.keysym.sym != kTeclaCaptura && evento.key.keysym.sym != kTeclaCapturaImprimir)) {
    return false;
  }
  const std::time_t ahora = std::time(nullptr);
  std::string ruta = nombre_captura(ahora);
  std::error_code sin_uso;
  // The first name is number 1, so the search goes on from 2. If all are taken, the last one tried
  // goes on to guardar_png, which refuses it.
  for (int n = 2; n <= kSelladosPorSegundo && std::filesystem::exists(ruta, sin_uso); ++n) {
    ruta = nombre_captura(ahora, n);
  }
  std::string error;
  // Made anew: a name taken in the meantime is refused, never overwritten.
  const bool guardada = guardar_png(video.pantalla, ruta, true, error);
  if (guardada) {
    avisar(video.ayuda, "Screenshot saved: " + ruta);
  } else {
    const std::string carpeta = carpeta_de_trabajo();
    std::cerr << "sandbox: cannot save the screenshot " << citar(ruta) << " in " << citar(carpeta)
              << ": " << error << '\n';
    avisar(video.ayuda, "Screenshot not saved in " + carpeta + ": " + error);
    fallida = true;
  }
  return true;
}
