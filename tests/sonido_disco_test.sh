#!/usr/bin/env bash
# The program's sound, written by SDL's disk audio driver into a file of raw samples: a
# session with blasts is heard, one without any sound and one started with --mute write
# silence, and every golden run dumps the same state with the sound on and off. Without an
# audio device the program plays on silently and says so in one line.
# Usage: sonido_disco_test.sh EXAMPLES_FOLDER; runs from the build folder.
set -euo pipefail

programa="$(pwd)/sandbox"
ejemplos=$1
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}

# NAME ARGS...: the program on the dummy video driver, its samples in NAME.raw, its output
# in NAME.salida and NAME.errores, its status in NAME.estado. The driver writes a buffer every
# few milliseconds, a few times faster than it would play; the program's end waits for its
# last sounds to be written, not for time.
tocar() {
  local nombre=$1 estado=0
  shift
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$carpeta/$nombre.raw" \
    SDL_DISKAUDIODELAY=5 "$programa" "$@" >"$carpeta/$nombre.salida" \
    2>"$carpeta/$nombre.errores" </dev/null || estado=$?
  echo "$estado" >"$carpeta/$nombre.estado"
}
# NAME: ended well and said nothing on standard error.
terminado() {
  local estado
  estado=$(cat "$carpeta/$1.estado")
  [ "$estado" -eq 0 ] || falla "$1: status $estado: $(cat "$carpeta/$1.errores")"
  [ ! -s "$carpeta/$1.errores" ] || falla "$1: $(cat "$carpeta/$1.errores")"
}

# The largest magnitude among the 16-bit samples of a file, and how many there are.
pico() {
  od -An -v -td2 -w2 "$1" | awk '{ v = $1 < 0 ? -$1 : $1; if (v > p) p = v; n++ }
    END { printf "%d %d\n", p, n }'
}

# Silence all through, and samples written: the device played.
callado() {
  local p n
  read -r p n < <(pico "$carpeta/$1.raw")
  [ "$n" -gt 0 ] || falla "$1: no samples were written"
  [ "$p" -eq 0 ] || falla "$1: expected silence, the loudest sample is $p"
}

# Every golden run, played paced by the program, dumps its state with the sound on and off;
# the runs play side by side. And every circle wiped in the first pass: the balls gather
# top-left and sit there, which makes no sound.
printf 'at 0 keydown l\nat 1 keyup l\nrun 1500\n' >"$carpeta/quieta.txt"
tocar quieta --replay "$carpeta/quieta.txt" &
for guion in "$ejemplos"/*.txt; do
  nombre=$(basename "$guion" .txt)
  tocar "$nombre" --replay "$guion" --dump &
  tocar "$nombre-mudo" --replay "$guion" --dump --mute &
done
wait
for guion in "$ejemplos"/*.txt; do
  nombre=$(basename "$guion" .txt)
  for n in "$nombre" "$nombre-mudo"; do
    terminado "$n"
    cmp -s "$carpeta/$n.salida" "${guion%.txt}.volcado" || falla "$n: the dump differs from the golden one"
  done
  callado "$nombre-mudo"
done
terminado quieta
callado quieta

# The walk through the sandbox blows two craters and lands its balls: heard, loud and clear
# (a tenth of full scale and more), never at full scale.
read -r p n < <(pico "$carpeta/paseo.raw")
[ "$p" -gt 3276 ] || falla "paseo: the loudest sample is $p, expected a blast to be heard"
[ "$p" -lt 32767 ] || falla "paseo: a sample reached full scale"

# No audio device: the session plays silently and says so once.
estado=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=ninguno "$programa" --replay "$ejemplos/paseo.txt" --dump \
  >"$carpeta/sin.salida" 2>"$carpeta/sin.errores" </dev/null || estado=$?
[ "$estado" -eq 0 ] || falla "without a device: status $estado"
cmp -s "$carpeta/sin.salida" "$ejemplos/paseo.volcado" || falla "without a device: the dump differs"
[ "$(wc -l <"$carpeta/sin.errores")" -eq 1 ] &&
  grep -qx 'sandbox: no audio device (.*): playing without sound' "$carpeta/sin.errores" ||
  falla "without a device, standard error held: $(cat "$carpeta/sin.errores")"

[ "$fallos" -eq 0 ] || exit 1
echo "ok"
