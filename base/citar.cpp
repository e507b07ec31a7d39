// citar - a piece of untrusted text as an error line may show it
#include "base/citar.h"

#include <cstdio>

namespace {

// The text of one byte: itself when printable, escaped otherwise.
std::string visible(unsigned char c) {
  if (c == '\\') {
    return "\\\\";
  }
  if (c >= 0x20 && c < 0x7f) {
    return std::string(1, static_cast<char>(c));
  }
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  return escape;
}

}  // namespace

std::string citar(std::string_view texto) {
  std::string cita;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const std::string trozo = visible(static_cast<unsigned char>(texto[i]));
    // An escape is never split: the cut falls between whole characters.
    if (cita.size() + trozo.size() > kCitaMaxima) {
      return cita + "...(" + std::to_string(texto.size()) + " bytes in all)";
    }
    cita += trozo;
  }
  return cita;
}
