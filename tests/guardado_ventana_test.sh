#!/usr/bin/env bash
# The S key in the real window: a recorded session saved midway, then the saved file opened
# headless with the same recording gives the window's final state to the bit; opened in the
# window, recorded and dumped, it plays again headless and in the window from its own
# recording, which carries the saved state at its head. Home goes back to the opened state,
# and S while paused saves the scene as it stands. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
replay="$(pwd)/sandbox-replay"

preparar_carpeta
arrancar_xvfb

grabacion="$carpeta/sesion.txt"

guardados() {
  find "$carpeta" -maxdepth 1 -name 'sandbox-*.txt' | sort
}
hay_guardados() {
  [ "$(guardados | wc -l)" -eq "$1" ]
}
# The state lines of a dump, without the console lines before them.
estado() {
  sed -n '/^frame /,$p' "$1"
}

abrir_ventana --record "$grabacion" --dump
xdotool key p
esperar 60 linea "Cuerpo cambiado: 1" || fallo "no selection line"
xdotool mousemove --window "$ventana" --sync 300 300
xdotool key c key c
esperar 60 anotado "keydown c$" || fallo "no launch taken"
pasadas 30
# Saved with a drop in flight or a crater just dug, and a ball selected.
xdotool key s
esperar 60 hay_guardados 1 || fallo "S made no file"
guardado=$(guardados)
head -n1 "$guardado" | grep -qxF "sandbox-state 1" || fallo "the file does not name its format"
! anotado "keydown s" || fallo "S was recorded"
xdotool key b key b
pasadas 60
xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"

# The saved middle and the recording's tail give the window's final state.
SDL_VIDEODRIVER=dummy "$replay" --open "$guardado" "$grabacion" >"$carpeta/replay" \
  2>"$carpeta/errores_replay" || fallo "sandbox-replay --open failed: $(cat "$carpeta/errores_replay")"
diff <(estado "$carpeta/salida") <(estado "$carpeta/replay") >&2 ||
  fallo "the saved middle and the tail differ from the window"

# Opened in the window, recorded: the recording starts with the saved state.
primera=$(sed -n 's/^pass //p' "$guardado")
grabacion="$carpeta/seguida.txt"
abrir_ventana --open "$guardado" --record "$grabacion" --dump
xdotool key l
esperar 60 anotado "keydown l$" || fallo "no wipe taken"
pasadas 40
xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
# After the recording's format line.
cmp <(sed -n "2,$(($(wc -l <"$guardado") + 1))p" "$grabacion") "$guardado" ||
  fallo "the recording does not start with the saved state"
primer_evento=$(awk '$1 == "at" { print $2; exit }' "$grabacion")
[ "$primer_evento" -ge "$primera" ] || fallo "the recording's passes do not go on from $primera"
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" || fallo "sandbox-replay failed"
diff "$carpeta/salida" "$carpeta/replay" >&2 || fallo "the recording after --open replays differently"
cp "$carpeta/salida" "$carpeta/jugada"
abrir_sin_mirar --replay "$grabacion" --dump
cerrado
diff "$carpeta/jugada" "$carpeta/salida" >&2 || fallo "--replay of it differs"
# Home after --open goes back to the opened state, where the session began, not to the
# start-up: the wipe after it leaves the scene and the recording. S while paused saves the
# scene as it stands, between two passes: that file and the recording's tail give the final
# state, and so does the whole recording.
# The state opened here is made headless from the window's save, played on until its drop
# has landed: a drop still in flight would dig a crater after Home, and the count of circles
# would then depend on how many passes the window took. It differs from the start-up's.
quieto="$carpeta/quieto.txt"
printf 'run %d\n' $((primera + 3000)) >"$carpeta/despues.txt"
SDL_VIDEODRIVER=dummy "$replay" --open "$guardado" --save "$quieto" "$carpeta/despues.txt" \
  >/dev/null || fallo "sandbox-replay --save after the window's save failed"
