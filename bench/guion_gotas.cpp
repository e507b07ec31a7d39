// guion_gotas - prints the script of a long drop session, for sandbox-replay
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "harness/azar.h"
#include "harness/escenas.h"

namespace {

// The seed of the sessions the README measures.
constexpr unsigned long long kSemilla = 0x5EED1234u;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: guion_gotas DROPS [SEED]\n");
    return 2;
  }
  char* fin = nullptr;
  // strtol sets errno on overflow but never clears it, so an old value would read as a failure.
  errno = 0;
  const long gotas = std::strtol(argv[1], &fin, 10);
  if (errno != 0 || *fin != '\0' || gotas < 0 || gotas > 10000000) {
    std::fprintf(stderr, "guion_gotas: DROPS must be a whole number from 0 to 10000000\n");
    return 2;
  }
  unsigned long long semilla = kSemilla;
  if (argc == 3) {
    errno = 0;
    // Base 0 also takes hexadecimal, so 0x10 is 16, while DROPS is read in base 10 only.
    semilla = std::strtoull(argv[2], &fin, 0);
    // strtoull accepts a minus sign and wraps the value, turning -1 into the largest one, hence
    // the test for a leading '-'.
    if (errno != 0 || *fin != '\0' || argv[2][0] == '-') {
      std::fprintf(stderr, "guion_gotas: SEED must be a whole number of up to 64 bits\n");
      return 2;
    }
  }
  Azar azar(semilla);
  std::fputs(guion_de_gotas(azar, static_cast<int>(gotas)).c_str(), stdout);
  return 0;
}
