#!/usr/bin/env bash
# Start-up without one of its bitmaps, or with one that cannot be decoded: one error line
# naming the file, nothing on the console, a non-zero exit status. Runs from the build folder.
set -euo pipefail

programa="$(pwd)/sandbox"
origen="$(pwd)"
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT
export SDL_VIDEODRIVER=dummy

bitmaps=(povorbik.bmp vorbik.bmp drops.bmp vorbiko.bmp
  Fondo/fondo.bmp Fondo/norte.bmp Fondo/sur.bmp Fondo/este.bmp Fondo/oeste.bmp
  Fondo/no.bmp Fondo/ne.bmp Fondo/so.bmp Fondo/se.bmp Fondo/logo.bmp Fondo/logo2.bmp
  Fondo/letras.bmp)

fallos=0
probar() {
  local bitmap=$1 como=$2
  rm -rf "$carpeta/run"
  mkdir -p "$carpeta/run/Fondo"
  for b in "${bitmaps[@]}"; do
    cp "$origen/$b" "$carpeta/run/$b"
  done
  if [ "$como" = quitado ]; then
    rm "$carpeta/run/$bitmap"
  else
    printf 'BM\x10\x00' >"$carpeta/run/$bitmap"
  fi
  local estado=0
  # With every bitmap there the program would run for good; the limit only guards a fault,
  # with room for a start on a machine whose cores are all busy.
  (cd "$carpeta/run" && SANDBOX_DATA="$carpeta/run" exec timeout -s KILL 240 "$programa" \
    >salida 2>errores) || estado=$?
  local errores
  errores=$(cat "$carpeta/run/errores")
  if [ "$estado" -eq 0 ] || [ "$estado" -eq 124 ] || [ "$estado" -ge 128 ]; then
    echo "FAIL: $bitmap $como: exit status $estado"
    fallos=$((fallos + 1))
  elif [ "$(printf '%s\n' "$errores" | wc -l)" -ne 1 ] || [[ "$errores" != *"$bitmap"* ]]; then
    echo "FAIL: $bitmap $como: the error output does not name it in one line: $errores"
    fallos=$((fallos + 1))
  elif [ -s "$carpeta/run/salida" ]; then
    echo "FAIL: $bitmap $como: console output: $(cat "$carpeta/run/salida")"
    fallos=$((fallos + 1))
  else
    echo "ok: $bitmap $como: $errores"
  fi
}

for b in "${bitmaps[@]}"; do
  probar "$b" quitado
done
probar vorbik.bmp roto
probar Fondo/sur.bmp roto
probar Fondo/letras.bmp roto
[ "$fallos" -eq 0 ]
