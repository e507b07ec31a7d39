// leer_archivo - every file the programs read is looked at before it is opened, opened without
// waiting and never as a terminal of the program's own, and read no further than its cap
#include "base/leer_archivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// Reads fd from where it stands, at most limite bytes. The size is only a first guess: the
// file may grow or shrink while it is read.
bool leer_hasta(int fd, std::size_t limite, off_t tamano, std::string& bytes, std::string& error) {
  bytes.resize(std::min(limite, static_cast<std::size_t>(std::max<off_t>(tamano, 0)) + 1));
  std::size_t leidos = 0;
  for (;;) {
    if (leidos == bytes.size()) {
      if (leidos == limite) {
        break;
      }
      bytes.resize(std::min(limite, 2 * bytes.size()));
    }
    const ssize_t n = read(fd, bytes.data() + leidos, bytes.size() - leidos);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      error = std::strerror(errno);
      bytes.clear();
      return false;
    }
    if (n == 0) {
      break;
    }
    leidos += static_cast<std::size_t>(n);
  }
  bytes.resize(leidos);
  return true;
}

std::string muy_grande(std::size_t tope, const char* que) {
  return "larger than the " + std::to_string(tope) + " bytes " + que + " may take";
}

// Opens the regular file at ruta and reads it, at most tope bytes; with entero, one that holds
// more is refused, before a byte is read when its size says so already.
bool leer_regular(const std::string& ruta, std::size_t tope, const char* que, bool entero,
                  std::string& bytes, std::string& error) {
  bool espera = false;
  const int fd = abrir_para_leer(ruta, que, false, espera, error);
  if (fd < 0) {
    return false;
  }
  struct stat e {};
  bool ok = fstat(fd, &e) == 0;
  if (!ok) {
    error = std::strerror(errno);
  } else if (entero && static_cast<std::uintmax_t>(std::max<off_t>(e.st_size, 0)) > tope) {
    error = muy_grande(tope, que);
    ok = false;
  }
  // One byte past the cap tells a file that grew beyond it from one that holds just as much.
  ok = ok && leer_hasta(fd, entero ? tope + 1 : tope, e.st_size, bytes, error);
  close(fd);
  if (ok && entero && bytes.size() > tope) {
    error = muy_grande(tope, que);
    ok = false;
  }
  if (!ok) {
    bytes.clear();
  }
  return ok;
}

}  // namespace

std::string motivo_de_tipo(mode_t modo, const char* que, bool flujo) {
  const char* tipo = nullptr;
  if (S_ISDIR(modo)) {
    tipo = "a folder";
  } else if (S_ISCHR(modo) || S_ISBLK(modo)) {
    tipo = "a device";  // /dev/zero streams without end, a terminal is the user's
  } else if (S_ISFIFO(modo) && !flujo) {
    tipo = "a FIFO";
  } else if (S_ISSOCK(modo) && !flujo) {
    tipo = "a socket";
  } else if (!S_ISREG(modo) && !S_ISFIFO(modo) && !S_ISSOCK(modo)) {
    return std::string("is not a regular file, so not ") + que;
  }
  if (tipo == nullptr) {
    return "";
  }
  return std::string("is ") + tipo + ", not " + que;
}

int abrir_para_leer(const std::string& ruta, const char* que, bool flujo, bool& espera,
                    std::string& error) {
  struct stat e {};
  if (stat(ruta.c_str(), &e) != 0) {
    error = std::strerror(errno);
    return -1;
  }
  error = motivo_de_tipo(e.st_mode, que, flujo);
  if (!error.empty()) {
    return -1;
  }
  const int fd = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  if (fstat(fd, &e) != 0) {
    error = std::strerror(errno);
  } else {
    error = motivo_de_tipo(e.st_mode, que, flujo);
  }
  if (!error.empty()) {
    close(fd);
    return -1;
  }
  espera = !S_ISREG(e.st_mode);
  return fd;
}

bool leer_archivo(const std::string& ruta, std::size_t tope, const char* que, std::string& bytes,
                  std::string& error) {
  return leer_regular(ruta, tope, que, true, bytes, error);
}

bool leer_principio(const std::string& ruta, std::size_t tope, const char* que, std::string& bytes,
                    std::string& error) {
  return leer_regular(ruta, tope, que, false, bytes, error);
}
