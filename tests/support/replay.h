// replay - running sandbox-replay from the build folder and reading what it prints
#pragma once

#include <string>
#include <vector>

/// One body or drop of the dump: position and velocity.
struct CuerpoVolcado {
  float px, py, vx, vy;
};

/// One circle of the dump.
struct CirculoVolcado {
  float cx, cy, r;
  bool solido;
};

/// What the tool printed: the program's console lines, then the state.
struct Volcado {
  int estado = -1;                   ///< exit status
  std::string salida;                ///< all of standard output
  std::string errores;               ///< all of standard error
  std::vector<std::string> consola;  ///< the lines before the dump
  long frame = -1;
  int sel = -1;
  std::vector<CuerpoVolcado> cuerpos;
  std::vector<CuerpoVolcado> gotas;
  std::vector<CirculoVolcado> circulos;
};

/// Runs ./sandbox-replay with the given arguments and script text (written to a temporary
/// file named last on the command line) and parses its output.
Volcado reproducir_guion(const std::string& guion, const std::string& argumentos = "");

/// Parses the dump lines of a text the tool printed; lines before them are console lines.
void leer_volcado(const std::string& salida, Volcado& v);

/// The whole content of a file, byte for byte; empty when it cannot be read.
std::string leer_archivo(const std::string& ruta);
