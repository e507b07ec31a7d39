#!/usr/bin/env bash
# A session played in the real window with --record and --dump, then replayed headless by
# sandbox-replay and in the window by --replay: both print what the window's program printed,
# byte for byte. Then sessions ended by the window's close request and by a kill keep every
# event they took. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
# The replay is headless, whatever driver the window uses.
replay="$(pwd)/sandbox-replay"

preparar_carpeta
arrancar_xvfb

grabacion="$carpeta/sesion.txt"

abrir_ventana --record "$grabacion" --dump

xdotool key p
esperar 60 linea "Cuerpo cambiado: 1" || fallo "no selection line"
# Pushes held over many passes, each way.
xdotool keydown Right
pasadas 60
xdotool keyup Right
xdotool keydown Left
pasadas 40
xdotool keyup Left
# The first Up only arms the jump; the second jumps from the rim.
xdotool key Up
pasadas 20
xdotool keydown Up
pasadas 30
xdotool keyup Up
# Drops at the rock and up into the open region: the first C only arms the key.
xdotool mousemove --window "$ventana" --sync 300 300
xdotool key c key c
esperar 60 anotado "keydown c$" || fallo "no launch taken"
pasadas 80
xdotool mousemove --window "$ventana" --sync 1200 100
xdotool key c
pasadas 80
# A twin: the first B only arms the key.
xdotool key b key b
pasadas 30
# A solid disc drawn with Space held: the preview ring is green; wait for it before releasing.
xdotool keydown space
xdotool mousemove --window "$ventana" --sync 1000 300
xdotool mousedown 1
xdotool mousemove --window "$ventana" --sync 1000 340
esperar 60 es_color 1000 340 00FF00 || fallo "no green preview ring"
xdotool mouseup 1
esperar 60 linea "1000 300 40" || fallo "no placement line for the solid disc"
xdotool keyup space
# An open region: a red ring.
xdotool mousemove --window "$ventana" --sync 800 150
xdotool mousedown 1
xdotool mousemove --window "$ventana" --sync 850 150
esperar 60 es_color 850 150 FF0000 || fallo "no red preview ring"
xdotool mouseup 1
esperar 60 linea "800 150 50" || fallo "no placement line for the open region"
pasadas 50
xdotool key l
pasadas 100
xdotool key Escape
cerrado

[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
for esperado in "keydown p" "keyup right" "keyup left" "keydown up" "keydown c" "keydown b" \
  "keydown space" "keyup space" "buttondown" "buttonup" "motion [0-9]+ [0-9]+" "keydown l" \
  "keydown escape"; do
  anotado "^at [0-9]+ $esperado$" || fallo "no '$esperado' in the recording"
done
[ "$(head -n1 "$grabacion")" = "recording 1" ] || fallo "the recording does not name its format"
[ "$(tail -n1 "$grabacion")" = "end $(($(wc -l <"$grabacion") - 1))" ] ||
  fallo "the recording does not end with its end line"
fin=$(tail -n2 "$grabacion" | head -n1)
[[ "$fin" =~ ^run\ ([0-9]+)$ ]] || fallo "the recording does not end with its run line"
grep -qxF "frame ${BASH_REMATCH[1]}" "$carpeta/salida" || fallo "the dump is not at the run line's pass"
[ "$(grep -c '^body ' "$carpeta/salida")" -eq 4 ] || fallo "the twin is not in the dump"

# Headless, without pacing: the same console lines and the same state to the bit.
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" 2>"$carpeta/errores_replay" ||
  fallo "sandbox-replay failed: $(cat "$carpeta/errores_replay")"
diff "$carpeta/salida" "$carpeta/replay" >&2 || fallo "sandbox-replay differs from the window"

# In the window, paced, the user's input ignored: it ends with the recording.
cp "$carpeta/salida" "$carpeta/jugada"
abrir_ventana --replay "$grabacion" --dump
xdotool key p key b
cerrado
diff "$carpeta/jugada" "$carpeta/salida" >&2 || fallo "--replay differs from the recorded session"

# SIGTERM, SIGINT and SIGHUP end the session where it stands: the recording is whole, with its
# run and end lines, and replays to the dump; the status is 128 + N.
for senal in TERM:143 INT:130 HUP:129; do
  grabacion="$carpeta/senal-${senal%:*}.txt"
  abrir_ventana --record "$grabacion" --dump
  xdotool key p
  esperar 60 anotado "keydown p$" || fallo "$senal: no P taken"
  kill -"${senal%:*}" "$pid"
  esperar 300 bash -c "! kill -0 $pid 2>/dev/null" || fallo "$senal: the program did not end"
  estado=0
  wait "$pid" || estado=$?
  pid=""
  [ "$estado" -eq "${senal#*:}" ] || fallo "$senal: exit status $estado: $(cat "$carpeta/errores")"
  [[ "$(tail -n2 "$grabacion" | head -n1)" =~ ^run\ [0-9]+$ ]] || fallo "$senal: no run line"
  [ "$(tail -n1 "$grabacion")" = "end $(($(wc -l <"$grabacion") - 1))" ] ||
    fallo "$senal: no end line"
  SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" || fallo "$senal: sandbox-replay failed"
  diff "$carpeta/salida" "$carpeta/replay" >&2 || fallo "$senal: the session replays differently"
done

# A kill: every event taken so far is on disk; there is no run line.
grabacion="$carpeta/muerte.txt"
abrir_ventana --record "$grabacion"
xdotool key p key p
dos_p() {
  [ "$(grep -c ' keydown p$' "$grabacion")" -eq 2 ]
}
esperar 60 dos_p || fallo "the two presses of P were not taken"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
dos_p || fallo "events lost by a kill"
! grep -q '^run' "$grabacion" || fallo "a run line after a kill"
# A recording cut short is refused, naming its last line.
estado=0
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >/dev/null 2>"$carpeta/errores_replay" || estado=$?
[ "$estado" -eq 2 ] || fallo "a killed session's recording replays with status $estado"
grep -q "line $(wc -l <"$grabacion"): the recording is cut short" "$carpeta/errores_replay" ||
  fallo "a killed session's recording: $(cat "$carpeta/errores_replay")"
# What was kept replays as a script once its format line goes and its length is given.
sed -i 1d "$grabacion"
echo "run $(($(ultima_pasada) + 1))" >>"$grabacion"
[ "$(SDL_VIDEODRIVER=dummy "$replay" "$grabacion" | grep -c '^Cuerpo cambiado')" -eq 2 ] || fallo "the kept events do not replay"
echo "ok"
