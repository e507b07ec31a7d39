#!/usr/bin/env bash
# The help in the real program's window: the panel is there at start-up, the first key press
# hides it and leaves the picture the program always drew, a notice tells the new selection,
# and F1 brings the panel back and hides it again. Runs from the build folder.
#
# The program takes one event per pass and a pass lasts some 3 ms only on an idle machine:
# on a busy one, or in the sanitizer build, a key can wait seconds in the queue, so every
# wait below has a minute.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

# The picture the program draws without any help, from the headless replay of its start-up:
# the terrain is the same in every run until something is drawn or dug.
SDL_VIDEODRIVER=dummy ./sandbox-replay --bmp "$carpeta/referencia.bmp" - <<<'run 3' >/dev/null ||
  fallo "the replay tool could not draw the start-up picture"

preparar_carpeta
arrancar_xvfb
abrir_ventana

# True when the screen's rectangle WxH+X+Y is, pixel for pixel, the reference's.
como_siempre() {
  import -window root "$carpeta/captura.png" 2>/dev/null || return 1
  convert "$carpeta/captura.png" -crop "$1" +repage -depth 8 -alpha off "$carpeta/trozo.png"
  convert "$carpeta/referencia.bmp" -crop "$1" +repage -depth 8 -alpha off "$carpeta/igual.png"
  local distintos
  distintos=$(compare -metric AE "$carpeta/trozo.png" "$carpeta/igual.png" null: 2>&1) || true
  [ "$distintos" = "0" ]
}

# The panel and the place of a notice of the selected ball: see render/ayuda.cpp.
panel="500x300+30+30"
marco="FFC850"
aviso_x=$((1370 - 16 * 12 - 20))
aviso="$((16 * 12 + 20))x40+$aviso_x+30"

esperar 60 es_color 30 30 "$marco" || fallo "no help panel at start-up"
como_siempre "$panel" && fallo "the panel leaves the picture unchanged"
como_siempre "$aviso" || fallo "a notice shows before anything happened"

xdotool key p
# The notice lasts 600 passes, two seconds on an idle machine: looked for first. That it
# then goes is checked pass by pass in ayuda_test.
esperar 60 es_color "$aviso_x" 30 "$marco" || fallo "no notice of the new selection"
esperar 60 linea "Cuerpo cambiado: 1" || fallo "the first key press did not select"
esperar 60 como_siempre "$panel" ||
  fallo "the panel did not go, or the picture under it is not the one drawn without help"

xdotool key F1
esperar 60 es_color 30 30 "$marco" || fallo "F1 did not bring the panel back"
xdotool key F1
esperar 60 como_siempre "$panel" || fallo "F1 did not hide the panel again"

xdotool key Escape
esperar 60 bash -c "! kill -0 $pid 2>/dev/null" || fallo "the program did not quit"
estado=0
wait "$pid" || estado=$?
pid=""
[ "$estado" -eq 0 ] || fallo "exit status $estado"
[ "$(cat "$carpeta/salida")" = "Cuerpo cambiado: 1" ] || fallo "unexpected console output"
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
echo "ok"
