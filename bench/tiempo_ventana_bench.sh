#!/usr/bin/env bash
# tiempo_ventana_bench - the time keys in the real program, in a real X window (Xvfb), on the
# session of 20,000 drops: End pressed in a replay never played, at several times after it
# starts (key taken to the picture at the newest pass, the widest gap between pictures on the
# way, Escape during the jump); J held at the newest pass and in the thinned older stretch of
# a longer replay (the gap between pictures: median, 90th percentile, worst, those over 33 ms,
# and the first: J taken to the picture that says REWIND; the next is the first rewound). trazar_cuadros.so notes when each picture reaches the window and when each
# key is taken. Runs from the build folder: bench/tiempo_ventana_bench.sh [DELAYS...], the
# seconds after the replay's first picture at which End is pressed (0 2 5 10 20 30 by
# default). The delays are the benchmark's own parameter; every wait for the program polls
# for a state. TIEMPO_BASE=DIR measures DIR/sandbox (another build) first, as the baseline.
set -euo pipefail

retrasos=("$@")
[ ${#retrasos[@]} -gt 0 ] || retrasos=(0 2 5 10 20 30)

carpeta="$(mktemp -d)"
xvfb=""
pid=""
terminar() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$carpeta"
}
trap terminar EXIT
fallo() {
  echo "tiempo_ventana_bench: $*" >&2
  exit 1
}
cp ./*.bmp "$carpeta/"
cp -r Fondo "$carpeta/"
export SANDBOX_DATA="$carpeta"
traza="$carpeta/traza"
sombra="$(pwd)/trazar_cuadros.so"
programa="$(pwd)/sandbox"
[ -e "$sombra" ] || fallo "no trazar_cuadros.so in $(pwd)"

esperar() {
  local limite=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$limite" ] || return 1
    sleep 0.02
  done
}

setsid Xvfb -displayfd 3 -screen 0 1400x600x24 -nolisten tcp -noreset 3>"$carpeta/pantalla" \
  2>/dev/null &
xvfb=$!
esperar 60 test -s "$carpeta/pantalla" || fallo "Xvfb did not start"
export DISPLAY=":$(head -n1 "$carpeta/pantalla")"
export SDL_VIDEODRIVER=x11
esperar 60 xdotool getdisplaygeometry >/dev/null 2>&1 || fallo "no X server answered"

# The session of 20,000 drops, and the same run on to pass 300,000, whose first 120,000
# passes are then older than the last ten minutes.
./guion_sesion drops 20000 >"$carpeta/corto.txt"
sed '$s/^run .*/run 300000/' "$carpeta/corto.txt" >"$carpeta/largo.txt"

ahora() { date +%s%3N; }
# Lines of the trace after the time $1 (ms): pictures F, keys taken D (down) and U (up).
despues() {
  awk -v t="$1" '$1 >= t' "$traza"
}
cuadros_desde() {
  despues "$1" | awk '$2 == "F"' | wc -l
}
tomada() { # key $1 (SDL's number) taken after time $2
  despues "$2" | awk -v k="$1" '$2 == "D" && $3 == k { f = 1 } END { exit !f }'
}
hay_cuadros() { # at least $2 pictures after time $1
  [ "$(cuadros_desde "$1")" -ge "$2" ]
}
# SDL's key numbers.
kEnd=279
kF1=282
kJ=106

abrir() {
  : >"$traza"
  (cd "$carpeta" && TRAZA_CUADROS="$traza" LD_PRELOAD="$sombra" exec setsid "$programa" \
    --replay "$1" >/dev/null 2>"$carpeta/errores") &
  pid=$!
  ventana=$(timeout 60 xdotool search --sync --onlyvisible --pid "$pid" | head -n1) ||
    fallo "no window appeared"
  xdotool windowmove --sync "$ventana" 0 0 || true
  xdotool windowfocus --sync "$ventana"
  esperar 60 hay_cuadros 0 1 || fallo "no picture"
}
cerrar() {
  xdotool key Escape
  esperar 120 bash -c "! kill -0 $pid 2>/dev/null" || fallo "the program did not end"
  wait "$pid" || true
  pid=""
}

# End, then F1 at once: F1 is taken only once the jump is over, and the picture after it is
# the newest pass's. Prints: the pass count reached's latency (End taken to that picture), the
# widest gap between pictures on the way, the pictures on the way.
fin() {
  local t0
  t0=$(ahora)
  xdotool key End key F1
  esperar 300 tomada $kF1 "$t0" || fallo "End did not end"
  esperar 60 bash -c "awk -v t=$t0 -v k=$kF1 '\$1 >= t && \$2 == \"D\" && \$3 == k { f = 1; next } f && \$2 == \"F\" { g = 1 } END { exit !g }' '$traza'" ||
    fallo "no picture after End"
  despues "$t0" | awk -v e=$kEnd -v f1=$kF1 '
    $2 == "D" && $3 == e && !te { te = $1; u = $1; next }
    te && !tf && $2 == "F" { if ($1 - u > hueco) hueco = $1 - u; u = $1; n++ }
    $2 == "D" && $3 == f1 { tf = $1; next }
    tf && $2 == "F" { if ($1 - u > hueco) hueco = $1 - u; printf "%.0f %.0f %d\n", $1 - te, hueco, n; exit }'
}

# An action that goes somewhere in time ($@, xdotool's arguments), then F1 at once: F1 is taken
# only once the session is there, and the picture after it shows the pass reached. Prints the
# ms from the action taken (the first key or press noted after it was sent) to that picture;
# F1 then hides the panel again.
llegar() {
  local t0
  t0=$(ahora)
  xdotool "$@" key F1
  esperar 300 tomada $kF1 "$t0" || fallo "F1 was not taken after: $*"
  esperar 60 bash -c "awk -v t=$t0 -v k=$kF1 '\$1 >= t && \$2 == \"D\" && \$3 == k { f = 1; next } f && \$2 == \"F\" { g = 1 } END { exit !g }' '$traza'" ||
    fallo "no picture after: $*"
  despues "$t0" | awk -v f1=$kF1 '
    !t && ($2 == "B" || ($2 == "D" && $3 != f1)) { t = $1; next }
    t && $2 == "D" && $3 == f1 { g = 1; next }
    g && $2 == "F" { printf "%.0f\n", $1 - t; exit }'
  xdotool key F1
}
# The bar is 84 columns of 12 pixels and a margin of 10 each side, centred, 40 pixels high
# above y 596; its left end is pass 0 and its right end the newest.
x_de_parte() { # the bar's x at the part $1 (0 to 1) of the session
  awk -v p="$1" 'BEGIN { printf "%d", 186 + 1027 * p }'
}

# J held until 120 pictures come; prints the gaps between its pictures, first the key's own
# (J taken to the first picture).
jota() {
  local t0
  t0=$(ahora)
  xdotool keydown j
  esperar 60 tomada $kJ "$t0" || fallo "J was not taken"
  esperar 120 hay_cuadros "$t0" 121 || fallo "J held showed no pictures"
  xdotool keyup j
  despues "$t0" | awk -v j=$kJ '
    $2 == "D" && $3 == j && !t { t = $1; next }
    t && $2 == "F" { printf "%.3f\n", $1 - t; t = $1; if (++n == 120) exit }'
}
# Median, 90th percentile and worst of the numbers on standard input, and the first.
resumen() {
  local v
  v=$(cat)
  sort -n <<<"$v" | awk -v primero="$(head -n1 <<<"$v")" '{ v[NR] = $1 } END {
    printf "median %.0f ms, 90th %.0f ms, worst %.0f ms (%.2f of the designed 30), first (key to picture) %.0f ms", \
      v[int((NR + 1) / 2)], v[int(NR * 0.9 + 0.5)], v[NR], v[NR] / 30, primero }'
  awk '$1 > 33 { n++; donde = donde " " NR ":" int($1 + 0.5) } END {
    printf ", over 33 ms: %d (picture:ms%s)\n", n, n ? donde : " none" }' <<<"$v"
}

