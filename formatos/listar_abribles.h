// listar_abribles - the files of a folder the window can open: saved sandboxes, recordings and
// scripts, told apart by their first lines, sorted by name
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a file holds, as its head says.
enum class ClaseAbrible {
  guardado,   ///< a saved sandbox: it opens as --open does
  grabacion,  ///< a recording: it replays as --replay does
  guion,      ///< a script written by hand: it replays too
};

/// One file the window can open.
struct Abrible {
  std::string nombre;  ///< its name in the folder
  std::string ruta;    ///< the path to open it by: the folder and the name
  ClaseAbrible clase = ClaseAbrible::guardado;
};

/// The bytes of a file's head looked at: enough for the comments a script opens with.
inline constexpr std::size_t kBytesCabeza = 4096;

/// The kind the head of a file says, or none: a saved sandbox starts with its format's line,
/// a recording with its own, and a script written by hand has `at` or `run` as the first word
/// after its blank and comment lines (within the head).
std::optional<ClaseAbrible> clase_por_cabeza(std::string_view cabeza);

/// The kind of the file at ruta, its head read through the one file reader (a folder, a FIFO,
/// a device or an unreadable file is none, and is never waited on).
std::optional<ClaseAbrible> clase_de_archivo(const std::string& ruta);

/// The files of carpeta (empty: the working folder) that are saved sandboxes, recordings or
/// scripts, sorted by name byte by byte; the rest is left out. A folder that cannot be read
/// gives none, with the reason in error (empty otherwise).
std::vector<Abrible> listar_abribles(const std::string& carpeta, std::string& error);

/// How a list names the kind.
const char* nombre_de_clase(ClaseAbrible clase);
