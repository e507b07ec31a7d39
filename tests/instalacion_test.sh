#!/usr/bin/env bash
# An installed copy runs from any folder: `cmake --install` into a temporary root, then the
# golden runs replayed by the installed programs from /, from $HOME and from a temporary
# folder. And the search for the data folder: the build folder, the working folder, the
# folder SANDBOX_DATA names, and the one line that says where it looked when nothing is found.
# Usage: instalacion_test.sh EXAMPLES_FOLDER; runs from the build folder.
set -euo pipefail
ejemplos=$1
construccion=$(pwd)
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
export SDL_VIDEODRIVER=dummy
unset SANDBOX_DATA

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}

# Runs a program with its arguments from a folder; its status, output and errors are kept.
correr() {
  local desde=$1
  shift
  estado=0
  (cd "$desde" && exec timeout -s KILL 300 "$@" >"$carpeta/salida" 2>"$carpeta/errores" \
    </dev/null) || estado=$?
}
# The golden script's dump, byte for byte, from the program given.
dorada() {
  local desde=$1 nombre=$2
  shift 2
  correr "$desde" "$@"
  if [ "$estado" -ne 0 ]; then
    falla "$* from $desde: status $estado: $(cat "$carpeta/errores")"
  elif ! cmp -s "$carpeta/salida" "$ejemplos/$nombre.volcado"; then
    falla "$* from $desde: not the dump of $nombre"
  else
    echo "ok: $nombre from $desde by $(basename "$1")"
  fi
}
# One line on standard error holding every text given, no output, status 1.
rechazo() {
  local que=$1
  shift
  if [ "$estado" -ne 1 ] || [ -s "$carpeta/salida" ] ||
    [ "$(wc -l <"$carpeta/errores")" -ne 1 ]; then
    falla "$que: status $estado, errors: $(cat "$carpeta/errores")"
    return
  fi
  local texto
  for texto in "$@"; do
    grep -qF -- "$texto" "$carpeta/errores" ||
      falla "$que: the line does not name $texto: $(cat "$carpeta/errores")"
  done
  echo "ok: $que: $(cat "$carpeta/errores")"
}

raiz=$carpeta/raiz
DESTDIR=$raiz cmake --install "$construccion" --prefix /usr >/dev/null
juegos=$raiz/usr/games
[ -x "$juegos/sandbox" ] && [ -x "$juegos/sandbox-replay" ] ||
  { echo "FAIL: the install holds no programs in usr/games"; exit 1; }
[ -e "$raiz/usr/share/games/sandbox/Fondo/fondo.bmp" ] ||
  { echo "FAIL: the install holds no bitmaps in usr/share/games/sandbox"; exit 1; }

otra=$carpeta/otra
mkdir "$otra"
for desde in / "${HOME:-/}" "$otra"; do
  for guion in "$ejemplos"/*.txt; do
    dorada "$desde" "$(basename "$guion" .txt)" "$juegos/sandbox-replay" "$guion"
  done
  dorada "$desde" paseo "$juegos/sandbox" --replay "$ejemplos/paseo.txt" --dump
done

source "$(dirname "${BASH_SOURCE[0]}")/support/ejemplos_instalados.sh"
comprobar_ejemplos_instalados

# The build folder's programs read the bitmaps beside them, wherever they start.
dorada / rafaga "$construccion/sandbox-replay" "$ejemplos/rafaga.txt"

# A program alone in a folder: the working folder is the last place it looks.
sola=$carpeta/sola
mkdir "$sola"
cp "$construccion/sandbox-replay" "$construccion/sandbox" "$sola/"
dorada "$construccion" rafaga "$sola/sandbox-replay" "$ejemplos/rafaga.txt"
correr "$otra" "$sola/sandbox-replay" "$ejemplos/rafaga.txt"
rechazo "no data folder anywhere" Fondo/fondo.bmp "$sola" "$carpeta/share/games/sandbox" \
  "working folder $otra" SANDBOX_DATA
correr "$otra" "$sola/sandbox" --passes 5
rechazo "the program without a data folder" Fondo/fondo.bmp "$sola" "working folder $otra"

# A folder SANDBOX_DATA names is the one read, though the program's own folder has bitmaps.
correr "$otra" env SANDBOX_DATA="$otra" "$juegos/sandbox-replay" "$ejemplos/rafaga.txt"
rechazo "SANDBOX_DATA naming a folder without bitmaps" Fondo/fondo.bmp "$otra" SANDBOX_DATA
copia=$carpeta/copia
cp -r "$raiz/usr/share/games/sandbox" "$copia"
printf 'BM\x10\x00' >"$copia/Fondo/sur.bmp"
correr / env SANDBOX_DATA="$copia" "$juegos/sandbox-replay" "$ejemplos/rafaga.txt"
rechazo "SANDBOX_DATA naming a folder with a broken piece" "$copia/Fondo/sur.bmp"
dorada / rafaga env SANDBOX_DATA="$raiz/usr/share/games/sandbox" "$sola/sandbox-replay" \
  "$ejemplos/rafaga.txt"

[ "$fallos" -eq 0 ]
