// guardado - a saved sandbox: the state a session goes on from, as text a person can read
#pragma once

#include <cstdint>
#include <ctime>
#include <istream>
#include <ostream>
#include <string>

#include "formatos/instantanea.h"

/// The first line of every saved sandbox names the format and its version.
inline constexpr const char* kFormatoGuardado = "sandbox-state";
inline constexpr int kVersionGuardado = 1;

/// What a saved sandbox may hold: beyond these a file is refused (and a state is not saved)
/// rather than have a hostile file take the memory or the time of the start-up.
inline constexpr std::int32_t kMaxCirculosGuardados = 262'144;
inline constexpr std::int32_t kMaxCuerposGuardados = 65'536;  ///< bodies, and drops apart
inline constexpr std::size_t kMaxLineaGuardado = 1024;        ///< bytes, the line end aside
inline constexpr std::int64_t kMaxBytesGuardado = 64 << 20;   ///< a whole file

/// Writes the state as text, one line per fact, every float in C's %a notation as the dump
/// writes it, so that two files compare bit for bit and a diff shows what changed.
void escribir_guardado(std::ostream& salida, const Instantanea& instantanea);

/// True when the reader would take the state back: every count within the limits above.
/// False with the reason otherwise.
bool cabe_guardado(const Instantanea& instantanea, std::string& motivo);

/// Reads a state from its first line to its end line and no further, so that more may follow
/// (a recording's script). Accepts only what escribir_guardado writes: the same lines, every
/// number spelt as it spells it, every value one the program can go on from. False with
/// error = "line N: what is wrong" (N counted from numero_inicial + 1), and the state
/// untouched, on the first line that is not. On return lineas holds the lines read.
bool leer_guardado(std::istream& entrada, Instantanea& instantanea, std::string& error,
                   std::int64_t& lineas, std::int64_t numero_inicial = 0);

/// Reads the saved sandbox in the file at ruta, which must be a regular file of at most
/// kMaxBytesGuardado bytes and hold nothing after the end line. False with the reason.
bool leer_guardado(const std::string& ruta, Instantanea& instantanea, std::string& error);

/// The same for a whole file's text already in memory.
bool leer_texto_guardado(const std::string& texto, Instantanea& instantanea, std::string& error);

/// Writes the state into a new file at ruta; one that exists is never overwritten unless
/// sobrescribir. False with the reason, nothing left behind.
bool guardar(const std::string& ruta, const Instantanea& instantanea, bool sobrescribir,
             std::string& error);

/// Writes the state into a new file of the working folder named after the local time
/// (sandbox-20261217-093000-01.txt, then -02, -03... within the same second: nombre_sellado),
/// never over another.
/// The file's name on success; false with the reason.
bool guardar_nuevo(const Instantanea& instantanea, std::time_t cuando, std::string& ruta,
                   std::string& error);