# Everything measured, on the program named in $programa; $1 names it in the summary.
declare -A fines
medir() {
  local base="" d t ms hueco n t0 t1 x
  echo "End in a replay never played (60,202 passes, 20,000 drops): key taken to the newest pass's picture"
  for d in "${retrasos[@]}"; do
    abrir "$carpeta/corto.txt"
    t=$(ahora)
    # The benchmark's parameter: how long the replay has played when End is pressed.
    esperar $((d + 60)) bash -c "[ \$(date +%s%3N) -ge $((t + d * 1000)) ]"
    read -r ms hueco n < <(fin)
    # The baseline: the first End measured, which the copy run ahead helps least.
    base=${base:-$ms}
    fines["$1 $d"]=$ms
    printf '  End at %2d s: %5d ms (%.3f of the first), widest gap %4d ms, %3d pictures on the way\n' \
      "$d" "$ms" "$(awk -v a="$ms" -v b="$base" 'BEGIN { print a / (b > 0 ? b : 1) }')" "$hueco" "$n"
    if [ "$d" = "${retrasos[0]}" ]; then
      echo "J held at the newest pass (60,202):"
      printf '  '
      jota | resumen
    fi
    cerrar
  done

  echo "Escape during End in the replay of 300,000 passes:"
  abrir "$carpeta/largo.txt"
  t0=$(ahora)
  xdotool key End
  esperar 60 hay_cuadros "$t0" 5 || fallo "no pictures during End"
  t1=$(ahora)
  xdotool key Escape
  esperar 120 bash -c "! kill -0 $pid 2>/dev/null" || fallo "Escape was not heard"
  wait "$pid" || true
  pid=""
  awk -v t=$t1 '$2 == "X" && $1 >= t { printf "  Escape sent to the end of the program: %.0f ms\n", $1 - t }' "$traza"
  despues "$t0" | awk '$2 == "F" { if (u && $1 - u > h) h = $1 - u; u = $1 } END { printf "  widest gap between pictures on the way: %.0f ms\n", h }'

  echo "Jumps in the replay of 300,000 passes once all are reached (the last ten minutes are"
  echo "the passes after 120,000): action taken to the picture of the pass reached"
  abrir "$carpeta/largo.txt"
  read -r ms hueco n < <(fin)
  xdotool key F1
  local parte
  # xdotool's click waits 100 ms after the press: the button goes down and up apart.
  for parte in 0.2 0.5 0.9 0.99; do
    ms=$(llegar mousemove --window "$ventana" --sync "$(x_de_parte "$parte")" 580 mousedown 1)
    xdotool mouseup 1
    printf '  press on the bar at %4s of it: %4d ms\n' "$parte" "$ms"
  done
  printf '  Home (pass 0):                %4d ms\n' "$(llegar key Home)"
  printf '  End (pass 300,000):           %4d ms\n' "$(llegar key End)"
  printf '  Backspace (5 s back):         %4d ms\n' "$(llegar key BackSpace)"
  cerrar

  echo "J held in the thinned stretch (from pass 59,883 of 300,000):"
  abrir "$carpeta/largo.txt"
  read -r ms hueco n < <(fin)
  printf '  End to 300,000: %d ms, widest gap %d ms\n' "$ms" "$hueco"
  # F1 hides the panel again.
  xdotool key F1
  x=$(x_de_parte 0.2)
  t0=$(ahora)
  xdotool mousemove --window "$ventana" --sync "$x" 580 click 1
  esperar 60 hay_cuadros "$t0" 1 || fallo "no picture after the press on the bar"
  printf '  at once after the press: '
  jota | resumen
  # A user who lets go and thinks a second: the window, paused, readies the way back below
  # meanwhile. The second is the benchmark's parameter, not a wait for the program.
  sleep 1
  printf '  after a second paused:   '
  jota | resumen
  cerrar
}

# With TIEMPO_BASE naming another build folder, its program is measured first in the same
# run, and each End's time is then given against it.
if [ -n "${TIEMPO_BASE:-}" ]; then
  programa="$(cd "$TIEMPO_BASE" && pwd)/sandbox"
  echo "== baseline: $programa"
  medir base
  programa="$(pwd)/sandbox"
  echo "== this build: $programa"
fi
medir actual
if [ -n "${TIEMPO_BASE:-}" ]; then
  echo "End, this build against the baseline:"
  for d in "${retrasos[@]}"; do
    awk -v d="$d" -v a="${fines[actual $d]}" -v b="${fines[base $d]}" \
      'BEGIN { printf "  at %2d s: %5d ms against %5d ms: %.3f\n", d, a, b, a / (b > 0 ? b : 1) }'
  done
fi
