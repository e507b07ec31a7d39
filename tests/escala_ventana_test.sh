#!/usr/bin/env bash
# The window on a screen smaller than the playfield (1366 x 768): it opens scaled to fit and
# no larger than the screen, F11 takes it to full screen and back, and the pointer is taken
# back to the playfield's pixels. One circle drawn paused, pass by pass, at --scale 1, at
# --scale 0.75 and fitted with its press made in full screen, records the same file and
# dumps the same state, which a headless replay of the recording reaches too. Started with
# --full-screen, F11 leaves it. Runs from the build folder.
set -euo pipefail

pantalla_xvfb=1366x768x24
source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
replay="$(pwd)/sandbox-replay"

preparar_carpeta
arrancar_xvfb

# The window's size as X has it: WIDTHxHEIGHT.
tamano() {
  xdotool getwindowgeometry "$ventana" | sed -n 's/^ *Geometry: //p'
}
tamano_es() {
  [ "$(tamano)" = "$1" ]
}
# The colour of the window's own pixel (x, y), as six hex digits.
color_en_ventana() {
  import -window "$ventana" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}
# Full screen shown: the bar above the picture is black where the playfield never is. SDL
# moves the window, and the pointer with it, while it changes the mode: once the program
# shows the new mode's picture, the pointer stays where the test puts it.
con_bandas() {
  [ "$(color_en_ventana 683 45)" = 000000 ]
}
sin_bandas() {
  local c
  c=$(color_en_ventana 683 45)
  [ -n "$c" ] && [ "$c" != 000000 ]
}
# The window's pixel, along an axis of $2 pixels showing $3 of the playfield from $4 on,
# that shows the playfield's pixel $1: the pixel whose centre falls in it, as the program
# maps the pointer back.
en_ventana() {
  awk -v p="$1" -v largo="$2" -v origen="$3" -v inicio="$4" 'BEGIN {
    for (w = 0; w < largo; w++) {
      if (int((2 * w + 1) * origen / (2 * largo)) == p) { print w + inicio; exit }
    }
    exit 1
  }'
}
# A step of one pass, once the line it must write is in the recording.
paso() {
  xdotool key m
  esperar 60 anotado "^at $1 $2$" ||
    fallo "$(basename "$grabacion"): the step did not take \"$2\" at pass $1: $(tail -n 5 "$grabacion")"
}

# The circle: pressed at (400, 300), let go at (520, 300) of the playfield.
# Each session: pause, go back to the start, then the press and its release one pass at a
# time, so that the recording holds the same passes whatever the machine's pace.
# $1: the window's size; $2 $3: the press's window pixel; $4 $5 the release's; the rest, the
# program's options.
sesion() {
  local medida=$1 px=$2 py=$3 sx=$4 sy=$5
  shift 5
  abrir_ventana --record "$grabacion" --dump "$@"
  tamano_es "$medida" || fallo "$* opened a window of $(tamano)"
  xdotool key k key Home
  xdotool mousemove --window "$ventana" --sync "$px" "$py"
  xdotool mousedown 1
  esperar 60 bash -c "! grep -q '^at ' '$grabacion'" || fallo "no new branch at the start"
  paso 0 "motion 400 300"
  paso 1 "buttondown"
  xdotool mousemove --window "$ventana" --sync "$sx" "$sy"
  paso 2 "motion 520 300"
  xdotool mouseup 1
  paso 3 "buttonup"
  xdotool key Escape
  cerrado
  [ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
}

grabacion="$carpeta/uno.txt"
sesion 1400x600 400 300 520 300 --scale 1
cp "$carpeta/salida" "$carpeta/salida_uno"

grabacion="$carpeta/tres_cuartos.txt"
sesion 1050x450 300 225 390 225 --scale 0.75
cmp "$carpeta/uno.txt" "$grabacion" >&2 || fallo "the recordings at scale 1 and 0.75 differ"
cmp "$carpeta/salida_uno" "$carpeta/salida" >&2 || fallo "the dumps at scale 1 and 0.75 differ"

# Fitted: the screen's width, the playfield's shape. The press is made in full screen, where
# the picture is letterboxed 91 pixels down; the release back in the window.
grabacion="$carpeta/ajustada.txt"
abrir_ventana --record "$grabacion" --dump
tamano_es 1366x585 || fallo "on a 1366x768 screen the window opened at $(tamano)"
import -window "$ventana" "$carpeta/ajustada.png" 2>/dev/null || fallo "no screenshot of the window"
xdotool key k key Home key F11
esperar 60 tamano_es 1366x768 || fallo "F11 did not go to full screen: $(tamano)"
esperar 60 con_bandas || fallo "no black bars in full screen"
xdotool mousemove --window "$ventana" --sync "$(en_ventana 400 1366 1400 0)" \
  "$(en_ventana 300 585 600 91)"
xdotool mousedown 1
esperar 60 bash -c "! grep -q '^at ' '$grabacion'" || fallo "no new branch at the start"
paso 0 "motion 400 300"
paso 1 "buttondown"
xdotool key F11
esperar 60 tamano_es 1366x585 || fallo "F11 did not leave full screen: $(tamano)"
esperar 60 sin_bandas || fallo "the window shows no picture after full screen"
xdotool mousemove --window "$ventana" --sync "$(en_ventana 520 1366 1400 0)" \
  "$(en_ventana 300 585 600 0)"
paso 2 "motion 520 300"
xdotool mouseup 1
paso 3 "buttonup"
xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
! grep -qi 'F11' "$grabacion" || fallo "F11 reached the recording"
cmp "$carpeta/uno.txt" "$grabacion" >&2 || fallo "the recordings at scale 1 and fitted differ"
cmp "$carpeta/salida_uno" "$carpeta/salida" >&2 || fallo "the dumps at scale 1 and fitted differ"

# The recording alone makes the window's state: the circle at the playfield's (400, 300).
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" || fallo "sandbox-replay failed"
cmp <(sed -n '/^frame /,$p' "$carpeta/salida") <(sed -n '/^frame /,$p' "$carpeta/replay") >&2 ||
  fallo "the recording replays to another state"
# Centre (400, 300), radius 120, in the dump's exact form.
grep -qE '^circle [0-9]+ 0x1\.9p\+8 0x1\.2cp\+8 0x1\.ep\+6 ' "$carpeta/salida" ||
  fallo "no circle of radius 120 centred at (400, 300)"

# Started full screen, F11 leaves it for the fitted window.
abrir_ventana --full-screen
esperar 60 tamano_es 1366x768 || fallo "--full-screen opened a window of $(tamano)"
esperar 60 con_bandas || fallo "no black bars with --full-screen"
xdotool key F11
esperar 60 tamano_es 1366x585 || fallo "F11 did not leave full screen: $(tamano)"
esperar 60 sin_bandas || fallo "the window shows no picture after full screen"
xdotool key Escape
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
echo "ok"
