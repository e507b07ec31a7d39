// grabacion - a session written down as it is played, in the script's text form
#include "formatos/grabacion.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/escribir_entero.h"
#include "formatos/guion.h"

namespace {

constexpr const char* kEnUso = "in use: another program is recording to it";

// The lock is taken without waiting: a program that finds it held stops at once.
bool bloquear(int fd) {
  return flock(fd, LOCK_EX | LOCK_NB) == 0;
}

// Whether the name still leads to the open file: another program may have put a file of its
// own in its place since it was opened.
bool sigue_en(int fd, const std::string& ruta) {
  struct stat abierto {};
  struct stat nombrado {};
  return fstat(fd, &abierto) == 0 && stat(ruta.c_str(), &nombrado) == 0 &&
         abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

}  // namespace

std::string linea_de_evento(std::int64_t pasada, const SDL_Event& evento) {
  const PalabraEvento* p = palabra_por_tipo(evento.type);
  if (p == nullptr) {
    return std::string();
  }
  std::string linea = "at " + std::to_string(pasada) + ' ' + p->palabra;
  switch (p->carga) {
    case Carga::tecla: {
      // The keys the program ignores have no name and no line.
      const char* nombre = nombre_de_tecla(evento.key.keysym.sym);
      return nombre != nullptr ? linea + ' ' + nombre : std::string();
    }
    case Carga::posicion:
      return linea + ' ' + std::to_string(evento.motion.x) + ' ' + std::to_string(evento.motion.y);
    // Any button draws; where it was pressed does not count, the last motion does.
    case Carga::boton:
    case Carga::nada:
      return linea;
  }
  return std::string();
}

Grabacion::~Grabacion() {
  descartar();
}

bool Grabacion::abrir(const std::string& ruta, bool sobrescribir, std::string& error) {
  ruta_ = ruta;
  fallo_ = 0;
  aviso_pendiente_ = false;
  lineas_ = 0;
  fin_ = 0;
  if (!abrir_archivo(ruta, sobrescribir, error)) {
    return false;
  }
  // The format's line goes first: a file that cannot take it stops the program at once.
  escribir(kCabeceraGrabacion);
  if (fallo_ != 0) {
    error = std::strerror(fallo_);
    descartar();
    return false;
  }
  return true;
}

bool Grabacion::anotar_inicio(const std::string& estado, std::string& error) {
  // Line by line, so that the end line counts them.
  std::size_t desde = 0;
  for (std::size_t salto = estado.find('\n'); salto != std::string::npos;
       desde = salto + 1, salto = estado.find('\n', desde)) {
    escribir(estado.substr(desde, salto - desde));
  }
  if (fallo_ != 0) {
    error = std::strerror(fallo_);
    aviso_pendiente_ = false;
    return false;
  }
  return true;
}

bool Grabacion::abrir_archivo(const std::string& nombre, bool sobrescribir, std::string& error) {
  // A link is followed, as a plain write would follow it: the new file goes beside what it
  // names, and takes that file's place, leaving the link as it is.
  const std::string ruta = destino_de(nombre);
  ruta_ = ruta;
  // Another program may create, replace or remove the file between the steps below; a step
  // that finds the name changed starts over.
  for (int intento = 0; intento < 100; ++intento) {
    if (crear(ruta, error)) {
      return true;
    }
    if (errno != EEXIST) {
      return false;
    }
    const int viejo = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (viejo < 0 && errno == ENOENT) {
      continue;
    }
    if (viejo < 0) {
      error = std::strerror(errno);
      return false;
    }
    struct stat e {};
    fstat(viejo, &e);
    if (S_ISDIR(e.st_mode)) {
      close(viejo);
      error = "is a folder, not a file";
      return false;
    }
    if (S_ISREG(e.st_mode) && !bloquear(viejo)) {
      close(viejo);
      error = kEnUso;
      return false;
    }
    if (!sobrescribir) {
      close(viejo);
      error = "already exists (--force overwrites it)";
      return false;
    }
    if (!S_ISREG(e.st_mode)) {
      // A device or a FIFO holds no recording to keep: written as it is, never removed, and
      // opened without waiting for a reader that may never come.
      close(viejo);
      fd_ = abrir_sin_esperar(ruta, error);
      return fd_ >= 0;
    }
    if (!sigue_en(viejo, ruta)) {
      close(viejo);
      continue;
    }
    return reemplazar(viejo, error);
  }
  error = "keeps being replaced by another program";
  return false;
}

// A file that was not there: made, locked and written in place. False with errno EEXIST when
// the name is taken.
bool Grabacion::crear(const std::string& ruta, std::string& error) {
  const int fd = open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int motivo = errno;
    error = std::strerror(motivo);
    errno = motivo;
    return false;
  }
  creado_ = true;
  // Another program that opened the new file first holds its lock, and replaces it.
  if (!bloquear(fd)) {
    close(fd);
    creado_ = false;
    error = kEnUso;
    errno = EBUSY;
    return false;
  }
  fd_ = fd;
  return true;
}

// The recording in the way, locked: the session is written to a new file beside it, with its
// permissions, that takes its name when the session ends (colocar). Until then the older
// recording is whole, whatever happens to the session.
bool Grabacion::reemplazar(int antiguo, std::string& error) {
  antiguo_ = antiguo;
  const int fd = crear_al_lado(ruta_, nuevo_, error);
  if (fd < 0) {
    descartar();
    return false;
  }
  // No other program knows the new file's name yet: the lock is free.
  bloquear(fd);
  fd_ = fd;
  return true;
}

