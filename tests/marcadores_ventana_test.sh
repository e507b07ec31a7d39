#!/usr/bin/env bash
# In the real window: balls that an open region larger than the window lets fall below it,
# and balls that a wipe gathers under the top-left corner, are each shown by an arrow on the
# field's edge, in the arrows' colour, while the replay plays and at its end. Runs from the
# build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

cian="00E5FF"
# Pixels of the arrows' colour in a part of the screen, WxH+X+Y.
cian_en() {
  import -window root -crop "$1" -depth 8 txt:- 2>/dev/null | grep -ci "#$cian" || true
}
hay_cian() {
  [ "$(cian_en "$1")" -gt 0 ]
}
# The field inside the 20-pixel border, and its strips along each edge.
franja_norte="1360x40+20+20"
franja_sur="1360x40+20+540"
franja_oeste="40x560+20+20"
franja_este="40x560+1340+20"

# The state a script leaves at its end, as the replay tool dumps it headless: each body's x and
# y, truncated as the program truncates them (none of them is negative here).
cuerpos_al_final() {
  local x y
  SDL_VIDEODRIVER=dummy ./sandbox-replay "$1" | awk '$1 == "body" { print $3, $4 }' | while read -r x y; do
    x=$(printf '%.6f' "$x")
    y=$(printf '%.6f' "$y")
    echo "${x%.*} ${y%.*}"
  done
}

preparar_carpeta
arrancar_xvfb

# Nothing out of sight at start-up: no arrow anywhere.
abrir_ventana
esperar 60 es_color 30 30 FFC850 || fallo "no help panel at start-up"
[ "$(cian_en 1400x600+0+0)" -eq 0 ] || fallo "an arrow with every ball in sight"
xdotool key Escape
cerrado

# An open region reaching past the window: the balls fall to its bottom, below the window.
# The replay runs far longer than the test; End takes it to its end, paused there.
guion="$carpeta/hondo.txt"
printf 'at 10 motion 700 300\nat 11 buttondown\nat 30 motion 1390 300\nat 50 buttonup\nrun 30000\n' \
  >"$guion"
esperado=$(cuerpos_al_final "$guion")
[ -n "$esperado" ] || fallo "no bodies in the replay's dump"
abrir_ventana --replay "$guion"
esperar "$paciencia" hay_cian "$franja_sur" || fallo "no arrow on the bottom edge while playing"
xdotool key End
abajo=0
while read -r x y; do
  [ "$y" -ge 20 ] || fallo "a ball above the field at the end: $x $y"
  [ "$y" -ge 580 ] || continue
  [ "$x" -ge 29 ] && [ "$x" -le 1370 ] || fallo "a ball off the bottom edge's middle: $x $y"
  abajo=$((abajo + 1))
  # The arrow's tip is on the field's last row, under the ball; 4 rows up it is still 5 wide.
  esperar "$paciencia" es_color "$x" 575 "$cian" || fallo "no arrow under the ball at $x $y"
done <<<"$esperado"
[ "$abajo" -ge 2 ] || fallo "fewer than two balls fell below the window: $esperado"
for franja in "$franja_norte" "$franja_oeste" "$franja_este"; do
  [ "$(cian_en "$franja")" -eq 0 ] || fallo "an arrow in $franja, where no ball is"
done
xdotool key Escape
cerrado

# A wipe gathers every ball at (0, 0), under the top-left corner: one arrow there, pointing
# into the corner, and its label below it on the diagonal.
guion="$carpeta/barrido.txt"
printf 'at 5 keydown l\nat 6 keyup l\nrun 30000\n' >"$guion"
abrir_ventana --replay "$guion"
esperar "$paciencia" es_color 25 25 "$cian" || fallo "no arrow in the top-left corner while playing"
[ "$(cian_en 60x60+20+20)" -gt 200 ] || fallo "no arrow and label in the top-left corner"
for franja in "$franja_sur" "$franja_este"; do
  [ "$(cian_en "$franja")" -eq 0 ] || fallo "an arrow in $franja, where no ball is"
done
xdotool key Escape
cerrado
echo ok
