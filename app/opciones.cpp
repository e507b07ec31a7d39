// opciones - the program's command line
#include "app/opciones.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ajustar_ventana.h"
#include "base/citar.h"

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
    {"--scale", "F",
     "show the picture at F times its size (0.25 to 4; F11 toggles full screen); by default "
     "it fits the screen",
     &Opciones::texto_escala},
    {"--full-screen", nullptr, "start full screen (F11 turns it on and off)", &Opciones::completa},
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

// Parsing, the help's option table and the refusal of bad combinations all work from this one
// object, so a row added to kOpciones reaches both the parser and the help. The usage text is a
// separate string and has to be edited by hand.
const LineaDeOrdenes<Opciones> kLinea{"sandbox", kUsoSandbox, kOpciones};

// A plain decimal number within the range: no sign, no spaces, no exponent, nothing after it.
bool leer_escala(const std::string& texto, std::optional<double>& escala, std::string& error) {
  // The form is checked before strtod sees the text, since strtod would also take signs, leading
  // spaces, exponents, hexadecimal and "inf". At most 15 characters pass, with at least one digit
  // and at most one point: "1.5", ".5" and "2." do, while "", ".", "1.2.3" and "1e0" do not.
  const bool sencillo = !texto.empty() && texto.size() < 16 &&
                        texto.find_first_not_of("0123456789.") == std::string::npos &&
                        texto.find_first_of("0123456789") != std::string::npos &&
                        texto.find('.') == texto.rfind('.');
  const double f = sencillo ? std::strtod(texto.c_str(), nullptr) : 0;
  // Both bounds are themselves accepted. A well-formed number can still fail here: "5" passes the
  // form and is refused by the range.
  if (!sencillo || !std::isfinite(f) || f < kEscalaMinima || f > kEscalaMaxima) {
    error = "sandbox: --scale takes a number from 0.25 to 4, not \"" + citar(texto) + "\"";
    return false;
  }
  // Set only on success, so a refused text leaves the caller's value as it was.
  escala = f;
  return true;
}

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
  // These statuses are plain text, not derived from the code: a change to what main returns, such
  // as its 2 when leer_opciones fails, needs the same change here.
  texto +=
      "\nExit status: 0 when the session ends; 1 when the bitmaps, the display or a file the\n"
      "program writes fail; 2 for a wrong command line, or a --replay or --open file that is\n"
      "missing or not one it reads; 128 + N when signal N ends it.\n\nManual: man 6 sandbox\n";
  return texto;
}

bool leer_opciones(int argc, char* argv[], Opciones& opciones, std::string& error) {
  // Starting from the defaults keeps values of an earlier call from leaking into this one.
  opciones = Opciones();
  if (!leer_argumentos(argc, argv, kLinea, opciones, error)) {
    return false;
  }
  // Leaves before the scale and the combinations are checked, so "--force --help" still gets the
  // help although --record is missing.
  if (opciones.ayuda || opciones.version) {
    return true;
  }
  // The table stores the scale only as text; it becomes a number here. Without --scale, escala
  // stays empty, which is how a default size is told from a chosen one.
  if (opciones.texto_escala && !leer_escala(*opciones.texto_escala, opciones.escala, error)) {
    return false;
  }
  // A replay plays a recording already made; the user's input that a recording would write
  // down is not played.
  const char* motivo = nullptr;
  // Only the first clash found is reported: --record, --open and --replay together give the
  // --record message. --open with --record passes.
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
