// leer_numero - a count or a position as the user writes it, on the command line or in a script
#include "base/leer_numero.h"

#include <algorithm>
#include <charconv>

bool leer_numero(std::string_view texto, std::int64_t minimo, std::int64_t maximo,
                 std::int64_t& valor) {
  // from_chars alone would take a minus sign.
  const bool digitos = !texto.empty() && std::all_of(texto.begin(), texto.end(),
                                                     [](char c) { return c >= '0' && c <= '9'; });
  if (!digitos) {
    return false;
  }
  std::int64_t v = 0;
  const auto [resto, codigo] = std::from_chars(texto.data(), texto.data() + texto.size(), v);
  if (codigo != std::errc() || resto != texto.data() + texto.size() || v < minimo || v > maximo) {
    return false;
  }
  valor = v;
  return true;
}