grep -qxF "drops 0" "$quieto" || fallo "a drop is still in flight 3000 passes on"
printf 'run 1\n' >"$carpeta/arranque.txt"
al_arrancar=$(SDL_VIDEODRIVER=dummy "$replay" "$carpeta/arranque.txt" | grep -c '^circle ')
[ "$(sed -n 's/^circles //p' "$quieto")" -ne "$al_arrancar" ] ||
  fallo "the opened state holds as many circles as the start-up"
guardado=$quieto
primera=$(sed -n 's/^pass //p' "$guardado")
grabacion="$carpeta/vuelta.txt"
abrir_ventana --open "$guardado" --record "$grabacion" --dump
xdotool key l
esperar 60 anotado "keydown l$" || fallo "no wipe taken"
pasadas 20
# Paused and taken Home, the wipe stays in the recording until a key the simulation takes
# starts a new branch there.
xdotool key k key Home key s
esperar 60 hay_guardados 2 || fallo "S while paused made no file"
# The names sort in the order made: the last is the newest.
pausado=$(guardados | tail -n1)
anotado "keydown l$" || fallo "Home dropped the wipe before anything new was played"
xdotool key p
esperar 60 bash -c "! grep -qE 'keydown l$' '$grabacion'" || fallo "the new branch kept the wipe"
xdotool key k key p
esperar 60 anotado "keydown p$" || fallo "no key taken after Home"
pasadas 20
xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
! anotado "keydown s" || fallo "S was recorded"
# The opened state's circles come first (a drop in flight there may dig one more after Home).
circulos=$(sed -n 's/^circles //p' "$guardado")
cmp -s <(grep '^circle ' "$guardado") <(estado "$carpeta/salida" | grep '^circle ' | head -n "$circulos") ||
  fallo "after Home the scene does not hold the opened state's $circulos circles"
primer_evento=$(awk '$1 == "at" { print $2; exit }' "$grabacion")
[ "$primer_evento" -ge "$primera" ] || fallo "Home went back before the opened pass $primera"
[ "$(sed -n 's/^pass //p' "$pausado")" -ge "$primera" ] || fallo "saved before the opened pass"
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" || fallo "sandbox-replay failed"
diff <(estado "$carpeta/salida") <(estado "$carpeta/replay") >&2 ||
  fallo "the recording cut back by Home replays differently"
grep -E '^(at|run) ' "$grabacion" >"$carpeta/cola.txt"
SDL_VIDEODRIVER=dummy "$replay" --open "$pausado" "$carpeta/cola.txt" >"$carpeta/replay" ||
  fallo "sandbox-replay --open of the paused save failed"
diff <(estado "$carpeta/salida") <(estado "$carpeta/replay") >&2 ||
  fallo "the scene saved while paused and the recording's tail differ from the window"

# S at the fastest speed, where most pictures are composed where nobody sees them, and paused
# after that: each file is byte for byte the one sandbox-replay --until saves at its pass.
rm -f "$carpeta"/sandbox-*.txt
grabacion="$carpeta/rapida.txt"
abrir_ventana --record "$grabacion"
xdotool key p
esperar 60 anotado "keydown p$" || fallo "no selection taken"
xdotool key equal equal equal equal
for i in 1 2 3 4; do
  pasadas 40
  xdotool key s
  esperar 60 hay_guardados "$i" || fallo "S at the fastest speed made no file"
done
xdotool key k key s
esperar 60 hay_guardados 5 || fallo "S paused at the fastest speed made no file"
xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
for f in $(guardados); do
  p=$(sed -n 's/^pass //p' "$f")
  SDL_VIDEODRIVER=dummy "$replay" --until "$p" --save "$carpeta/headless.sav" "$grabacion" \
    >/dev/null || fallo "sandbox-replay --until $p --save failed"
  cmp "$f" "$carpeta/headless.sav" >&2 || fallo "S at pass $p differs from sandbox-replay's save"
  rm -f "$carpeta/headless.sav"
done
echo "ok"
