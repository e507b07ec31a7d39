// opciones - the program's command line
#include "app/opciones.h"

#include <string>

#include "app/buscar_datos.h"
#include "app/uso.h"
#include "base/leer_argumentos.h"
#include "formatos/guion.h"

namespace {

// The options in the order of the help; a pass count may come again, the last one counting.
const Opcion<Opciones> kOpciones[] = {
    {"--record", "FILE", "write the session down to FILE as it is played", &Opciones::grabar},
    {"--force", nullptr, "with --record, overwrite FILE if it exists", &Opciones::forzar},
    {"--replay", "FILE", "play the session recorded in FILE; Escape stops it",
     &Opciones::reproducir},
    {"--open", "FILE", "start from the sandbox saved in FILE (S saves one) instead of the start-up",
     &Opciones::abrir},
    {"--dump", nullptr, "print the exact state of the scene when the program ends",
     &Opciones::volcar},
    {.nombre = "--passes",
     .valor = "N",
     .efecto = "end after N passes and print how long they took",
     .destino = &Opciones::pasadas,
     .repetible = true,
     .minimo = 1,
     .maximo = kMaxPasada},
    {.nombre = "--help",
     .valor = nullptr,
     .efecto = "print this help and exit",
     .destino = &Opciones::ayuda,
     .termina = true},
    {.nombre = "--version",
     .valor = nullptr,
     .efecto = "print the version and exit",
     .destino = &Opciones::version,
     .termina = true},
};

const LineaDeOrdenes<Opciones> kLinea{"sandbox", kUsoSandbox, kOpciones};

}  // namespace

std::string texto_ayuda() {
  std::string texto = std::string(kUsoSandbox) + "\n       sandbox --help | --version\n\n" +
                      "A 2D physics sandbox: balls fall, bounce and slide among open regions and "
                      "solid discs;\ndrops blow craters into the rock.\n\nOptions:\n";
  texto += tabla_uso(kLinea.opciones);
  texto += "\nControls (F1 shows them in the window):\n" + controles_uso();
  texto += "\nEnvironment:\n";
  texto += tabla_uso({
      {kVariableDatos, "the folder of the bitmaps (else the program's, then the working one)"},
      {"DISPLAY", "the X display the window opens on"},
      {"SDL_VIDEODRIVER", "another video driver than X11 (dummy: no window)"},
  });
  texto +=
      "\nExit status: 0 when the session ends; 1 when the bitmaps, the display or a file the\n"
      "program writes fail; 2 for a wrong command line, or a --replay or --open file that is\n"
      "missing or not one it reads; 128 + N when signal N ends it.\n\nManual: man 6 sandbox\n";
  return texto;
}

bool leer_opciones(int argc, char* argv[], Opciones& opciones, std::string& error) {
  opciones = Opciones();
  if (!leer_argumentos(argc, argv, kLinea, opciones, error)) {
    return false;
  }
  if (opciones.ayuda || opciones.version) {
    return true;
  }
  // A replay plays a recording already made; the user's input that a recording would write
  // down is not played.
  const char* motivo = nullptr;
  if (opciones.forzar && !opciones.grabar) {
    motivo = "--force goes only with --record";
  } else if (opciones.grabar && opciones.reproducir) {
    motivo = "--record and --replay do not go together";
  } else if (opciones.abrir && opciones.reproducir) {
    motivo = "--open and --replay do not go together";
  }
  if (motivo != nullptr) {
    error = rechazar(kLinea, motivo);
    return false;
  }
  return true;
}
