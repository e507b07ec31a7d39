#!/usr/bin/env bash
# The long scripted session of sesion_larga.sh through sandbox-replay, under the checker given
# as arguments (valgrind and its options; none in the sanitizer build, whose program checks
# itself): it must end cleanly, with every duplicate and drawn circle made.
# Runs from the build folder.
set -euo pipefail

carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
export SDL_VIDEODRIVER=dummy

bash "$(dirname "$0")/sesion_larga.sh" >"$carpeta/guion"
estado=0
"$@" ./sandbox-replay "$carpeta/guion" >"$carpeta/salida" 2>"$carpeta/errores" || estado=$?
if [ "$estado" -ne 0 ]; then
  cat "$carpeta/errores"
  echo "FAIL: exit status $estado"
  exit 1
fi
tail -n 12 "$carpeta/errores"

# 3 bodies and 39 duplicates (the first press of B only arms it); 40 rounds of two circles
# and 10 wipes each followed by one more: 90 placement lines.
cuerpos=$(grep -c '^body ' "$carpeta/salida")
colocados=$(grep -cE '^[0-9]+ [0-9]+ [0-9.]+$' "$carpeta/salida")
[ "$cuerpos" -eq 42 ] || { echo "FAIL: $cuerpos bodies, expected 42"; exit 1; }
[ "$colocados" -eq 90 ] || { echo "FAIL: $colocados circles placed, expected 90"; exit 1; }
echo "ok: $cuerpos bodies, $colocados circles drawn"
