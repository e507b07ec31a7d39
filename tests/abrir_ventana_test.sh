#!/usr/bin/env bash
# The O key's list in the real window: it shows over the picture, Escape closes it and the
# session goes on, a file that fails to open says why as the command line would, a saved
# sandbox opened goes on from its state (its S save is the one sandbox-replay makes from the
# same file), the recording of the session before stays whole, and a recording opened replays
# to its dump; an installed example replays to its golden dump; a signal while the list shows
# ends the program with the recording whole. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
replay="$(pwd)/sandbox-replay"
ejemplos="$1"

preparar_carpeta
arrancar_xvfb

# The list's frame on the right, clear of the help panel and of any notice.
lista_x=1369
lista_y=300
amarillo=FFC850
con_lista() {
  es_color "$lista_x" "$lista_y" "$amarillo"
}
sin_lista() {
  no_es_color "$lista_x" "$lista_y" "$amarillo"
}
guardados() {
  find "$carpeta" -maxdepth 1 -name 'sandbox-*.txt' | sort
}
hay_guardados() {
  [ "$(guardados | wc -l)" -eq "$1" ]
}
estado() {
  sed -n '/^frame /,$p' "$1"
}
entera() {
  tail -n1 "$1" | grep -qE '^end [0-9]+$'
}
hay_error() {
  [ -s "$carpeta/errores" ]
}

# What the working folder offers, in the list's order: a saved sandbox made headless from a
# golden run, a broken one, a recording; and what it does not: text, a FIFO, a folder.
SDL_VIDEODRIVER=dummy "$replay" --until 400 --save "$carpeta/a-estado.txt" "$ejemplos/paseo.txt" \
  >/dev/null || fallo "sandbox-replay --save failed"
printf 'sandbox-state 1\npass x\n' >"$carpeta/b-roto.txt"
printf 'recording 1\nat 5 keydown p\nat 10 keydown c\nat 11 keydown c\nrun 600\nend 5\n' \
  >"$carpeta/c-grabada.txt"
echo "shopping: milk" >"$carpeta/notas.txt"
mkfifo "$carpeta/tubo.txt"
mkdir "$carpeta/examples"
cp "$ejemplos"/*.txt "$ejemplos"/*.volcado "$carpeta/examples/"
(cd "$carpeta" && SDL_VIDEODRIVER=dummy "$programa" --open b-roto.txt 2>"$carpeta/esperado") &&
  fallo "the broken file opened"

grabacion="$carpeta/primera.txt"
abrir_ventana --record "$grabacion" --dump
xdotool key p
esperar 60 linea "Cuerpo cambiado: 1" || fallo "no key taken"
xdotool key o
esperar 60 con_lista || fallo "O showed no list"
import -window root "$carpeta/lista.png"
xdotool key Escape
esperar 60 sin_lista || fallo "Escape did not close the list"
kill -0 "$pid" || fallo "Escape in the list quit"
xdotool key o
esperar 60 con_lista || fallo "O showed no list the second time"
xdotool key Down Return
esperar 60 hay_error || fallo "the broken file said nothing"
cmp "$carpeta/errores" "$carpeta/esperado" >&2 ||
  fallo "the window's reason differs from the command line's: $(cat "$carpeta/errores")"
esperar 60 sin_lista || fallo "the list stayed after a file failed"
: >"$carpeta/errores"
entera "$grabacion" && fallo "the session ended on a file that failed"
# The saved sandbox, first of the list: the recording of the session before ends whole.
xdotool key o
esperar 60 con_lista || fallo "O showed no list after a failure"
xdotool key Return
esperar 60 entera "$grabacion" || fallo "the recording before the opened file is not whole"
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >/dev/null || fallo "that recording does not replay"
xdotool key s
esperar 60 hay_guardados 1 || fallo "S made no file in the opened session"
guardado=$(guardados)
p=$(sed -n 's/^pass //p' "$guardado")
[ "$p" -ge 400 ] || fallo "the opened session saved pass $p, before the opened 400"
printf 'run %d\n' "$p" >"$carpeta/hasta.txt"
SDL_VIDEODRIVER=dummy "$replay" --open "$carpeta/a-estado.txt" --until "$p" \
  --save "$carpeta/headless.sav" "$carpeta/hasta.txt" >/dev/null || fallo "sandbox-replay --open failed"
cmp "$guardado" "$carpeta/headless.sav" >&2 || fallo "the opened session is not the saved one's at $p"
# The recording, third of the list: it replays to its end, and the program ends there.
xdotool key o
esperar 60 con_lista || fallo "O showed no list in the opened session"
xdotool key Down Down Return
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
SDL_VIDEODRIVER=dummy "$replay" "$carpeta/c-grabada.txt" >"$carpeta/replay" || fallo "sandbox-replay failed"
diff <(estado "$carpeta/salida") <(estado "$carpeta/replay") >&2 ||
  fallo "the recording opened in the window replays differently"

# The last example of the data folder's, after the working folder's three: its golden dump.
rm "$grabacion" "$guardado" "$carpeta/hasta.txt" "$carpeta/headless.sav"
abrir_ventana --dump
xdotool key o
esperar 60 con_lista || fallo "O showed no list"
xdotool key Down Down Down Down Down Return
cerrado
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
diff "$carpeta/salida" "$ejemplos/rafaga.volcado" >&2 || fallo "the example replays differently"

# A signal while the list shows ends the session as it would without it: the recording whole.
grabacion="$carpeta/senal.txt"
abrir_ventana --record "$grabacion"
xdotool key p
esperar 60 anotado "keydown p$" || fallo "no key taken"
xdotool key o
esperar 60 con_lista || fallo "O showed no list"
kill -TERM "$pid"
cerrado 143
grep -q "stopped by signal 15" "$carpeta/errores" || fallo "the signal was not told"
entera "$grabacion" || fallo "the recording stopped in the list is not whole"
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >/dev/null || fallo "that recording does not replay"
echo "ok"
