// opciones_replay - the replay tool's command line: its options, its usage and its --help
#include "tools/opciones_replay.h"

#include "app/buscar_datos.h"
#include "app/uso.h"
#include "base/leer_argumentos.h"
#include "bucle/bucle.h"
#include "formatos/guion.h"

namespace {

using O = OpcionesReplay;

// The options in the order of the help. What names an output, and the counts of --from and
// --every, may come again, the last one counting.
const Opcion<O> kOpciones[] = {
    {"--bmp", "FILE", "save the screen after the last pass as a BMP file", &O::bmp, true},
    {"--png", "FILE", "save the same picture as a PNG file", &O::png, true},
    {"--frames", "DIR", "save every composed picture into DIR, numbered by pass", &O::frames, true},
    {"--ayuda", nullptr, "draw the help panel and the notices into those pictures", &O::ayuda,
     true},
    {"--animation", "FILE", "write the composed pictures as one animated WebP, lossless",
     &O::animacion, true},
    {"--every", "N", "keep one picture in N in the animation, each shown N times as long", &O::cada,
     true, 1, 1000},
    {"--from", "PASS", "keep only the pictures composed from pass PASS on", &O::desde, true, 0,
     kMaxPasada},
    {"--until", "PASSES", "stop once PASSES passes have run (counted from the start)", &O::hasta,
     false, 0, kMaxPasada},
    {"--open", "FILE", "go on from the saved sandbox FILE, at its pass", &O::abrir},
    {"--save", "FILE", "save the scene after the last pass as a saved sandbox", &O::guardar},
    {"--help", nullptr, "print this help and exit", &O::texto_ayuda, false, 0, 0, true},
    {"--version", nullptr, "print the version and exit", &O::version, false, 0, 0, true},
};

}  // namespace

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be private to this file.
const char* const kUsoReplay =
    "usage: sandbox-replay [--ayuda] [--bmp FILE] [--png FILE] [--frames DIR] [--animation FILE "
    "[--every N]] [--from PASS] [--until PASSES] [--open FILE] [--save FILE] SCRIPT";

namespace {

// Ties the tool's name, usage line and option table to the field that receives the one positional
// argument. Parsing, refusals and the help all read this object, so a new row in kOpciones reaches
// both the parser and the help table, while kUsoReplay has to be edited by hand.
const LineaDeOrdenes<O> kLinea{"sandbox-replay", kUsoReplay, kOpciones, &O::guion};

// An output named by a text that names nothing writes nothing.
bool dada(const std::optional<std::string>& salida) {
  // Tests for presence first, then for text, so an option given an empty value counts as not given
  // in the checks below. The same test makes an empty SCRIPT count as missing.
  return salida && !salida->empty();
}

}  // namespace

std::string ayuda_replay() {
  std::string texto = std::string(kUsoReplay) + "\n       sandbox-replay --help | --version\n\n" +
                      "Plays SCRIPT (- for standard input) through the program's own passes, "
                      "without a window\nand without pacing, then prints the console lines and "
                      "the exact state of the scene.\n\nOptions:\n";
  texto += tabla_uso(kLinea.opciones);
  texto += "\nScript lines (events go on the queue just before pass PASS, counted from 0):\n";
  // These rows are plain text, not taken from a table as the options are, so a change to the
  // script's syntax has to be repeated here.
  texto += tabla_uso({
      {"at PASS keydown KEY", "a key pressed"},
      {"at PASS keyup KEY", "a key released"},
      {"at PASS motion X Y", "the mouse moved to (X, Y)"},
      {"at PASS buttondown", "a mouse button pressed"},
      {"at PASS buttonup", "a mouse button released"},
      {"at PASS quit", "the window closed"},
      {"run PASSES", "the passes to run in all"},
  });
  texto += "KEY is one of: " + nombres_de_teclas() + "\n";
  texto += "\nEnvironment:\n";
  texto += tabla_uso({
      {kVariableDatos, "the folder of the bitmaps (else the program's, then the working one)"},
  });
  // The statuses are also written out by hand and must follow what the tool really returns.
  texto +=
      "\nExit status: 0 after printing the state, 1 when the bitmaps or a file it writes fail,\n"
      "2 for a wrong command line, script or --open file, 128 + N when stopped by signal N.\n\n"
      "Manual: man 6 sandbox-replay\n";
  return texto;
}

// Works in two stages: leer_argumentos fills the fields from the table, then the checks here
// refuse combinations that a single row cannot express. After a refusal by these checks opciones
// still holds what was read, so callers should use it only when the result is true.
bool leer_opciones_replay(int argc, char* argv[], OpcionesReplay& opciones, std::string& error) {
  // Starts from the defaults, so nothing set by an earlier call remains in a reused object.
  opciones = OpcionesReplay();
  if (!leer_argumentos(argc, argv, kLinea, opciones, error)) {
    return false;
  }
  // Leaves before the checks, since --help or --version alone has no SCRIPT and would be refused
  // below.
  if (opciones.texto_ayuda || opciones.version) {
    return true;
  }
  // --from picks pictures and --every thins the animation's: alone they would do nothing.
  const char* motivo = nullptr;
  // Only the first problem found is reported, a missing script before the others. With --from 5
  // --every 3 --frames DIR SCRIPT, the script is there and --from has its --frames, so the refusal
  // comes from --every, which has no --animation. Only the presence of --every counts, so --every
  // 1 is refused there too.
  if (!dada(opciones.guion)) {
    motivo = "no SCRIPT given";
  } else if (opciones.desde && !dada(opciones.frames) && !dada(opciones.animacion)) {
    motivo = "--from goes only with --frames or --animation";
  } else if (opciones.cada && !dada(opciones.animacion)) {
    motivo = "--every goes only with --animation";
  }
  // motivo is still null when no check failed, which is what separates acceptance from refusal.
  if (motivo != nullptr) {
    error = rechazar(kLinea, motivo);
    return false;
  }
  return true;
}
