#!/usr/bin/env bash
# The real program in a real X window: select with P, draw a circle with the mouse, read the
# picture back from the screen, quit with Escape. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
preparar_carpeta
arrancar_xvfb
abrir_ventana
titulo=$(xdotool getwindowname "$ventana")
[ "$titulo" = sandbox ] || fallo "the window's title is \"$titulo\", expected \"sandbox\""

xdotool key p
esperar "$paciencia" linea "Cuerpo cambiado: 1" || fallo "no selection line"

# A drag from (1000, 300) to (1000, 360). The radius is measured by a composed picture,
# which shows the red preview ring: wait for it before releasing.
xdotool mousemove --window "$ventana" --sync 1000 300
xdotool mousedown 1
xdotool mousemove --window "$ventana" --sync 1000 360
esperar "$paciencia" es_color 1000 360 FF0000 || fallo "no preview ring of radius 60"
xdotool mouseup 1
esperar "$paciencia" linea "1000 300 60" || fallo "no placement line"
xdotool mousemove --window "$ventana" --sync 5 300

# The placed open region shows once the next picture is composed.
esperar "$paciencia" es_color 1000 300 906090 || fallo "the new open region is not on the screen"
import -window root "$carpeta/captura.png"
pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 -alpha off txt:- |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}
comprobar() {
  local visto
  visto=$(pixel "$carpeta/captura.png" "$1" "$2")
  [ "$visto" = "$3" ] || fallo "pixel ($1, $2) is $visto, expected $3 ($4)"
}
comprobar 1000 300 906090 "the drawn open region"
comprobar 1059 300 906090 "the drawn region's rim"
comprobar 300 300 E5E5E5 "the initial solid disc"
comprobar 550 120 906090 "the initial open region, above the bodies"
# The border lies over everything: each corner shows its own piece's corner.
comprobar 0 0 "$(pixel "$carpeta/Fondo/no.bmp" 0 0)" "north-west corner"
ancho_ne=$(identify -format '%w' "$carpeta/Fondo/ne.bmp")
comprobar 1399 0 "$(pixel "$carpeta/Fondo/ne.bmp" $((ancho_ne - 1)) 0)" "north-east corner"

xdotool key Escape
esperar "$paciencia" bash -c "! kill -0 $pid 2>/dev/null" || fallo "the program did not quit"
estado=0
wait "$pid" || estado=$?
pid=""
[ "$estado" -eq 0 ] || fallo "exit status $estado"
[ "$(cat "$carpeta/salida")" = $'Cuerpo cambiado: 1\n1000 300 60' ] ||
  fallo "unexpected console output"
[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
echo "ok"
