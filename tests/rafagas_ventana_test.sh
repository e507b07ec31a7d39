#!/usr/bin/env bash
# Keys in the real window while the pointer floods the program with motions: none is lost,
# none waits behind the motions, and the session recorded that way replays, headless and in
# the window, to the state the window's program printed. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
replay="$(pwd)/sandbox-replay"
grabacion="$carpeta/sesion.txt"

fallo() {
  echo "FAIL: $*" >&2
  for f in salida errores replay; do
    echo "--- $f" >&2
    tail -n 20 "$carpeta/$f" >&2 2>/dev/null || true
  done
  echo "--- the recording's keys" >&2
  grep -v ' motion ' "$grabacion" >&2 2>/dev/null || true
  exit 1
}

anotado() {
  grep -qE "^at [0-9]+ $1$" "$grabacion"
}
# xdotool's commands for n motions along the top of the playfield, $2 seconds apart.
movimientos() {
  local i
  for ((i = 0; i < $1; ++i)); do
    echo "mousemove --window $ventana $((200 + i % 900)) $((60 + i % 7))"
    [ "$2" = 0 ] || echo "sleep $2"
  done
}

preparar_carpeta
arrancar_xvfb
abrir_ventana --record "$grabacion" --dump

# A sustained burst, some 750 motions a second for two seconds, with Right pressed and
# released in its middle: a queue filled with motions would drop both.
{
  movimientos 700 0.0013
  echo "keydown Right"
  movimientos 100 0.0013
  echo "keyup Right"
  movimientos 700 0.0013
} >"$carpeta/rafaga"
xdotool - <"$carpeta/rafaga"
esperar 60 anotado "keyup right" || fallo "the key-up of Right was lost in the burst"
anotado "keydown right" || fallo "the key-down of Right was lost in the burst"

# Motions and a key held between them wait while the program is stopped, then arrive at
# once: the pass takes the newest position and then the key, not forty positions first.
esperar 60 anotado "motion 899 66" || fallo "the burst's last motion was not taken"
kill -STOP "$pid"
{
  movimientos 40 0
  echo "keydown Left"
  movimientos 40 0
  echo "keyup Left"
  echo "mousemove --window $ventana 1300 500"
} >"$carpeta/parado"
xdotool - <"$carpeta/parado"
antes=$(wc -l <"$grabacion")
kill -CONT "$pid"
esperar 60 anotado "motion 1300 500" || fallo "the motions after the stop were not taken"
tail -n +$((antes + 1)) "$grabacion" >"$carpeta/despues"
# Lines up to and including the given event, after the stop.
hasta() {
  awk -v e="$1" '{ print } $3 " " $4 == e { exit }' "$carpeta/despues" | grep -c ' motion ' || true
}
grep -q ' keyup left$' "$carpeta/despues" || fallo "the key-up of Left was lost"
[ "$(hasta "keydown left")" -le 4 ] ||
  fallo "Left waited behind $(hasta "keydown left") motions"
[ "$(($(hasta "keyup left") - $(hasta "keydown left")))" -le 4 ] ||
  fallo "Left acted for $(($(hasta "keyup left") - $(hasta "keydown left"))) motions after its press"

xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"

SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" 2>"$carpeta/errores_replay" ||
  fallo "sandbox-replay failed: $(cat "$carpeta/errores_replay")"
diff "$carpeta/salida" "$carpeta/replay" >&2 || fallo "sandbox-replay differs from the window"
cp "$carpeta/salida" "$carpeta/jugada"
abrir_sin_mirar --replay "$grabacion" --dump
cerrado
diff "$carpeta/jugada" "$carpeta/salida" >&2 || fallo "--replay differs from the recorded session"
echo "ok"
