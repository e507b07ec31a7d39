// escribir_entero - every file the programs write goes in whole or not at all: the new content
// goes to a new file beside the target, which takes the target's name only once it is whole
// and on the disk, so that nothing the user had is truncated or lost on the way
#pragma once

#include <cstdio>
#include <string>

/// Writes `contenido` to the file at ruta as EscrituraEntera does. False with the reason.
bool escribir_entero(const std::string& ruta, const std::string& contenido, bool sobrescribir,
                     std::string& error);

/// One output being written. A regular file (or a name that is free) gets a new file beside
/// it, named ruta plus a dot and six characters, made exclusively; terminar puts it in
/// place. A FIFO or a device has nothing to keep: it is opened without waiting (a FIFO
/// nobody reads is refused) and written as it is. A folder is refused. Whatever fails, the
/// target is as it was and the new file is removed.
class EscrituraEntera {
 public:
  EscrituraEntera() = default;
  EscrituraEntera(const EscrituraEntera&) = delete;
  EscrituraEntera& operator=(const EscrituraEntera&) = delete;
  ~EscrituraEntera();

  /// Opens the way to ruta; an existing file there is refused unless sobrescribir, with
  /// "already exists". False with the reason.
  bool abrir(const std::string& ruta, bool sobrescribir, std::string& error);

  /// The stream to write to, between abrir and terminar.
  std::FILE* archivo() const { return archivo_; }

  /// Flushes the content to the disk and puts it in the target's place (never over a file
  /// that came meanwhile, unless sobrescribir). False with the reason, the target as it was.
  bool terminar(std::string& error);

  /// Removes the new file: the target stays as it was.
  void descartar();

 private:
  std::FILE* archivo_ = nullptr;
  std::string ruta_;   // the target, a link it names followed
  std::string nuevo_;  // the new file beside it; empty for a FIFO or a device
  bool sobrescribir_ = false;
};

/// The target a name stands for: a link is followed to what it names, so that the link stays
/// and the file it leads to is replaced.
std::string destino_de(const std::string& ruta);

/// Why ruta cannot be an output, or empty when it can: a folder is refused. `existe` and
/// `regular` say what is there.
std::string tipo_de_salida(const std::string& ruta, bool& existe, bool& regular);

/// Makes a new, empty file beside ruta, exclusively, with the permissions of the file at
/// ruta when there is one. Its descriptor, and its name in nuevo; -1 with the reason.
int crear_al_lado(const std::string& ruta, std::string& nuevo, std::string& error);

/// Opens a FIFO or a device for writing without waiting for a reader, then makes the writes
/// wait as usual. Its descriptor; -1 with the reason.
int abrir_sin_esperar(const std::string& ruta, std::string& error);

/// Syncs the descriptor's file to the disk and gives it ruta's name, over a file there only
/// when sobrescribir, then syncs the folder. The descriptor stays open. False with the
/// reason, nothing renamed.
bool colocar(int fd, const std::string& nuevo, const std::string& ruta, bool sobrescribir,
             std::string& error);

/// True while the open file still has a name: a file whose folder was removed has none.
bool tiene_nombre(int fd);
