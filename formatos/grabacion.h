// grabacion - a session written down as it is played, in the script's text form
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

/// The script line, without its end, of an event taken at the given pass; empty for an event
/// the program ignores, which a replay need not see.
std::string linea_de_evento(std::int64_t pasada, const SDL_Event& evento);

/// A recording file: the format's line, a line for every event the program acts on, flushed as
/// it is written so that a session ended any way keeps its events, and at the end the run line
/// and the end line (see kCabeceraGrabacion).
///
/// A recording belongs to one program at a time: the file being written is locked (flock), and
/// a program that finds it locked leaves it alone. A recording that replaces an older one is
/// written to a new file in the same folder (its name and six characters more), which takes
/// the older one's name when the session ends whole: until then, whatever happens leaves the
/// older one whole. A line that cannot be written stops the recording there, the file ending
/// at its last whole line.
class Grabacion {
 public:
  Grabacion() = default;
  Grabacion(const Grabacion&) = delete;
  Grabacion& operator=(const Grabacion&) = delete;
  ~Grabacion();

  /// Creates the file; one that exists is refused unless sobrescribir, and one that another
  /// program is recording to always is. False with the reason.
  bool abrir(const std::string& ruta, bool sobrescribir, std::string& error);

  /// Writes the saved state the session goes on from, before any event: the recording then
  /// holds all it needs to be played. False with the reason when it could not be written.
  bool anotar_inicio(const std::string& estado, std::string& error);

  /// Writes the line of an event taken at the given pass, if the program acts on it.
  void anotar(std::int64_t pasada, const SDL_Event& evento);

  /// Cuts the file back to before the first event of pass `pasada` or later: the session
  /// went back to that pass and what came after is not its any more. Every line is flushed
  /// again as it is written. A file that cannot be cut ends the recording as a failed line
  /// does.
  void cortar(std::int64_t pasada);

  /// Writes the run line of a session of the given passes, closes the file and, for one that
  /// replaces an older recording, puts it in its place. False when any line could not be
  /// written, with the reason, or an empty one when tomar_aviso gave it already.
  bool terminar(std::int64_t pasadas, std::string& error);

  /// Once, after a line could not be written: true with the reason and what became of the
  /// files, for the notice and the error line the session shows at once.
  bool tomar_aviso(std::string& aviso);

  /// The file recorded to (a link followed).
  const std::string& ruta() const { return ruta_; }

  /// Closes the file and removes what this recording made: a session that never started has
  /// nothing to keep, and the recording it was to replace stays as it was.
  void descartar();

 private:
  bool abrir_archivo(const std::string& ruta, bool sobrescribir, std::string& error);
  bool crear(const std::string& ruta, std::string& error);
  bool reemplazar(int antiguo, std::string& error);
  bool colocar(std::string& error);
  void escribir(const std::string& linea);
  void fallar(int numero);
  std::string motivo_del_fallo() const;

  int fd_ = -1;
  std::string ruta_;
  std::string nuevo_;    // the new file, until it takes ruta_'s place; empty once it has
  int antiguo_ = -1;     // the recording being replaced, locked until the new one takes its place
  bool creado_ = false;  // ruta_ was made by this recording: descartar removes it
  int fallo_ = 0;        // errno of the first line that could not be written, 0 while none
  bool aviso_pendiente_ = false;         // that failure is not told yet
  std::int64_t lineas_ = 0;              // lines written, the format's line included
  std::int64_t fin_ = 0;                 // bytes of the whole lines written
  std::vector<std::int64_t> pasadas_;    // the pass of each event line written, in order
  std::vector<std::int64_t> comienzos_;  // and where in the file that line starts
};
