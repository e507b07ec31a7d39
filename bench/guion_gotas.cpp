// guion_gotas - prints the script of a long drop session, for sandbox-replay
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "bench/guion_gotas.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: guion_gotas DROPS [SEED]\n");
    return 2;
  }
  char* fin = nullptr;
  errno = 0;
  const long gotas = std::strtol(argv[1], &fin, 10);
  if (errno != 0 || *fin != '\0' || gotas < 0 || gotas > 10000000) {
    std::fprintf(stderr, "guion_gotas: DROPS must be a whole number from 0 to 10000000\n");
    return 2;
  }
  unsigned long semilla = 0x5EED1234u;
  if (argc == 3) {
    errno = 0;
    semilla = std::strtoul(argv[2], &fin, 0);
    if (errno != 0 || *fin != '\0' || semilla > 0xFFFFFFFFul) {
      std::fprintf(stderr, "guion_gotas: SEED must be a 32-bit whole number\n");
      return 2;
    }
  }
  std::fputs(guion_de_gotas(static_cast<int>(gotas), static_cast<std::uint32_t>(semilla)).c_str(),
             stdout);
  return 0;
}
