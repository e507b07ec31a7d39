// leer_argumentos - a command line read against the table of its program's options: the one
// reading of options, so that both programs refuse alike and say it alike
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/citar.h"
#include "base/leer_numero.h"

/// One option of a command line: how it is typed, what its --help row says, and where what it
/// says goes in T. A flag sets a bool; an option with a value stores its text, or its number
/// when it has a range.
template <typename T>
struct Opcion {
  const char* nombre;  ///< as typed: "--record"
  const char* valor;   ///< its argument as the usage names it ("FILE"); null for a flag
  const char* efecto;  ///< what it does, for its --help row
  std::variant<bool T::*, std::optional<std::string> T::*, std::int64_t T::*,
               std::optional<std::int64_t> T::*>
      destino;
  bool repetible = false;   ///< may come again, the last one counting; else a second is refused
  std::int64_t minimo = 0;  ///< a number's range
  std::int64_t maximo = 0;
  bool termina = false;  ///< --help, --version: whatever follows is not read
};

/// A program's command line: its name, its usage line, its options and the one argument that is
/// no option (an argument that starts with '-' is an option, "-" alone excepted), if it takes one.
template <typename T>
struct LineaDeOrdenes {
  const char* programa;
  const char* uso;
  std::span<const Opcion<T>> opciones;
  std::optional<std::string> T::*operando = nullptr;
};

/// A command line refused: "PROGRAM: MOTIVO", then the usage line below it.
template <typename T>
std::string rechazar(const LineaDeOrdenes<T>& linea, std::string_view motivo) {
  return std::string(linea.programa) + ": " + std::string(motivo) + '\n' + linea.uso;
}

/// Reads argv[1] to argv[argc - 1] into destino (which keeps what no option sets). False with
/// a line that names what was wrong, then the usage line, for an unknown option ("PROGRAM:
/// unknown option "--x""), an argument where none is taken or a second operand ("unexpected
/// argument"), an option without its value ("--record needs FILE after it") or a second one of
/// an option that comes once ("--dump given twice"); with "PROGRAM: --passes takes a whole
/// number from 1 to N, not "TEXT"" alone for a number that is not plain digits within its
/// range. The texts the user typed are quoted as citar shows them. An option that termina ends
/// the reading, true.
template <typename T>
bool leer_argumentos(int argc, char* argv[], const LineaDeOrdenes<T>& linea, T& destino,
                     std::string& error) {
  error.clear();
  std::vector<bool> vistas(linea.opciones.size(), false);
  bool con_operando = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    std::size_t k = 0;
    while (k < linea.opciones.size() && a != linea.opciones[k].nombre) {
      ++k;
    }
    if (k == linea.opciones.size()) {
      if (a.starts_with('-') && a != "-") {
        error = rechazar(linea, "unknown option \"" + citar(a) + "\"");
        return false;
      }
      if (linea.operando == nullptr || con_operando) {
        error = rechazar(linea, "unexpected argument \"" + citar(a) + "\"");
        return false;
      }
      destino.*linea.operando = std::string(a);
      con_operando = true;
      continue;
    }
    const Opcion<T>& o = linea.opciones[k];
    if (vistas[k] && !o.repetible) {
      error = rechazar(linea, std::string(o.nombre) + " given twice");
      return false;
    }
    vistas[k] = true;
    if (o.valor == nullptr) {
      destino.*std::get<bool T::*>(o.destino) = true;
      if (o.termina) {
        return true;
      }
      continue;
    }
    if (i + 1 >= argc) {
      error = rechazar(linea, std::string(o.nombre) + " needs " + o.valor + " after it");
      return false;
    }
    const char* texto = argv[++i];
    if (const auto* d = std::get_if<std::optional<std::string> T::*>(&o.destino)) {
      destino.** d = texto;
      continue;
    }
    std::int64_t n = 0;
    if (!leer_numero(texto, o.minimo, o.maximo, n)) {
      error = std::string(linea.programa) + ": " + o.nombre + " takes a whole number from " +
              std::to_string(o.minimo) + " to " + std::to_string(o.maximo) + ", not \"" +
              citar(texto) + "\"";
      return false;
    }
    if (const auto* d = std::get_if<std::int64_t T::*>(&o.destino)) {
      destino.** d = n;
    } else {
      destino.*std::get<std::optional<std::int64_t> T::*>(o.destino) = n;
    }
  }
  return true;
}

/// An option as its --help row shows it: "--record FILE", "--force".
template <typename T>
std::string como_se_escribe(const Opcion<T>& o) {
  return o.valor == nullptr ? o.nombre : std::string(o.nombre) + ' ' + o.valor;
}
