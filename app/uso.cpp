// uso - the text of a program's --help: its options in a table, the controls of the window
#include "app/uso.h"

#include <algorithm>

#include "render/ayuda.h"

std::string tabla_uso(std::initializer_list<FilaUso> filas) {
  return tabla_uso(std::span<const FilaUso>(filas.begin(), filas.size()));
}

std::string tabla_uso(std::span<const FilaUso> filas) {
  std::size_t ancho = 0;
  for (const FilaUso& f : filas) {
    ancho = std::max(ancho, f.opcion.size());
  }
  std::string texto;
  for (const FilaUso& f : filas) {
    texto += "  ";
    texto += f.opcion;
    texto.append(ancho + 2 - f.opcion.size(), ' ');
    texto += f.efecto;
    texto += '\n';
  }
  return texto;
}

std::string controles_uso() {
  std::string texto;
  // The panel's first line is its heading; the rest are the controls, kept in one place.
  bool encabezado = true;
  for (std::string_view linea : lineas_ayuda()) {
    if (!encabezado) {
      texto += "  ";
      texto += linea;
      texto += '\n';
    }
    encabezado = false;
  }
  return texto;
}
