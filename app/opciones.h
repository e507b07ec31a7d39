// opciones - the program's command line
#pragma once

#include <optional>
#include <string>

/// What the command line asks for beyond playing.
struct Opciones {
  std::optional<std::string> grabar;      ///< --record FILE: the session is written to FILE
  bool forzar = false;                    ///< --force: an existing FILE is overwritten
  std::optional<std::string> reproducir;  ///< --replay FILE: FILE is played instead of the user
  bool volcar = false;                    ///< --dump: the state is printed when the program ends
};

/// The line printed for a command line that cannot be read.
inline constexpr const char* kUsoSandbox =
    "usage: sandbox [--record FILE [--force] | --replay FILE] [--dump]";

/// Reads the arguments after the program's name; false for an unknown option, a missing or
/// repeated one, --force without --record, or --record with --replay.
bool leer_opciones(int argc, char* argv[], Opciones& opciones);
