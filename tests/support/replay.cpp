// replay - running sandbox-replay from the build folder and reading what it prints
#include "support/replay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include "support/carpeta_temporal.h"

namespace {

// Runs sandbox-replay through the shell on a script saved in a fresh temporary folder and parses
// what it printed. reproducir_guion writes the script, keeps both output streams, deletes the
// files and passes the text to leer_volcado. The parsing helpers take words from one shared
// stream, so fields must be read in printed order.
std::string temporal(const char* nombre) {
  return carpeta_temporal("sandbox-replay-test") + "/" + nombre;
}

// A missing word leaves w empty and yields 0.
float flotante(std::istringstream& palabras) {
  std::string w;
  palabras >> w;
  return std::strtof(w.c_str(), nullptr);  // reads %a as well
}

CuerpoVolcado cuerpo(std::istringstream& palabras) {
  CuerpoVolcado c;
  c.px = flotante(palabras);
  c.py = flotante(palabras);
  c.vx = flotante(palabras);
  c.vy = flotante(palabras);
  return c;
}

}  // namespace

// Lines before the first "frame" are kept as console text; after it, unknown keys are skipped.
// Lists are appended to, so v should start empty.
void leer_volcado(const std::string& salida, Volcado& v) {
  std::istringstream lineas(salida);
  std::string linea;
  bool en_volcado = false;
  while (std::getline(lineas, linea)) {
    std::istringstream palabras(linea);
    std::string clave;
    palabras >> clave;
    if (clave == "frame") {
      en_volcado = true;
      palabras >> v.frame;
    } else if (!en_volcado) {
      v.consola.push_back(linea);
    } else if (clave == "sel") {
      palabras >> v.sel;
    } else if (clave == "body" || clave == "drop") {
      int i = 0;
      // Read only to step over the index; position in the list replaces it.
      palabras >> i;
      (clave == "body" ? v.cuerpos : v.gotas).push_back(cuerpo(palabras));
    } else if (clave == "circle") {
      int i = 0;
      int s = 0;
      palabras >> i;
      CirculoVolcado c;
      c.cx = flotante(palabras);
      c.cy = flotante(palabras);
      c.r = flotante(palabras);
      palabras >> s;
      c.solido = s == 1;
      v.circulos.push_back(c);
    }
  }
}

Volcado reproducir_guion(const std::string& guion, const std::string& argumentos) {
  const std::string ruta = temporal("guion.txt");
  const std::string salida = ruta + ".out";
  const std::string errores = ruta + ".err";
  std::ofstream(ruta) << guion;
  // argumentos is unquoted, so the shell splits it into separate options.
  const std::string orden =
      "./sandbox-replay " + argumentos + " " + ruta + " >" + salida + " 2>" + errores;
  Volcado v;
  const int estado = std::system(orden.c_str());
  // Exit codes run from 0 to 255, so -1 can only mean an abnormal end.
  v.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  v.salida = leer_archivo(salida);
  v.errores = leer_archivo(errores);
  for (const std::string& f : {ruta, salida, errores}) {
    std::remove(f.c_str());
  }
  // rmdir removes only an empty folder, hence after the files.
  rmdir(ruta.substr(0, ruta.rfind('/')).c_str());
  leer_volcado(v.salida, v);
  return v;
}

std::string leer_archivo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}
