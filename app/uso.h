// uso - the text of a program's --help: its options in a table, the controls of the window
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "base/leer_argumentos.h"

/// One row of a --help table: the option as it is typed, with its argument, and what it does.
struct FilaUso {
  std::string opcion;
  const char* efecto;
};

/// The rows one to a line, indented, what they do in a column after the widest option.
std::string tabla_uso(std::span<const FilaUso> filas);
std::string tabla_uso(std::initializer_list<FilaUso> filas);

/// The rows of a program's options, in the order of its table.
template <typename T>
std::string tabla_uso(std::span<const Opcion<T>> opciones) {
  std::vector<FilaUso> filas;
  for (const Opcion<T>& o : opciones) {
    filas.push_back({como_se_escribe(o), o.efecto});
  }
  return tabla_uso(std::span<const FilaUso>(filas));
}

/// The window's controls as its help panel lists them, indented, without the panel's heading.
std::string controles_uso();
