# ventana_x - what the window tests share: a private X server, the program's own folder,
# waits that poll, the colours of the screen, and the waits of a recorded session. Sourced by the tests, which run from the
# build folder, where the program and its bitmaps are.

programa="$(pwd)/sandbox"
carpeta="$(mktemp -d)"
xvfb=""
pid=""
ventana=""

# Every wait polls, with room for the sanitizer build on a machine whose cores are all busy:
# a healthy program answers in well under a second.
paciencia=90

terminar() {
  # SDL turns SIGTERM into a quit request, which a stuck program never reads.
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$carpeta"
}
trap terminar EXIT

# The reason, then the end of each file the tests keep that exists: the recording, the
# program's output and errors, a replay's output. A test that keeps others redefines it.
fallo() {
  echo "FAIL: $*" >&2
  local f
  for f in sesion.txt salida errores replay; do
    [ -e "$carpeta/$f" ] || continue
    echo "--- $f" >&2
    tail -n 40 "$carpeta/$f" >&2 || true
  done
  exit 1
}

# Waits up to $1 seconds for the command that follows to succeed.
esperar() {
  local limite=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$limite" ] || return 1
    sleep 0.05
  done
}

# The program reads its bitmaps from the test's own folder, which a test may change.
preparar_carpeta() {
  cp ./*.bmp "$carpeta/"
  cp -r Fondo "$carpeta/"
  export SANDBOX_DATA="$carpeta"
}

# The server and the program each run in a session of their own (setsid execs in the same
# process): tests run side by side share ctest's process group, and when a process of a group
# with no parent in the session exits while another test holds one of its members stopped, the
# kernel sends SIGHUP and SIGCONT to the whole group, which resets an X server and ends the
# program.
# Xvfb picks a free display itself and writes its number to the descriptor once it listens.
# An X server that loses its last client resets itself, and a client that connects meanwhile
# is refused ("Can't open display", "Couldn't open X11 display"): every probe of this script
# (xdotool, import) and the program's own start connect and leave, so on a busy machine one
# of them now and then met a reset. -noreset keeps the server as it is. The display must still
# answer before the test goes on, and a server that went away is started again.
responde() {
  xdotool getdisplaygeometry >/dev/null 2>&1
}
responde_o_se_fue() {
  responde || ! kill -0 "$xvfb" 2>/dev/null
}
arrancar_xvfb() {
  local intento
  for intento in 1 2 3; do
    : >"$carpeta/pantalla"
    setsid Xvfb -displayfd 3 -screen 0 "${pantalla_xvfb:-1400x600x24}" -nolisten tcp -noreset \
      3>"$carpeta/pantalla" 2>/dev/null &
    xvfb=$!
    esperar "$paciencia" test -s "$carpeta/pantalla" || fallo "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$carpeta/pantalla")"
    export SDL_VIDEODRIVER=x11
    esperar "$paciencia" responde_o_se_fue
    responde && return 0
    kill "$xvfb" 2>/dev/null || true
  done
  fallo "no X server answered on the display it named"
}

# Starts the program in its folder with the given arguments and waits for its window. A
# program that ended before its window was seen (a short replay plays out by itself) leaves
# no window to wait for: cerrado then checks how it ended.
abrir_ventana() {
  (cd "$carpeta" && exec setsid "$programa" "$@" >"$carpeta/salida" 2>"$carpeta/errores") &
  pid=$!
  ventana=""
  esperar "$paciencia" ventana_o_fin || fallo "no window appeared"
  [ -n "$ventana" ] || return 0
  xdotool windowmove --sync "$ventana" 0 0 || true
  xdotool windowfocus --sync "$ventana"
}
ventana_o_fin() {
  ventana=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1) || true
  [ -n "$ventana" ] || ! kill -0 "$pid" 2>/dev/null
}

# Starts the program in its folder for a session that takes no input, a replay played to its
# end: its window is not looked for, as a short one may be gone before a search finds it.
abrir_sin_mirar() {
  (cd "$carpeta" && exec setsid "$programa" "$@" >"$carpeta/salida" 2>"$carpeta/errores") &
  pid=$!
}

# The colour at a point of the screen, as six hex digits.
color() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}
es_color() {
  [ "$(color "$1" "$2")" = "$3" ]
}
no_es_color() {
  [ "$(color "$1" "$2")" != "$3" ]
}

# A whole line of the program's standard output.
linea() {
  grep -qxF "$1" "$carpeta/salida"
}

# Waits for the program to end and checks its status.
# The program ended, with status $1 (0 unless told).
cerrado() {
  esperar 300 bash -c "! kill -0 $pid 2>/dev/null" || fallo "the program did not end"
  local estado=0
  wait "$pid" || estado=$?
  pid=""
  [ "$estado" -eq "${1:-0}" ] || fallo "exit status $estado"
}

# A session run with --record "$grabacion": the recording is written as the program goes,
# so a line taken is on disk.
anotado() {
  grep -qE "$1" "$grabacion"
}
ultima_pasada() {
  awk '$1 == "at" { p = $2 } END { print p + 0 }' "$grabacion"
}
# The event $2 is written down after the first $1 lines.
tomado_despues() {
  tail -n +$(($1 + 1)) "$grabacion" | grep -qE "^at [0-9]+ $2$"
}
# Lets at least $1 passes go by: the pointer wiggles in a corner, and each motion the program
# takes is written down with the pass that took it. One motion at a time, the next once it is
# taken: a slow program would otherwise fall behind a flood of them, and SDL's queue drops
# what does not fit.
# The wiggle alternates across calls: a move to where the pointer already is makes no event.
meneo=1300
pasadas() {
  local meta=$(($(ultima_pasada) + $1)) limite=$((SECONDS + 180)) hechas
  until [ "$(ultima_pasada)" -ge "$meta" ]; do
    [ "$SECONDS" -lt "$limite" ] || fallo "the passes did not advance by $1"
    meneo=$((2601 - meneo))
    hechas=$(wc -l <"$grabacion")
    xdotool mousemove --window "$ventana" "$meneo" 80
    esperar 60 tomado_despues "$hechas" "motion $meneo 80" || fallo "a motion was not taken"
  done
}
