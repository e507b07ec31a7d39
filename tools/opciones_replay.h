// opciones_replay - the replay tool's command line: its options, its usage and its --help
#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What the command line asks of a replay.
struct OpcionesReplay {
  std::optional<std::string> guion;      ///< SCRIPT: the script to play, - for standard input
  bool ayuda = false;                    ///< --ayuda: the help panel drawn into the pictures
  std::optional<std::string> bmp;        ///< --bmp FILE: the last picture as BMP
  std::optional<std::string> png;        ///< --png FILE: the same picture as PNG
  std::optional<std::string> frames;     ///< --frames DIR: every composed picture
  std::optional<std::string> animacion;  ///< --animation FILE: an animated WebP
  std::optional<std::int64_t> cada;      ///< --every N: one picture in N in the animation
  std::optional<std::int64_t> desde;     ///< --from PASS: pictures from this pass on
  std::optional<std::int64_t> hasta;     ///< --until PASSES: the passes to run at most
  std::optional<std::string> abrir;      ///< --open FILE: the saved sandbox to go on from
  std::optional<std::string> guardar;    ///< --save FILE: the state after the last pass
  bool texto_ayuda = false;              ///< --help: the help is printed and nothing run
  bool version = false;                  ///< --version: the version is printed and nothing run
};

/// The line printed for a command line that cannot be read.
extern const char* const kUsoReplay;

/// What --help prints: the usage, every option, the script's lines, the environment and the
/// exit statuses.
std::string ayuda_replay();

/// Reads the arguments after the tool's name; false, with the line to print, for an unknown
/// option, a missing value, a second --until, --open or --save, no script or a second one,
/// --from without --frames or --animation, --every without --animation, or a number out of
/// its range. --help and --version end the reading: whatever follows them is not looked at.
bool leer_opciones_replay(int argc, char* argv[], OpcionesReplay& opciones, std::string& error);
