// fuente_guion - the bytes of a script from a file, a FIFO, a pipe or a terminal
#include "formatos/fuente_guion.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/leer_archivo.h"

namespace {

// A folder reads as nothing and a device (/dev/zero, /dev/urandom) as a line without end;
// neither is ever a script. A FIFO or a pipe is waited on.
constexpr const char* kGuion = "a script";

bool detenido(const volatile std::sig_atomic_t* parar) {
  return parar != nullptr && *parar != 0;
}

}  // namespace

FuenteGuion::~FuenteGuion() {
  if (propio_) {
    close(fd_);
  }
}

bool FuenteGuion::abrir(const std::string& ruta, std::string& error) {
  if (ruta != "-") {
    fd_ = abrir_para_leer(ruta, kGuion, true, espera_, error);
    propio_ = fd_ >= 0;
    return propio_;
  }
  struct stat e {};
  if (fstat(STDIN_FILENO, &e) != 0) {
    error = std::string("cannot read standard input: ") + std::strerror(errno);
    return false;
  }
  // A terminal is where a user types a script by hand.
  const std::string motivo = isatty(STDIN_FILENO) ? "" : motivo_de_tipo(e.st_mode, kGuion, true);
  if (!motivo.empty()) {
    error = "standard input " + motivo;
    return false;
  }
  fd_ = STDIN_FILENO;
  espera_ = !S_ISREG(e.st_mode);
  return true;
}

long FuenteGuion::leer(char* destino, std::size_t n, const volatile std::sig_atomic_t* parar,
                       std::string& error) {
  if (espera_) {
    return esperar_y_leer(destino, n, parar, error);
  }
  for (;;) {
    if (detenido(parar)) {
      error = "interrupted";
      return -1;
    }
    const ssize_t leidos = read(fd_, destino, n);
    if (leidos >= 0) {
      return static_cast<long>(leidos);
    }
    if (errno != EINTR) {
      error = std::strerror(errno);
      return -1;
    }
  }
}

// The signals that stop a replay are held back from the check of the flag to the wait, and
// let through only inside it (ppoll): one that comes in between ends the wait at once instead
// of being lost, and a handler that restarts interrupted calls cannot keep the wait going.
long FuenteGuion::esperar_y_leer(char* destino, std::size_t n,
                                 const volatile std::sig_atomic_t* parar, std::string& error) {
  sigset_t senales;
  sigset_t antes;
  sigemptyset(&senales);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    sigaddset(&senales, s);
  }
  sigprocmask(SIG_BLOCK, &senales, &antes);
  long resultado = -1;
  for (;;) {
    if (detenido(parar)) {
      error = "interrupted";
      break;
    }
    pollfd p{fd_, POLLIN, 0};
    if (ppoll(&p, 1, nullptr, &antes) < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = std::strerror(errno);
      break;
    }
    const ssize_t leidos = read(fd_, destino, n);
    if (leidos >= 0) {
      resultado = static_cast<long>(leidos);
      break;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      error = std::strerror(errno);
      break;
    }
  }
  sigprocmask(SIG_SETMASK, &antes, nullptr);
  return resultado;
}
