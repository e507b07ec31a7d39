// fuente_guion - the bytes of a script from a file, a FIFO, a pipe or a terminal
#pragma once

#include <csignal>
#include <cstddef>
#include <string>

/// Where a script is read from. What can hold no script is refused when it is opened; a FIFO,
/// a pipe or a terminal is waited on for as long as it takes, but a signal ends the wait.
class FuenteGuion {
 public:
  FuenteGuion() = default;
  FuenteGuion(const FuenteGuion&) = delete;
  FuenteGuion& operator=(const FuenteGuion&) = delete;
  ~FuenteGuion();

  /// Opens the path, or standard input for "-". False with the reason for a folder, a device
  /// (a terminal on standard input excepted) or a path that cannot be opened.
  bool abrir(const std::string& ruta, std::string& error);

  /// Reads what comes next, at most n bytes: the count read, 0 at the end, or -1 with the
  /// reason when the read fails or when *parar (a signal handler's flag, which may be null)
  /// is nonzero before or during a wait.
  long leer(char* destino, std::size_t n, const volatile std::sig_atomic_t* parar,
            std::string& error);

 private:
  long esperar_y_leer(char* destino, std::size_t n, const volatile std::sig_atomic_t* parar,
                      std::string& error);

  int fd_ = -1;
  bool propio_ = false;  // opened here, closed here; standard input is left open
  bool espera_ = false;  // data comes when a writer sends it: a FIFO, a pipe, a terminal
};
