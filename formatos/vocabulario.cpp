// vocabulario - the words of a script's and a recording's events, written once for both
#include "formatos/vocabulario.h"

// The row is part of the static table, so it outlives the call and needs no freeing. Case counts:
// KeyDown finds nothing.
const PalabraEvento* palabra_por_nombre(const std::string& palabra) {
  for (const PalabraEvento& p : kPalabrasEvento) {
    if (palabra == p.palabra) {
      return &p;
    }
  }
  return nullptr;
}

const PalabraEvento* palabra_por_tipo(TipoSuceso tipo) {
  for (const PalabraEvento& p : kPalabrasEvento) {
    if (tipo == p.tipo) {
      return &p;
    }
  }
  return nullptr;
}

SDLKey tecla_por_nombre(const std::string& nombre) {
  for (const NombreTecla& t : kTeclas) {
    if (nombre == t.nombre) {
      return t.tecla;
    }
  }
  return SDLK_UNKNOWN;
}

std::string nombres_de_teclas() {
  std::string nombres;
  for (const NombreTecla& t : kTeclas) {
    // The space goes in before each name but the first, so the text starts as "escape space b" and
    // ends without a space.
    nombres += nombres.empty() ? "" : " ";
    nombres += t.nombre;
  }
  return nombres;
}

const char* nombre_de_tecla(SDLKey tecla) {
  for (const NombreTecla& t : kTeclas) {
    if (tecla == t.tecla) {
      return t.nombre;
    }
  }
  return nullptr;
}
