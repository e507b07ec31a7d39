// grabacion - a session written down as it is played, in the script's text form
#include "app/grabacion.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/guion.h"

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

std::string en(std::int64_t pasada, const std::string& resto) {
  return "at " + std::to_string(pasada) + ' ' + resto;
}

// The keys the program ignores have no name and no line.
std::string tecla(std::int64_t pasada, const char* tipo, SDLKey sym) {
  const char* nombre = nombre_de_tecla(sym);
  return nombre != nullptr ? en(pasada, std::string(tipo) + ' ' + nombre) : std::string();
}

}  // namespace

std::string linea_de_evento(std::int64_t pasada, const SDL_Event& evento) {
  switch (evento.type) {
    case SDL_KEYDOWN:
      return tecla(pasada, "keydown", evento.key.keysym.sym);
    case SDL_KEYUP:
      return tecla(pasada, "keyup", evento.key.keysym.sym);
    case SDL_MOUSEMOTION:
      return en(pasada, "motion " + std::to_string(evento.motion.x) + ' ' +
                            std::to_string(evento.motion.y));
    // Any button draws; where it was pressed does not count, the last motion does.
    case SDL_MOUSEBUTTONDOWN:
      return en(pasada, "buttondown");
    case SDL_MOUSEBUTTONUP:
      return en(pasada, "buttonup");
    case SDL_QUIT:
      return en(pasada, "quit");
    default:
      return std::string();
  }
}

Grabacion::~Grabacion() {
  descartar();
}

bool Grabacion::abrir(const std::string& ruta, bool sobrescribir, std::string& error) {
  ruta_ = ruta;
  fallo_ = 0;
  lineas_ = 0;
  if (!abrir_archivo(ruta, sobrescribir, error)) {
    return false;
  }
  // The format's line goes first; nothing of the session yet, so the older recording stays.
  escribir(kCabeceraGrabacion);
  return true;
}

void Grabacion::anotar_inicio(const std::string& estado) {
  // Line by line, so that the end line counts them.
  std::size_t desde = 0;
  for (std::size_t salto = estado.find('\n'); salto != std::string::npos;
       desde = salto + 1, salto = estado.find('\n', desde)) {
    escribir(estado.substr(desde, salto - desde));
  }
}

bool Grabacion::abrir_archivo(const std::string& nombre, bool sobrescribir, std::string& error) {
  // A link is followed, as a plain write would follow it: the new file goes beside what it
  // names, and takes that file's place, leaving the link as it is.
  std::string ruta = nombre;
  struct stat enlace {};
  if (lstat(nombre.c_str(), &enlace) == 0 && S_ISLNK(enlace.st_mode)) {
    if (char* destino = realpath(nombre.c_str(), nullptr)) {
      ruta = destino;
      std::free(destino);
    }
  }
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
      // A device or a FIFO holds no recording to keep: written as it is, never removed.
      close(viejo);
      archivo_ = std::fopen(ruta.c_str(), "w");
      if (archivo_ == nullptr) {
        error = std::strerror(errno);
        return false;
      }
      return true;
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
  archivo_ = fdopen(fd, "w");
  if (archivo_ == nullptr) {
    error = std::strerror(errno);
    close(fd);
    descartar();
    errno = EIO;
    return false;
  }
  return true;
}

// The recording in the way, locked: the session is written to a new file beside it, with its
// permissions, that takes its name once the session's first line is written (colocar).
bool Grabacion::reemplazar(int antiguo, std::string& error) {
  antiguo_ = antiguo;
  std::vector<char> plantilla(ruta_.begin(), ruta_.end());
  const std::string cola = ".XXXXXX";
  plantilla.insert(plantilla.end(), cola.begin(), cola.end());
  plantilla.push_back('\0');
  const int fd = mkostemp(plantilla.data(), O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    descartar();
    return false;
  }
  nuevo_ = plantilla.data();
  struct stat e {};
  if (fstat(antiguo, &e) == 0) {
    fchmod(fd, e.st_mode & 07777);
  }
  // No other program knows the new file's name yet: the lock is free.
  bloquear(fd);
  archivo_ = fdopen(fd, "w");
  if (archivo_ == nullptr) {
    error = std::strerror(errno);
    close(fd);
    descartar();
    return false;
  }
  return true;
}

// The new file takes the older recording's name, once; the older one's lock goes with it.
// From the session's first line on, the file is the session's, kept whatever happens.
void Grabacion::colocar() {
  creado_ = false;
  if (nuevo_.empty()) {
    return;
  }
  if (std::rename(nuevo_.c_str(), ruta_.c_str()) != 0) {
    // Nothing more is written: the older recording stays, and the program ends saying why.
    if (fallo_ == 0) {
      fallo_ = errno;
    }
    std::remove(nuevo_.c_str());
  }
  nuevo_.clear();
  close(antiguo_);
  antiguo_ = -1;
}

void Grabacion::anotar(std::int64_t pasada, const SDL_Event& evento) {
  const std::string linea = linea_de_evento(pasada, evento);
  if (!linea.empty()) {
    colocar();
    const long donde = archivo_ != nullptr ? std::ftell(archivo_) : -1;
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
  if (archivo_ != nullptr && fallo_ == 0) {
    errno = 0;
    if (comienzos_[k] < 0 || std::fflush(archivo_) != 0 ||
        ftruncate(fileno(archivo_), comienzos_[k]) != 0 || std::fseek(archivo_, 0, SEEK_END) != 0) {
      fallo_ = errno != 0 ? errno : EIO;
    }
  }
  // One line went for each event dropped; the format's line and a saved state at the head
  // stay counted, so the end line still counts every line before it.
  lineas_ -= static_cast<std::int64_t>(pasadas_.size() - k);
  pasadas_.resize(k);
  comienzos_.resize(k);
}

bool Grabacion::terminar(std::int64_t pasadas, std::string& error) {
  colocar();
  escribir("run " + std::to_string(pasadas));
  escribir(std::string(kFinGrabacion) + ' ' + std::to_string(lineas_));
  if (archivo_ != nullptr && std::fclose(archivo_) != 0 && fallo_ == 0) {
    fallo_ = errno;
  }
  archivo_ = nullptr;
  if (fallo_ != 0) {
    error = std::strerror(fallo_);
    return false;
  }
  return true;
}

void Grabacion::descartar() {
  if (archivo_ != nullptr) {
    std::fclose(archivo_);
    archivo_ = nullptr;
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
  if (archivo_ == nullptr || fallo_ != 0) {
    return;
  }
  errno = 0;
  if (std::fputs(linea.c_str(), archivo_) == EOF || std::fputc('\n', archivo_) == EOF ||
      std::fflush(archivo_) != 0) {
    fallo_ = errno != 0 ? errno : EIO;
    return;
  }
  ++lineas_;
}
