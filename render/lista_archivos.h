// lista_archivos - the list of files to open, painted over the picture: a heading, the rows
// that fit with the chosen one marked, and a line of what the keys do
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "render/letras.h"

/// One row of the list: a file, or the heading of a folder's files.
struct FilaLista {
  std::string texto;
  bool titulo = false;  ///< a folder's heading: it cannot be chosen
};

/// The list as it shows: its rows, the chosen one and the first in sight.
struct VistaLista {
  std::vector<FilaLista> filas;
  int elegida = -1;  ///< the chosen row, or -1 when there is none to choose
  int primera = 0;   ///< the first row in sight: a list longer than the box scrolls
};

/// Rows the box shows at once.
int filas_a_la_vista();

/// Where the box sits: over the playfield, inside its border.
SDL_Rect rectangulo_lista();

/// Paints the box, its heading, the rows from `primera` that fit (the chosen one marked and in
/// the panel's colour) and where in the list they are, over pantalla (32 bits, locked here).
void pintar_lista(SDL_Surface* pantalla, const Letras& letras, const VistaLista& vista);
