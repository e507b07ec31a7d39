// escribir_entero - every file the programs write goes in whole or not at all: the new content
// goes to a new file beside the target, which takes the target's name only once it is whole
// and on the disk, so that nothing the user had is truncated or lost on the way
#include "base/escribir_entero.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

#ifndef __EMSCRIPTEN__
#ifndef RENAME_NOREPLACE
constexpr unsigned kRenameNoreplace = 1;
#else
constexpr unsigned kRenameNoreplace = RENAME_NOREPLACE;
#endif
#endif

std::string carpeta_de(const std::string& ruta) {
  const std::size_t barra = ruta.rfind('/');
  if (barra == std::string::npos) {
    return ".";
  }
  return barra == 0 ? "/" : ruta.substr(0, barra);
}

// Six characters that make the new file's name unlikely to be taken: the clock and the
// attempt, mixed; a name taken all the same is tried again.
std::string cola(int intento) {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  std::uint64_t x = static_cast<std::uint64_t>(t.tv_nsec) ^
                    (static_cast<std::uint64_t>(t.tv_sec) << 20) ^
                    (static_cast<std::uint64_t>(getpid()) << 40) ^
                    (static_cast<std::uint64_t>(intento) * 0x9E3779B97F4A7C15ull);
  static constexpr char kLetras[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string s = ".";
  for (int i = 0; i < 6; ++i) {
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9ull;
    s += kLetras[x % (sizeof kLetras - 1)];
  }
  return s;
}

// Renames without replacing what may be there; a file system that cannot do that in one
// step gets a hard link, which fails the same way for a name that is taken.
bool renombrar_sin_pisar(const std::string& de, const std::string& a) {
#ifdef __EMSCRIPTEN__
  // The web page's files live in its memory, written by this program alone, and have no hard
  // links: a name found free stays free until the rename.
  struct stat e {};
  if (lstat(a.c_str(), &e) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(de.c_str(), a.c_str()) == 0;
#else
  if (syscall(SYS_renameat2, AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), kRenameNoreplace) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
    return false;
  }
  if (link(de.c_str(), a.c_str()) != 0) {
    return false;
  }
  unlink(de.c_str());
  return true;
#endif
}

}  // namespace

std::string destino_de(const std::string& ruta) {
  struct stat e {};
  if (lstat(ruta.c_str(), &e) == 0 && S_ISLNK(e.st_mode)) {
    if (char* real = realpath(ruta.c_str(), nullptr)) {
      std::string destino = real;
      std::free(real);
      return destino;
    }
  }
  return ruta;
}

std::string tipo_de_salida(const std::string& ruta, bool& existe, bool& regular) {
  struct stat e {};
  existe = stat(ruta.c_str(), &e) == 0;
  regular = !existe || S_ISREG(e.st_mode);
  if (existe && S_ISDIR(e.st_mode)) {
    return "is a folder, not a file";
  }
  return {};
}

int crear_al_lado(const std::string& ruta, std::string& nuevo, std::string& error) {
  struct stat e {};
  const bool hay = stat(ruta.c_str(), &e) == 0 && S_ISREG(e.st_mode);
  for (int intento = 0; intento < 100; ++intento) {
    nuevo = ruta + cola(intento);
    const int fd =
        open(nuevo.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, hay ? 0600 : 0666);
    if (fd >= 0) {
      // The file it replaces keeps its permissions; a new one has the umask's.
      if (hay) {
        fchmod(fd, e.st_mode & 07777);
      }
      return fd;
    }
    if (errno != EEXIST) {
      error = std::strerror(errno);
      nuevo.clear();
      return -1;
    }
  }
  error = "every name tried beside it is taken";
  nuevo.clear();
  return -1;
}

int abrir_sin_esperar(const std::string& ruta, std::string& error) {
  const int fd = open(ruta.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno == ENXIO ? "is a FIFO that nobody reads" : std::strerror(errno);
    return -1;
  }
  const int banderas = fcntl(fd, F_GETFL);
  if (banderas < 0 || fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    close(fd);
    return -1;
  }
  return fd;
}

bool tiene_nombre(int fd) {
  struct stat e {};
  return fstat(fd, &e) == 0 && e.st_nlink > 0;
}

bool colocar(int fd, const std::string& nuevo, const std::string& ruta, bool sobrescribir,
             std::string& error) {
  if (fsync(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  // A folder removed meanwhile took the new file with it: there is nothing to rename.
  if (!tiene_nombre(fd)) {
    error = "the folder " + carpeta_de(ruta) + " was removed while the file was written";
    return false;
  }
  const bool hecho = sobrescribir ? std::rename(nuevo.c_str(), ruta.c_str()) == 0
                                  : renombrar_sin_pisar(nuevo, ruta);
  if (!hecho) {
    error = errno == EEXIST ? "already exists" : std::strerror(errno);
    return false;
  }
  // The new name is on the disk too once the folder is.
  const int carpeta = open(carpeta_de(ruta).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (carpeta >= 0) {
    fsync(carpeta);
    close(carpeta);
  }
  return true;
}

EscrituraEntera::~EscrituraEntera() {
  descartar();
}

bool EscrituraEntera::abrir(const std::string& ruta, bool sobrescribir, std::string& error) {
  descartar();
  ruta_ = destino_de(ruta);
  sobrescribir_ = sobrescribir;
  bool existe = false;
  bool regular = true;
  error = tipo_de_salida(ruta_, existe, regular);
  if (!error.empty()) {
    return false;
  }
  if (existe && !sobrescribir) {
    error = "already exists";
    return false;
  }
  // A file the user may not write is not replaced either, as a write over it would fail.
  if (existe && access(ruta_.c_str(), W_OK) != 0) {
    error = std::strerror(errno);
    return false;
  }
  const int fd = regular ? crear_al_lado(ruta_, nuevo_, error) : abrir_sin_esperar(ruta_, error);
  if (fd < 0) {
    return false;
  }
  archivo_ = fdopen(fd, "wb");
  if (archivo_ == nullptr) {
    error = std::strerror(errno);
    close(fd);
    descartar();
    return false;
  }
  return true;
}

bool EscrituraEntera::terminar(std::string& error) {
  if (archivo_ == nullptr) {
    error = "nothing is being written";
    return false;
  }
  errno = 0;
  bool ok = std::fflush(archivo_) == 0 && std::ferror(archivo_) == 0;
  if (!ok) {
    error = std::strerror(errno != 0 ? errno : EIO);
  } else if (!nuevo_.empty()) {
    ok = colocar(fileno(archivo_), nuevo_, ruta_, sobrescribir_, error);
    if (ok) {
      nuevo_.clear();  // it is the target now
    }
  }
  const bool cerrado = std::fclose(archivo_) == 0;
  archivo_ = nullptr;
  if (ok && !cerrado) {
    error = std::strerror(errno);
    ok = false;
  }
  if (!ok) {
    descartar();
    return false;
  }
  nuevo_.clear();
  return true;
}

void EscrituraEntera::descartar() {
  if (archivo_ != nullptr) {
    std::fclose(archivo_);
    archivo_ = nullptr;
  }
  if (!nuevo_.empty()) {
    unlink(nuevo_.c_str());
    nuevo_.clear();
  }
}

bool escribir_entero(const std::string& ruta, const std::string& contenido, bool sobrescribir,
                     std::string& error) {
  EscrituraEntera escritura;
  if (!escritura.abrir(ruta, sobrescribir, error)) {
    return false;
  }
  errno = 0;
  if (std::fwrite(contenido.data(), 1, contenido.size(), escritura.archivo()) != contenido.size()) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return escritura.terminar(error);
}
