#!/usr/bin/env bash
# The real program in a real X window: select with P, draw a circle with the mouse, read the
# picture back from the screen, quit with Escape. Runs from the build folder.
set -euo pipefail

programa="$(pwd)/sandbox"
carpeta="$(mktemp -d)"
xvfb=""
pid=""
terminar() {
  # SDL turns SIGTERM into a quit request, which a stuck program never reads.
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$carpeta"
}
trap terminar EXIT

fallo() {
  echo "FAIL: $*" >&2
  echo "--- stdout" >&2
  cat "$carpeta/salida" >&2 || true
  echo "--- stderr" >&2
  cat "$carpeta/errores" >&2 || true
  exit 1
}

# Every wait polls, with room for the sanitizer build on a machine whose cores are all busy:
# a healthy program answers in well under a second.
paciencia=90

# Waits up to $1 seconds for the command that follows to succeed.
esperar() {
  local limite=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$limite" ] || return 1
    sleep 0.05
  done
}

# The program reads its bitmaps from its working folder.
cp ./*.bmp "$carpeta/"
cp -r Fondo "$carpeta/"

# Xvfb picks a free display itself and writes its number to the descriptor.
Xvfb -displayfd 3 -screen 0 1400x600x24 -nolisten tcp 3>"$carpeta/pantalla" 2>/dev/null &
xvfb=$!
esperar "$paciencia" test -s "$carpeta/pantalla" || fallo "Xvfb did not start"
export DISPLAY=":$(head -n1 "$carpeta/pantalla")"
export SDL_VIDEODRIVER=x11

(cd "$carpeta" && exec "$programa" >"$carpeta/salida" 2>"$carpeta/errores") &
pid=$!

ventana=$(timeout "$paciencia" xdotool search --sync --onlyvisible --pid "$pid" | head -n1) ||
  fallo "no window appeared"
xdotool windowmove --sync "$ventana" 0 0 || true
xdotool windowfocus --sync "$ventana"
titulo=$(xdotool getwindowname "$ventana")
[ "$titulo" = sandbox ] || fallo "the window's title is \"$titulo\", expected \"sandbox\""

# The colour at a point of the screen, as six hex digits.
color() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}
es_color() {
  [ "$(color "$1" "$2")" = "$3" ]
}
linea() {
  grep -qxF "$1" "$carpeta/salida"
}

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
