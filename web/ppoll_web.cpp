// ppoll_web - the one POSIX call the web build's C library lacks. No signal reaches a program
// in WebAssembly, so the mask has nothing to let through: a plain poll waits the same.
#include <poll.h>
#include <signal.h>
#include <time.h>

extern "C" int ppoll(struct pollfd* fds, nfds_t n, const struct timespec* espera, const sigset_t*) {
  const int ms =
      espera == nullptr ? -1 : static_cast<int>(espera->tv_sec * 1000 + espera->tv_nsec / 1000000);
  return poll(fds, n, ms);
}
