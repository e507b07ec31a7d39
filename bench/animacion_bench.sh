#!/usr/bin/env bash
# animacion_bench - the cost of an animation: a stretch of ten seconds of the jornada golden
# run (334 pictures at 30 ms, full size) replayed with --animation and without it, round
# after round in the same run, so that a busy spell weighs on both. Prints the CPU time the
# encoding adds (target: under 10 s), the wall times, the ratio of the two runs' CPU times
# and the file's size (target: under 4 MB). Runs from the build folder:
# bench/animacion_bench.sh EXAMPLES_DIR [ROUNDS [UNTIL]], the last for a shorter stretch.
set -euo pipefail

ejemplos=${1:?usage: animacion_bench.sh EXAMPLES_DIR [ROUNDS [UNTIL]]}
rondas=${2:-3}
hasta=${3:-6333}
desde=3000
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT

# CPU seconds (user + system) and wall seconds of one replay, on one line.
medir() {
  /usr/bin/time -f '%U %S %e' -o "$carpeta/tiempo" ./sandbox-replay "$@" \
    "$ejemplos/jornada.txt" >/dev/null
  awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }' "$carpeta/tiempo"
}

base_cpu=() con_cpu=() base_real=() con_real=()
for ((r = 0; r < rondas; ++r)); do
  read -r c w < <(medir --until "$hasta")
  base_cpu+=("$c") base_real+=("$w")
  read -r c w < <(medir --until "$hasta" --from "$desde" --animation "$carpeta/a.webp")
  con_cpu+=("$c") con_real+=("$w")
done

mediana() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
bc=$(mediana "${base_cpu[@]}") cc=$(mediana "${con_cpu[@]}")
br=$(mediana "${base_real[@]}") cr=$(mediana "${con_real[@]}")
bytes=$(stat -c %s "$carpeta/a.webp")
cuadros=$(( (hasta - 3) / 10 - (desde + 7) / 10 + 1 ))
awk -v bc="$bc" -v cc="$cc" -v br="$br" -v cr="$cr" -v b="$bytes" -v n="$cuadros" \
    -v r="$rondas" 'BEGIN {
  printf "animation of jornada, passes %d to %d: %d pictures (%.2f s at 30 ms), medians of %d rounds\n", '"$desde"', '"$hasta"' - 1, n, n * 0.03, r
  printf "  replay alone:        %7.2f s CPU %7.2f s wall\n", bc, br
  printf "  replay + animation:  %7.2f s CPU %7.2f s wall (ratio %.2f)\n", cc, cr, cc / bc
  printf "  encoding adds:       %7.2f s CPU (target: under 10 s)\n", cc - bc
  printf "  file:                %7.2f MB, %d bytes, %.1f KB a picture (target: under 4 MB)\n", b / 1048576, b, b / n / 1024
}'
