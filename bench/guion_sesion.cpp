// guion_sesion - prints the script of a long session, for measuring sandbox-replay
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "harness/azar.h"
#include "harness/escenas.h"

namespace {

// The seed of the sessions docs/benchmarks.md measures.
constexpr unsigned long long kSemilla = 0x5EED1234u;

constexpr const char* kUso =
    "usage: guion_sesion drops COUNT [SEED]\n"
    "       guion_sesion regions COUNT RMIN RMAX [SEED]\n";

// A whole number from min to max, or false after the error line.
bool leer(const char* texto, const char* que, long long min, long long max, long long& v) {
  char* fin = nullptr;
  errno = 0;
  v = std::strtoll(texto, &fin, 0);
  // With no digits at all strtoll leaves fin at texto and returns 0, so without the fin test an
  // empty text would pass for a zero.
  if (errno != 0 || fin == texto || *fin != '\0' || v < min || v > max) {
    std::fprintf(stderr, "guion_sesion: %s must be a whole number from %lld to %lld\n", que, min,
                 max);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // argc is tested first, so argv[1] is compared only when it exists.
  const bool gotas = argc >= 3 && std::strcmp(argv[1], "drops") == 0;
  const bool regiones = argc >= 5 && std::strcmp(argv[1], "regions") == 0;
  // Also the index of the optional SEED: argv[3] after drops COUNT, argv[5] after regions COUNT
  // RMIN RMAX.
  const int argumentos = gotas ? 3 : 5;
  if ((!gotas && !regiones) || argc > argumentos + 1) {
    std::fputs(kUso, stderr);
    return 2;
  }
  long long cuenta = 0, rmin = 0, rmax = 0, semilla = kSemilla;
  // The tests run left to right and stop at the first failure, so one error line is printed. RMIN
  // must be read before RMAX because it is RMAX's lower limit: 800 600 is refused. Without a SEED,
  // semilla keeps kSemilla.
  if (!leer(argv[2], "COUNT", 0, 10000000, cuenta) ||
      (regiones &&
       (!leer(argv[3], "RMIN", 1, 30000, rmin) || !leer(argv[4], "RMAX", rmin, 30000, rmax))) ||
      (argc == argumentos + 1 &&
       !leer(argv[argumentos], "SEED", 0, 0x7FFFFFFFFFFFFFFFll, semilla))) {
    return 2;
  }
  Azar azar(static_cast<std::uint64_t>(semilla));
  const std::string guion = gotas
                                ? guion_de_gotas(azar, static_cast<int>(cuenta))
                                : guion_de_regiones(azar, static_cast<int>(cuenta),
                                                    static_cast<int>(rmin), static_cast<int>(rmax));
  std::fputs(guion.c_str(), stdout);
  return 0;
}
