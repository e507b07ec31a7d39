// generar_bitmaps - draws the playfield pieces and the ball sprites as BMP files
//
// Usage: generar_bitmaps OUTDIR. Writes the four sprites into OUTDIR and the eleven
// playfield pieces and the font into OUTDIR/Fondo. Every picture is drawn from a fixed seed, so
// each build produces the same files byte for byte.
#include <cstdio>

#include "tools/bitmaps/dibujar_bitmaps.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generar_bitmaps OUTDIR\n");
    return 2;
  }
  return dibujar_bitmaps(argv[1]) ? 0 : 1;
}