// The new file takes the older recording's name, with the older one's lock, once the session
// is whole. A session whose lines stopped keeps the older recording in place, and its own
// file beside it, named by the notice that said so.
bool Grabacion::colocar(std::string& error) {
  if (nuevo_.empty() || fallo_ != 0) {
    return fallo_ == 0;
  }
  if (!::colocar(fd_, nuevo_, ruta_, true, error)) {
    std::remove(nuevo_.c_str());
    nuevo_.clear();
    return false;
  }
  nuevo_.clear();
  close(antiguo_);
  antiguo_ = -1;
  return true;
}

void Grabacion::anotar(std::int64_t pasada, const SDL_Event& evento) {
  const std::string linea = linea_de_evento(pasada, evento);
  if (!linea.empty()) {
    const std::int64_t donde = fin_;
    const std::int64_t antes = lineas_;
    escribir(linea);
    if (lineas_ > antes) {
      pasadas_.push_back(pasada);
      comienzos_.push_back(donde);
    }
  }
}

void Grabacion::cortar(std::int64_t pasada) {
  const auto primera = std::lower_bound(pasadas_.begin(), pasadas_.end(), pasada);
  if (primera == pasadas_.end()) {
    return;
  }
  const std::size_t k = static_cast<std::size_t>(primera - pasadas_.begin());
  // A file that cannot be cut back (a pipe, a device) would hold a session that never was:
  // the recording stops there, and the program ends saying why.
  if (fd_ >= 0 && fallo_ == 0) {
    if (ftruncate(fd_, comienzos_[k]) != 0 || lseek(fd_, comienzos_[k], SEEK_SET) < 0) {
      fallar(errno);
    } else {
      fin_ = comienzos_[k];
    }
  }
  // One line went for each event dropped; the format's line and a saved state at the head
  // stay counted, so the end line still counts every line before it.
  lineas_ -= static_cast<std::int64_t>(pasadas_.size() - k);
  pasadas_.resize(k);
  comienzos_.resize(k);
}

bool Grabacion::terminar(std::int64_t pasadas, std::string& error) {
  error.clear();
  escribir("run " + std::to_string(pasadas));
  escribir(std::string(kFinGrabacion) + ' ' + std::to_string(lineas_));
  const bool avisado = fallo_ != 0 && !aviso_pendiente_;
  if (fd_ >= 0 && fallo_ == 0 && nuevo_.empty() && creado_ && !tiene_nombre(fd_)) {
    // Its folder went while it was written: nothing of the session is left to keep.
    error = "the folder was removed during the session: the recording is lost";
    fallo_ = ENOENT;
  } else if (fd_ >= 0 && fallo_ == 0 && creado_ && fsync(fd_) != 0) {
    fallar(errno);
  }
  const bool ok = fallo_ == 0 && colocar(error);
  if (fallo_ != 0 && error.empty() && !avisado) {
    error = motivo_del_fallo();
  }
  creado_ = false;  // whatever was written is the user's now
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  if (antiguo_ >= 0) {
    close(antiguo_);
    antiguo_ = -1;
  }
  nuevo_.clear();
  return ok;
}

bool Grabacion::tomar_aviso(std::string& aviso) {
  if (!aviso_pendiente_) {
    return false;
  }
  aviso_pendiente_ = false;
  aviso = motivo_del_fallo();
  return true;
}

std::string Grabacion::motivo_del_fallo() const {
  std::string motivo = std::strerror(fallo_);
  motivo += "; the recording stops at its last whole line";
  if (!nuevo_.empty()) {
    motivo += ", in " + nuevo_ + ", and " + ruta_ + " is kept as it was";
  }
  return motivo;
}

void Grabacion::fallar(int numero) {
  if (fallo_ == 0) {
    fallo_ = numero != 0 ? numero : EIO;
    aviso_pendiente_ = true;
  }
}

void Grabacion::descartar() {
  if (fd_ >= 0) {
    close(fd_);
    fd_ = -1;
  }
  // Only what this recording made goes: never a device, never the recording it was to replace.
  if (!nuevo_.empty()) {
    std::remove(nuevo_.c_str());
    nuevo_.clear();
  } else if (creado_) {
    std::remove(ruta_.c_str());
  }
  creado_ = false;
  if (antiguo_ >= 0) {
    close(antiguo_);
    antiguo_ = -1;
  }
}

void Grabacion::escribir(const std::string& linea) {
  // After the first failure nothing more is written: a gap would replay a different session.
  if (fd_ < 0 || fallo_ != 0) {
    return;
  }
  // One write for the whole line, so that a reader, or a kill, sees whole lines only.
  const std::string texto = linea + '\n';
  std::size_t hecho = 0;
  while (hecho < texto.size()) {
    const ssize_t n = write(fd_, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      // What went of the line is taken back, so that the file ends at its last whole line
      // and reads as cut short.
      const int motivo = n < 0 ? errno : ENOSPC;
      if (hecho > 0 && ftruncate(fd_, fin_) == 0) {
        lseek(fd_, fin_, SEEK_SET);
      }
      fallar(motivo);
      return;
    }
    hecho += static_cast<std::size_t>(n);
  }
  fin_ += static_cast<std::int64_t>(texto.size());
  ++lineas_;
}
