#!/usr/bin/env bash
# In the real window, outputs that fail are told: F12 and S in a working folder that cannot
# be written say so in the window and on standard error, naming the folder, and the program
# then ends with status 1; a recording whose file system fills up during the session says so
# at once, the session plays on, and the file ends at its last whole line, which the replay
# calls cut short and the salvage steps of docs/replay.md make playable. Runs from the build
# folder. As root the folders are tmpfs mounts (read-only, and one page); as a user the
# working folder has no write permission and the file-size limit stands for the full disk.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

replay="$(pwd)/sandbox-replay"
montajes=()
desmontar() {
  local m
  for m in "${montajes[@]}"; do
    umount "$m" 2>/dev/null || true
  done
  chmod -R u+w "$carpeta" 2>/dev/null || true
  terminar
}
trap desmontar EXIT

marco="FFC850"
# A notice's box ends at x = 1370; its text is 12 pixels a character, 10 of margin each side.
x_aviso() {
  echo $((1370 - ${#1} * 12 - 20))
}
root=0
[ "$(id -u)" -eq 0 ] && root=1

# Starts the program in the folder $1 with the rest as its arguments, and waits for its window.
# The program is started through what envoltura holds, if anything.
envoltura=()
abrir_en() {
  local donde=$1
  shift
  (cd "$donde" && exec "${envoltura[@]}" "$programa" "$@" >"$carpeta/salida" 2>"$carpeta/errores") &
  pid=$!
  ventana=$(timeout "$paciencia" xdotool search --sync --onlyvisible --pid "$pid" | head -n1) ||
    fallo "no window appeared"
  xdotool windowmove --sync "$ventana" 0 0 || true
  xdotool windowfocus --sync "$ventana"
}
# Waits for the program to end with the status $1.
cerrado_con() {
  esperar 300 bash -c "! kill -0 $pid 2>/dev/null" || fallo "the program did not end"
  local estado=0
  wait "$pid" || estado=$?
  pid=""
  [ "$estado" -eq "$1" ] || fallo "exit status $estado, not $1"
}
error_es() {
  grep -qxF "$1" "$carpeta/errores"
}

preparar_carpeta
arrancar_xvfb

# A working folder that cannot be written.
trabajo="$carpeta/trabajo"
mkdir "$trabajo"
if [ "$root" -eq 1 ]; then
  mount -t tmpfs -o size=1m,ro tmpfs "$trabajo"
  montajes+=("$trabajo")
  motivo="Read-only file system"
else
  chmod a-w "$trabajo"
  motivo="Permission denied"
fi
grabacion="$carpeta/sesion.txt"
abrir_en "$trabajo" --record "$grabacion"
esperar 60 es_color 30 30 "$marco" || fallo "no help panel at start-up"
xdotool key F12
esperar 60 bash -c "grep -q '^sandbox: cannot save the screenshot .* in $trabajo: $motivo$' '$carpeta/errores'" ||
  fallo "no error line for the screenshot"
esperar 60 es_color "$(x_aviso "Screenshot not saved in $trabajo: $motivo")" 30 "$marco" ||
  fallo "no notice for the screenshot"
xdotool key s
esperar 60 error_es "sandbox: cannot save the sandbox in $trabajo: $motivo" ||
  fallo "no error line for the saved sandbox"
esperar 60 es_color "$(x_aviso "Not saved in $trabajo: $motivo")" 30 "$marco" ||
  fallo "no notice for the saved sandbox"
xdotool key Escape
cerrado_con 1
[ "$(wc -l <"$carpeta/errores")" -eq 2 ] || fallo "not one line for each: $(cat "$carpeta/errores")"
[ "$(tail -n1 "$grabacion")" = "end $(($(wc -l <"$grabacion") - 1))" ] ||
  fallo "the recording is not whole"

# A recording whose file system fills up during the session.
lleno="$carpeta/lleno"
mkdir "$lleno"
grabacion="$lleno/sesion.txt"
if [ "$root" -eq 1 ]; then
  mount -t tmpfs -o size=4k tmpfs "$lleno"
  montajes+=("$lleno")
  motivo="No space left on device"
else
  motivo="File too large"
  # shellcheck disable=SC2016 # expanded by that shell
  envoltura=(bash -c 'ulimit -f 4; trap "" XFSZ; exec "$0" "$@"')
fi
abrir_en "$carpeta" --record "$grabacion"
aviso="$motivo; the recording stops at its last whole line"
meneo=1300
# One motion more, then whether the failure was told.
mover_y_ver() {
  meneo=$((2601 - meneo))
  xdotool mousemove --window "$ventana" "$meneo" 80
  error_es "sandbox: $grabacion: $aviso"
}
esperar 300 mover_y_ver || fallo "no error line when the file system filled up"
esperar 60 es_color "$(x_aviso "Recording stopped: $aviso")" 30 "$marco" ||
  fallo "no notice when the file system filled up"
kill -0 "$pid" || fallo "the session did not play on"
xdotool key p
esperar 60 linea "Cuerpo cambiado: 1" || fallo "the session did not take a key after the failure"
xdotool key Escape
cerrado_con 1
[ "$(wc -l <"$carpeta/errores")" -eq 1 ] || fallo "more than one line: $(cat "$carpeta/errores")"
[ "$(tail -c1 "$grabacion" | od -An -c | tr -d ' ')" = '\n' ] || fallo "the file ends in half a line"
estado=0
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >/dev/null 2>"$carpeta/replay" || estado=$?
[ "$estado" -eq 2 ] && grep -q "line $(wc -l <"$grabacion"): the recording is cut short" "$carpeta/replay" ||
  fallo "the recording does not read as cut short: $(cat "$carpeta/replay")"
# The salvage steps: the first line taken away, a run line one past the last event's pass.
ultima=$(awk '$1 == "at" { p = $2 } END { print p + 0 }' "$grabacion")
{
  sed 1d "$grabacion"
  echo "run $((ultima + 1))"
} >"$carpeta/salvada.txt"
SDL_VIDEODRIVER=dummy "$replay" "$carpeta/salvada.txt" >/dev/null 2>"$carpeta/replay" ||
  fallo "what the recording kept does not replay: $(cat "$carpeta/replay")"
echo "ok"
