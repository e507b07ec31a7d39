#!/usr/bin/env bash
# Writes a long replay script for sandbox-replay on standard output: forty rounds of sixty
# drops each towards a wandering pointer, a duplicate and a new selection per round, an open
# region and a solid disc drawn with the mouse per round, and the circles wiped every fourth
# round. Some 2400 drops and as many craters, 39 duplicates, about 90 drawn circles.
set -euo pipefail

awk -v rondas="${1:-40}" -v gotas="${2:-60}" 'BEGIN {
  # Inside the playfield, on its border, and far outside the window.
  split("900 200|200 550|1300 100|700 580|50 50|1399 599|65535 300|640 0|0 65535|550 300", sitios, "|")
  p = 0
  for (k = 0; k < rondas; k++) {
    for (d = 0; d < gotas; d++) {
      if (d % 6 == 0) {
        split(sitios[(k * 7 + d / 6) % 10 + 1], s, " ")
        printf "at %d motion %d %d\n", p++, s[1], s[2]
      }
      printf "at %d keydown c\nat %d keyup c\n", p, p + 1
      p += 2
    }
    printf "at %d keydown b\nat %d keyup b\n", p, p + 1
    printf "at %d keydown p\nat %d keyup p\n", p + 2, p + 3
    p += 4
    if (k % 4 == 3) {
      printf "at %d keydown l\nat %d keyup l\n", p, p + 1
      p += 2
      p = circulo(p, 700, 300, 280, 0)
    }
    p = circulo(p, 200 + (k * 137) % 1000, 150 + (k * 89) % 300, 40 + (k * 23) % 120, 0)
    p = circulo(p, 250 + (k * 211) % 900, 200 + (k * 53) % 250, 20 + (k * 31) % 60, 1)
  }
  printf "run %d\n", p + 200
}

# A drag from the centre to the rim; a composed picture (one pass in ten) measures the
# radius before the release. Space held at the release makes it a solid disc.
function circulo(p, x, y, r, solido) {
  printf "at %d motion %d %d\nat %d buttondown\n", p, x, y, p + 1
  printf "at %d motion %d %d\n", p + 2, x + r, y
  p += 14
  if (solido) printf "at %d keydown space\n", p++
  printf "at %d buttonup\n", p++
  if (solido) printf "at %d keyup space\n", p++
  return p
}'
