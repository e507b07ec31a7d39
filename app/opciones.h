// opciones - the program's command line
#pragma once

#include <cstdint>
#include <optional>
#include <string>

/// What the command line asks for beyond playing.
struct Opciones {
  std::optional<std::string> grabar;      ///< --record FILE: the session is written to FILE
  bool forzar = false;                    ///< --force: an existing FILE is overwritten
  std::optional<std::string> reproducir;  ///< --replay FILE: FILE is played instead of the user
  std::optional<std::string> abrir;       ///< --open FILE: the saved sandbox FILE goes on
  bool volcar = false;                    ///< --dump: the state is printed when the program ends
  std::int64_t pasadas = 0;               ///< --passes N: passes to run; 0 until the user quits
  bool ayuda = false;                     ///< --help: the usage is printed and nothing run
  bool version = false;                   ///< --version: the version is printed and nothing run
  /// --scale F as typed, and as read: the window at F times the playfield's size.
  std::optional<std::string> texto_escala;
  std::optional<double> escala;
  bool completa = false;  ///< --full-screen: the window starts full screen
};

/// The line printed for a command line that cannot be read.
inline constexpr const char* kUsoSandbox =
    "usage: sandbox [--passes N] [--open FILE] [--record FILE [--force] | --replay FILE] "
    "[--dump] [--scale F] [--full-screen]";

/// What --help prints: the usage, every option, the controls, the environment and the exit
/// statuses.
std::string texto_ayuda();

/// Reads the arguments after the program's name; false, with the line to print, for an
/// unknown option, a missing or repeated one, --force without --record, --record with
/// --replay, --open with --replay (a recording holds the state it starts from), or a count of
/// passes that is not a whole number from 1 to kMaxPasada (bucle/bucle.h).
/// --help and --version end the reading: whatever follows them is not looked at.
bool leer_opciones(int argc, char* argv[], Opciones& opciones, std::string& error);
