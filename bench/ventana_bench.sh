#!/usr/bin/env bash
# ventana_bench - the real program in a real X window (Xvfb) against the same program on the
# dummy driver, measured in the same run, round after round so that a busy spell weighs on
# both: passes per second and their ratio (target: the window at 0.95 of the dummy rate or
# more), the CPU the running program takes, and the cost of one presented picture. The other
# presentation path (SDL2's OpenGL renderer) is measured alongside for comparison. On a
# 1366 x 768 screen, smaller than the playfield, the window is measured scaled by 0.75 and full
# screen (the same target).
# Runs from the build folder: bench/ventana_bench.sh [ROUNDS [PASSES]].
set -euo pipefail

rondas=${1:-3}
pasadas=${2:-2000}
[[ "$rondas" =~ ^[1-9][0-9]*$ && "$pasadas" =~ ^[1-9][0-9]*$ ]] ||
  { echo "usage: ventana_bench.sh [ROUNDS [PASSES]]" >&2; exit 2; }

origen="$(pwd)"
carpeta="$(mktemp -d)"
servidores=()
terminar() {
  local s
  for s in "${servidores[@]}"; do
    kill "$s" 2>/dev/null || true
  done
  rm -rf "$carpeta"
}
trap terminar EXIT
cp ./*.bmp "$carpeta/"
cp -r Fondo "$carpeta/"

# Without -noreset the server resets whenever its last client leaves, refusing connections
# meanwhile: a round's start could then fail. Prints the display's name.
servidor() {
  local archivo="$carpeta/pantalla_$1"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$archivo" 2>/dev/null &
  servidores+=($!)
  local limite=$((SECONDS + 60))
  until [ -s "$archivo" ]; do
    [ "$SECONDS" -lt "$limite" ] || { echo "ventana_bench: Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
}
servidor 1400x600x24
DISPLAY=":$(head -n1 "$carpeta/pantalla_1400x600x24")"
export DISPLAY
servidor 1366x768x24
pequena=":$(head -n1 "$carpeta/pantalla_1366x768x24")"

# The ways of running: name, then the environment and the options each adds.
nombres=(dummy ventana ventana_opengl escalada completa)
declare -A entorno=(
  [dummy]="SDL_VIDEODRIVER=dummy"
  [ventana]="SDL_VIDEODRIVER=x11"
  [ventana_opengl]="SDL_VIDEODRIVER=x11 SDL_FRAMEBUFFER_ACCELERATION=1 SDL_RENDER_DRIVER=opengl"
  [escalada]="SDL_VIDEODRIVER=x11 DISPLAY=$pequena"
  [completa]="SDL_VIDEODRIVER=x11 DISPLAY=$pequena"
)
declare -A opciones=([escalada]="--scale 0.75" [completa]="--full-screen")
declare -A tasas cpus

# One run of the program: appends its passes per second and its share of a core.
medir() {
  local nombre=$1 tiempos salida
  # shellcheck disable=SC2086
  tiempos=$( { TIMEFORMAT='%R %U %S'; time env -C "$carpeta" ${entorno[$nombre]} \
    "$origen/sandbox" --passes "$pasadas" ${opciones[$nombre]:-} >"$carpeta/salida" 2>"$carpeta/errores"; } 2>&1) ||
    { echo "ventana_bench: $nombre failed: $(cat "$carpeta/errores")" >&2; exit 1; }
  salida=$(cat "$carpeta/salida")
  [[ "$salida" =~ ^([0-9]+)\ passes\ in\ ([0-9.]+)\ ms$ ]] ||
    { echo "ventana_bench: $nombre: unexpected output: $salida" >&2; exit 1; }
  tasas[$nombre]+=" $(awk -v n="${BASH_REMATCH[1]}" -v ms="${BASH_REMATCH[2]}" \
    'BEGIN { printf "%.1f", n * 1000 / ms }')"
  cpus[$nombre]+=" $(echo "$tiempos" | awk '{ printf "%.1f", 100 * ($2 + $3) / $1 }')"
}

mediana() {
  tr ' ' '\n' | sed '/^$/d' | sort -g | awk '{ v[NR] = $1 } END {
    printf "%.1f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for ((r = 1; r <= rondas; r++)); do
  for nombre in "${nombres[@]}"; do
    medir "$nombre"
  done
done

printf '%-16s %12s %14s   %s\n' "run" "passes/s" "CPU % of core" "(median of $rondas runs of $pasadas passes)"
for nombre in "${nombres[@]}"; do
  printf '%-16s %12s %14s   %s\n' "$nombre" "$(mediana <<<"${tasas[$nombre]}")" \
    "$(mediana <<<"${cpus[$nombre]}")" "each:${tasas[$nombre]}"
done
base=$(mediana <<<"${tasas[dummy]}")
for nombre in ventana ventana_opengl escalada completa; do
  awk -v t="$(mediana <<<"${tasas[$nombre]}")" -v b="$base" -v n="$nombre" \
    'BEGIN { printf "%-16s ratio to dummy %.3f%s\n", n, t / b, n == "ventana_opengl" ? "" : " (target 0.95)" }'
done

echo
for nombre in dummy ventana ventana_opengl; do
  # shellcheck disable=SC2086
  env -C "$carpeta" ${entorno[$nombre]} "$origen/cuadro_presentado" |
    sed "s/^/$nombre, /"
done
