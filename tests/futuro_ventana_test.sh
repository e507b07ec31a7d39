#!/usr/bin/env bash
# What going back keeps, in the real window, recorded with --dump: Home and a quit keep the
# whole recording; a stray Home and End come back to the newest pass as it was; quitting
# while J is held, by Escape, the window's close, SIGINT, SIGTERM or SIGHUP, leaves a recording that replays to the
# window's dump; a press and a drag on the time bar reach the pass they point at; and so does a
# session after --open ended by SIGINT at its start. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
replay="$(pwd)/sandbox-replay"

preparar_carpeta
arrancar_xvfb

foto() {
  import -window root -crop 1340x500+30+40 -depth 8 "$carpeta/$1.rgb" 2>/dev/null
}
distinta_de() {
  foto ahora && ! cmp -s "$carpeta/ahora.rgb" "$carpeta/$1.rgb"
}
# The state part of a dump: what a replay must match whatever the console printed before.
estado() {
  sed -n '/^frame /,$p' "$1"
}
guardados() {
  find "$carpeta" -maxdepth 1 -name 'sandbox-*.txt' | sort
}
hay_guardados() {
  [ "$(guardados | wc -l)" -eq "$1" ]
}
eventos() {
  grep '^at ' "$grabacion"
}

# A session with a past: a selection, two launches, a wipe and a drawn circle.
sesion_con_pasado() {
  abrir_ventana --record "$grabacion" --dump "$@"
  xdotool key p
  esperar 60 anotado "keydown p$" || fallo "no selection taken"
  xdotool mousemove --window "$ventana" --sync 300 300
  xdotool key c key c
  esperar 60 anotado "keydown c$" || fallo "no launch taken"
  pasadas 60
}

# The program ended well, and its recording is whole and replays to its dump.
reproduce_el_volcado() {
  # A signal's end is told in one line; nothing else is expected.
  ! grep -vq '^sandbox: stopped by signal .*, the recording whole$' "$carpeta/errores" ||
    fallo "$1: unexpected error output"
  [ "$(tail -n1 "$grabacion")" = "end $(($(wc -l <"$grabacion") - 1))" ] ||
    fallo "$1: the recording does not end with its end line"
  SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" 2>"$carpeta/errores_replay" ||
    fallo "$1: sandbox-replay failed: $(cat "$carpeta/errores_replay")"
  diff <(estado "$carpeta/salida") <(estado "$carpeta/replay") >&2 ||
    fallo "$1: the recording replays to another state than the window's dump"
}

# Home, then Escape while behind: nothing is cut, and the dump is the newest pass's.
grabacion="$carpeta/home.txt"
sesion_con_pasado
eventos >"$carpeta/antes"
xdotool key k key Home key Escape
cerrado
eventos | cmp - "$carpeta/antes" >&2 || fallo "Home then Escape changed the recording's events"
reproduce_el_volcado "Home then Escape"
run=$(tail -n2 "$grabacion" | head -n1 | cut -d' ' -f2)
grep -qxF "frame $run" "$carpeta/salida" || fallo "the dump is not the newest pass's ($run)"

# A stray Home, then End: back at the newest pass, paused, the scene is the same to the byte.
grabacion="$carpeta/fin.txt"
sesion_con_pasado
xdotool key k key s
esperar 60 hay_guardados 1 || fallo "S while paused made no file"
primero=$(guardados)
xdotool key Home key End key s
esperar 60 hay_guardados 2 || fallo "S after Home and End made no file"
segundo=$(guardados | grep -vxF "$primero")
cmp "$primero" "$segundo" >&2 || fallo "Home then End did not come back to the newest pass as it was"
xdotool key Escape
cerrado
reproduce_el_volcado "Home then End"
rm -f "$carpeta"/sandbox-*.txt

# Quitting while J is held, at the fastest speed: Escape, the window's close, three signals.
for manera in Escape:0 cierre:0 INT:130 TERM:143 HUP:129; do
  estado_esperado=${manera#*:}
  manera=${manera%:*}
  grabacion="$carpeta/atras_$manera.txt"
  sesion_con_pasado
  xdotool key equal equal equal equal
  pasadas 200
  foto antes_de_j
  xdotool keydown j
  esperar 60 distinta_de antes_de_j || fallo "$manera: J did not rewind"
  case "$manera" in
    Escape) xdotool key Escape ;;
    cierre) ./cerrar_ventana "$ventana" ;;
    *) kill -"$manera" "$pid" ;;
  esac
  cerrado "$estado_esperado"
  xdotool keyup j
  reproduce_el_volcado "quit by $manera while J is held"
done

# The time bar: a press on it goes to the pass under the pointer, a drag to the pass where it
# is let go; neither reaches the simulation or the recording. The bar's ends are read from
# its frame along its top edge; its left end is the first pass, its right end the newest.
pasada_guardada() {
  local f
  xdotool key s
  esperar 60 hay_guardados 1 || fallo "S while paused made no file"
  f=$(guardados)
  sed -n 's/^pass //p' "$f"
  rm -f "$f"
}
grabacion="$carpeta/barra.txt"
sesion_con_pasado
xdotool key k
nueva=$(pasada_guardada)
eventos >"$carpeta/antes"
borde=$(import -window root -crop 1400x1+0+557 -depth 8 txt:- 2>/dev/null |
  awk -F'[,:]' '/#FFC850/ { if (i == "") i = $1; d = $1 } END { print i, d }')
read -r izquierda derecha <<<"$borde"
[ -n "$izquierda" ] && [ "$derecha" -gt "$izquierda" ] || fallo "no time bar to press on"
ancho=$((derecha - izquierda))
x=$((izquierda + ancho / 4))
xdotool mousemove --window "$ventana" --sync "$x" 580 click 1
[ "$(pasada_guardada)" -eq $((nueva * (x - izquierda) / ancho)) ] ||
  fallo "a press on the time bar did not go to the pass under it"
xdotool mousedown 1
for x in $((izquierda + ancho / 3)) $((izquierda + ancho / 2)) $((izquierda + ancho * 2 / 3)); do
  xdotool mousemove --window "$ventana" --sync "$x" 575
done
xdotool mouseup 1
[ "$(pasada_guardada)" -eq $((nueva * (x - izquierda) / ancho)) ] ||
  fallo "a drag on the time bar did not go to the pass it was let go at"
eventos | cmp - "$carpeta/antes" >&2 || fallo "presses on the time bar reached the recording"
xdotool key k Escape
cerrado
reproduce_el_volcado "after the time bar"

# After --open, paused at its start behind the newest pass, ended by SIGINT.
grabacion="$carpeta/abierta.txt"
sesion_con_pasado
xdotool key k key s
esperar 60 hay_guardados 1 || fallo "S while paused made no file"
abierto=$(guardados)
xdotool key Escape
cerrado
grabacion="$carpeta/tras_abrir.txt"
sesion_con_pasado --open "$abierto"
xdotool key k key Home key s
esperar 60 hay_guardados 2 || fallo "S after Home made no file"
[ "$(sed -n 's/^pass //p' "$(guardados | grep -vxF "$abierto")")" = "$(sed -n 's/^pass //p' "$abierto")" ] ||
  fallo "Home after --open did not go back to the opened pass"
kill -INT "$pid"
cerrado 130
reproduce_el_volcado "quit by SIGINT behind, after --open"
echo "ok"
