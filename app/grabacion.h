// grabacion - a session written down as it is played, in the script's text form
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>

/// The script line, without its end, of an event taken at the given pass; empty for an event
/// the program ignores, which a replay need not see.
std::string linea_de_evento(std::int64_t pasada, const SDL_Event& evento);

/// A recording file: a line for every event the program acts on, flushed as it is written so
/// that a session ended any way keeps its events, and the run line at the end.
class Grabacion {
 public:
  Grabacion() = default;
  Grabacion(const Grabacion&) = delete;
  Grabacion& operator=(const Grabacion&) = delete;
  ~Grabacion();

  /// Creates the file; one that exists is refused unless sobrescribir. False with the reason.
  bool abrir(const std::string& ruta, bool sobrescribir, std::string& error);

  /// Writes the saved state the session goes on from, before any event: the recording then
  /// holds all it needs to be played.
  void anotar_inicio(const std::string& estado);

  /// Writes the line of an event taken at the given pass, if the program acts on it.
  void anotar(std::int64_t pasada, const SDL_Event& evento);

  /// Writes the run line of a session of the given passes and closes the file. False with the
  /// reason when any line could not be written.
  bool terminar(std::int64_t pasadas, std::string& error);

  /// Closes the file and removes it: a session that never started has nothing to keep.
  void descartar();

 private:
  void escribir(const std::string& linea);

  std::FILE* archivo_ = nullptr;
  std::string ruta_;
  int fallo_ = 0;  // errno of the first line that could not be written, 0 while none
};
