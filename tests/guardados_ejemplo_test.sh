#!/usr/bin/env bash
# The saved sandboxes shipped among the examples, as the build made them: each is the state
# its golden run reaches at its pass (the rest of that run played from it gives the golden
# dump's state), and opened and played on for 3000 passes it gives the dump kept beside the
# golden runs, in examples/guardados/.
# Usage: guardados_ejemplo_test.sh EXAMPLES_FOLDER BUILT_EXAMPLES NAME:GOLDEN_RUN:PASS...
# Runs from the build folder.
set -euo pipefail
ejemplos=$1
hechos=$2
shift 2
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
export SDL_VIDEODRIVER=dummy

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}
estado() {
  sed -n '/^frame /,$p' "$1"
}

for guardado in "$@"; do
  IFS=: read -r nombre dorado pasada <<<"$guardado"
  archivo=$hechos/$nombre.txt
  if [ ! -s "$archivo" ]; then
    falla "$nombre: the build made no $archivo"
    continue
  fi
  head -n1 "$archivo" | grep -qxF "sandbox-state 1" || falla "$nombre: not a saved sandbox"
  [ "$(sed -n 's/^pass //p' "$archivo")" = "$pasada" ] || falla "$nombre: not saved at $pasada"
  # The golden run's events from the saved pass on, and its end.
  awk -v p="$pasada" '($1 == "at" && $2 >= p) || $1 == "run"' "$ejemplos/$dorado.txt" \
    >"$carpeta/cola.txt"
  ./sandbox-replay --open "$archivo" "$carpeta/cola.txt" >"$carpeta/salida" ||
    falla "$nombre: the rest of $dorado does not play from it"
  diff <(estado "$carpeta/salida") <(estado "$ejemplos/$dorado.volcado") >/dev/null ||
    falla "$nombre: the rest of $dorado played from it does not end in $dorado's dump"
  printf 'run %d\n' $((pasada + 3000)) >"$carpeta/sigue.txt"
  ./sandbox-replay --open "$archivo" "$carpeta/sigue.txt" >"$carpeta/salida" ||
    falla "$nombre: it does not open"
  cmp -s "$carpeta/salida" "$ejemplos/guardados/$nombre.volcado" ||
    falla "$nombre: played on, not the dump examples/guardados/$nombre.volcado"
  [ "$fallos" -ne 0 ] || echo "ok: $nombre"
done
[ "$fallos" -eq 0 ]
