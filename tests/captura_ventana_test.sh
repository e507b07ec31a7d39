#!/usr/bin/env bash
# In the real window: F12 saves the picture on the screen as a new PNG of a timestamped name
# and a notice names it; a second one never overwrites the first. A replay shows its marker,
# and a key the replay ignores says why. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

marco="FFC850"
# A notice's box ends at x = 1370; its text is 12 pixels a character, 10 of margin each side.
x_aviso() {
  echo $((1370 - ${#1} * 12 - 20))
}
capturas() {
  find "$carpeta" -maxdepth 1 -name 'sandbox-*.png' | sort
}
hay_capturas() {
  [ "$(capturas | wc -l)" -ge "$1" ]
}

preparar_carpeta
arrancar_xvfb
abrir_ventana
esperar 60 es_color 30 30 "$marco" || fallo "no help panel at start-up"

xdotool key F12
esperar 60 hay_capturas 1 || fallo "F12 saved no screenshot"
primera=$(capturas | head -n1)
nombre=$(basename "$primera")
[[ "$nombre" =~ ^sandbox-[0-9]{8}-[0-9]{6}-[0-9]{2}\.png$ ]] || fallo "unexpected name $nombre"
esperar 60 bash -c "identify -format '%m %w %h' '$primera' 2>/dev/null | grep -qx 'PNG 1400 600'" ||
  fallo "not a whole 1400 x 600 PNG: $(identify "$primera" 2>&1)"
# Taken before the key hid the panel: the panel's frame is in the picture.
[ "$(convert "$primera" -crop 1x1+30+30 -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\).*/\1/p')" = "$marco" ] ||
  fallo "the screenshot is not the picture that was on the screen"
esperar 60 es_color "$(x_aviso "Screenshot saved: $nombre")" 30 "$marco" ||
  fallo "no notice naming the screenshot"
# The bottom border never moves: the file holds the window's pixels there.
import -window root "$carpeta/pantalla.png"
borde="1000x10+200+588"
convert "$carpeta/pantalla.png" -crop "$borde" +repage -depth 8 "$carpeta/borde_ventana.png"
convert "$primera" -crop "$borde" +repage -depth 8 "$carpeta/borde_captura.png"
distintos=$(compare -metric AE "$carpeta/borde_ventana.png" "$carpeta/borde_captura.png" null: 2>&1) ||
  true
[ "$distintos" = "0" ] || fallo "the screenshot's border differs from the window's: $distintos"

xdotool key Print
esperar 60 hay_capturas 2 || fallo "Print saved no second screenshot"
[ "$(capturas | head -n1)" = "$primera" ] || fallo "the first screenshot is gone"
xdotool key Escape
cerrado
[ ! -s "$carpeta/salida" ] || fallo "screenshots printed on the console"
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"

# A replay: its marker in the bottom-left corner, and a notice for a key it ignores.
printf 'at 5 keydown p\nat 6 keyup p\nrun 100000\n' >"$carpeta/guion.txt"
abrir_ventana --replay "$carpeta/guion.txt"
esperar 60 es_color 30 530 "$marco" || fallo "no replay marker"
esperar 60 linea "Cuerpo cambiado: 1" || fallo "the replay did not play"
xdotool key b
esperar 60 es_color "$(x_aviso "A replay plays: K pauses, J rewinds, End ends; Esc quits")" 30 "$marco" ||
  fallo "no notice for a key the replay ignores"
xdotool key Escape
cerrado
[ "$(cat "$carpeta/salida")" = "Cuerpo cambiado: 1" ] || fallo "unexpected console output"
# Without --replay there is no marker.
abrir_ventana
esperar 60 es_color 30 30 "$marco" || fallo "no help panel"
no_es_color 30 530 "$marco" || fallo "a replay marker without a replay"
xdotool key Escape
cerrado
echo ok
