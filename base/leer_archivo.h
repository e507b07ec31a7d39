// leer_archivo - every file the programs read is looked at before it is opened, opened without
// waiting and never as a terminal of the program's own, and read no further than its cap
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

/// Why a file of this kind (a stat mode) cannot be `que` ("a saved sandbox"), or empty when it
/// can: "is a folder, not a saved sandbox", "is a device, not …", "is a FIFO, not …",
/// "is a socket, not …". With `flujo`, a FIFO and a socket may be: what comes through them
/// is waited for.
std::string motivo_de_tipo(mode_t modo, const char* que, bool flujo);

/// Opens the file at ruta for reading. It is looked at first, so that a device is never
/// opened; it is opened without waiting for a FIFO's writer and never as the controlling
/// terminal, and looked at again once open, so that what is read is what was looked at even
/// if the path changed in between. `flujo` and the reasons as motivo_de_tipo's, or strerror's.
/// The descriptor (non-blocking) and, in espera, whether its data comes only when a writer
/// sends it; -1 with the reason.
int abrir_para_leer(const std::string& ruta, const char* que, bool flujo, bool& espera,
                    std::string& error);

/// The whole regular file at ruta, refused when it holds more than tope bytes ("larger than
/// the N bytes a saved sandbox may take"). False with the reason.
bool leer_archivo(const std::string& ruta, std::size_t tope, const char* que, std::string& bytes,
                  std::string& error);

/// The first tope bytes of the regular file at ruta, or all of it when it is shorter: what
/// lies beyond is never read. False with the reason.
bool leer_principio(const std::string& ruta, std::size_t tope, const char* que, std::string& bytes,
                    std::string& error);
