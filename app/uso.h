// uso - the text of a program's --help: its options in a table, the controls of the window
#pragma once

#include <initializer_list>
#include <string>

/// One row of a --help table: the option as it is typed, with its argument, and what it does.
struct FilaUso {
  const char* opcion;
  const char* efecto;
};

/// The rows one to a line, indented, what they do in a column after the widest option.
std::string tabla_uso(std::initializer_list<FilaUso> filas);

/// The window's controls as its help panel lists them, indented, without the panel's heading.
std::string controles_uso();
