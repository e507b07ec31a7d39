#!/usr/bin/env bash
# In the real window: V turns the sound off and on with a notice, no pass takes it (the help
# panel, which the first key a pass takes hides, stays) and no recording holds it: the
# recording replays headless to the window's own state. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

replay="$(pwd)/sandbox-replay"
marco="FFC850"
# A notice's box ends at x = 1370; its text is 12 pixels a character, 10 of margin each side.
x_aviso() {
  echo $((1370 - ${#1} * 12 - 20))
}
aviso() {
  es_color "$(x_aviso "$1")" 30 "$marco"
}
sin_aviso() {
  no_es_color "$(x_aviso "$1")" 30 "$marco"
}

preparar_carpeta
arrancar_xvfb
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$carpeta/sonido.raw" SDL_DISKAUDIODELAY=5
grabacion="$carpeta/sesion.txt"
abrir_ventana --record "$grabacion" --dump
esperar 60 es_color 30 30 "$marco" || fallo "no help panel at start-up"

xdotool key v
esperar 60 aviso "Sound off" || fallo "V told nothing"
es_color 30 30 "$marco" || fallo "V reached a pass: the help panel went"
xdotool key v
# "Sound on" is one character shorter: its box starts further right.
esperar 60 sin_aviso "Sound off" || fallo "the notice still says the sound is off"
esperar 60 aviso "Sound on" || fallo "V again told nothing"
es_color 30 30 "$marco" || fallo "V reached a pass: the help panel went"

# A key a pass takes, and some passes: the session goes on as ever.
xdotool key p
esperar 60 linea "Cuerpo cambiado: 1" || fallo "P was not taken"
pasadas 30
xdotool key Escape
cerrado

[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
! grep -qE '^at [0-9]+ key(down|up) v$' "$grabacion" || fallo "V is in the recording"
[ -s "$carpeta/sonido.raw" ] || fallo "the sound device wrote nothing"
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" 2>"$carpeta/errores_replay" ||
  fallo "sandbox-replay failed: $(cat "$carpeta/errores_replay")"
diff "$carpeta/salida" "$carpeta/replay" >&2 || fallo "sandbox-replay differs from the window"
echo "ok"
