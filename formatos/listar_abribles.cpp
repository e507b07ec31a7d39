// listar_abribles - the files of a folder the window can open: saved sandboxes, recordings and
// scripts, told apart by their first lines, sorted by name
#include "formatos/listar_abribles.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/leer_archivo.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"

namespace {

constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// The line at the head of texto, its line end and a carriage return left out; texto moves
// past it. False when no whole line is left: a head cut in a line says nothing of it.
bool tomar_linea(std::string_view& texto, std::string_view& linea) {
  const std::size_t fin = texto.find('\n');
  if (fin == std::string_view::npos) {
    return false;
  }
  linea = texto.substr(0, fin);
  texto.remove_prefix(fin + 1);
  if (!linea.empty() && linea.back() == '\r') {
    linea.remove_suffix(1);
  }
  return true;
}

std::string_view primera_palabra(std::string_view linea) {
  linea = linea.substr(0, linea.find('#'));
  const std::size_t inicio = linea.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) {
    return {};
  }
  linea.remove_prefix(inicio);
  return linea.substr(0, linea.find_first_of(" \t"));
}

}  // namespace

std::optional<ClaseAbrible> clase_por_cabeza(std::string_view cabeza) {
  if (cabeza.substr(0, kMarcaOrden.size()) == kMarcaOrden) {
    cabeza.remove_prefix(kMarcaOrden.size());
  }
  const std::string guardado =
      std::string(kFormatoGuardado) + ' ' + std::to_string(kVersionGuardado);
  std::string_view linea;
  if (!tomar_linea(cabeza, linea)) {
    // A file of one line without its end: a script of a single directive.
    linea = cabeza;
    cabeza = {};
  }
  if (linea == guardado) {
    return ClaseAbrible::guardado;
  }
  if (linea == kCabeceraGrabacion) {
    return ClaseAbrible::grabacion;
  }
  for (bool hay = true; hay; hay = tomar_linea(cabeza, linea)) {
    const std::string_view palabra = primera_palabra(linea);
    if (palabra == "at" || palabra == "run") {
      return ClaseAbrible::guion;
    }
    if (!palabra.empty()) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<ClaseAbrible> clase_de_archivo(const std::string& ruta) {
  std::string cabeza;
  std::string error;
  if (!leer_principio(ruta, kBytesCabeza, "a file to open", cabeza, error)) {
    return std::nullopt;
  }
  return clase_por_cabeza(cabeza);
}

std::vector<Abrible> listar_abribles(const std::string& carpeta, std::string& error) {
  error.clear();
  std::vector<Abrible> lista;
  const std::string donde = carpeta.empty() ? "." : carpeta;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(donde.c_str()), closedir);
  if (dir == nullptr) {
    error = std::strerror(errno);
    return lista;
  }
  std::vector<std::string> nombres;
  while (const dirent* e = readdir(dir.get())) {
    const std::string nombre = e->d_name;
    // What is hidden stays so, as in a plain listing.
    if (!nombre.empty() && nombre[0] != '.') {
      nombres.push_back(nombre);
    }
  }
  std::sort(nombres.begin(), nombres.end());
  for (const std::string& nombre : nombres) {
    const std::string ruta = carpeta.empty() ? nombre : carpeta + "/" + nombre;
    if (const std::optional<ClaseAbrible> clase = clase_de_archivo(ruta)) {
      lista.push_back({nombre, ruta, *clase});
    }
  }
  return lista;
}

const char* nombre_de_clase(ClaseAbrible clase) {
  switch (clase) {
    case ClaseAbrible::guardado:
      return "saved sandbox";
    case ClaseAbrible::grabacion:
      return "recording";
    case ClaseAbrible::guion:
      return "script";
  }
  return "";
}
