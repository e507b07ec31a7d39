#!/usr/bin/env bash
# The program's start before any window: its options, and a display that is missing, has no
# server, or has one that never answers. Each case ends at once with one line on the error output and its status.
# Runs from the build folder.
set -euo pipefail

programa="$(pwd)/sandbox"
carpeta="$(mktemp -d)"
xvfb=""
reserva=""
terminar() {
  [ -z "$reserva" ] || kill "$reserva" 2>/dev/null || true
  if [ -n "$xvfb" ]; then
    kill -CONT "$xvfb" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$carpeta"
}
trap terminar EXIT
cp ./*.bmp "$carpeta/"
cp -r Fondo "$carpeta/"

# A display with no server, held for the test: Xlib tries display N at the abstract socket
# @/tmp/.X11-unix/XN, then the socket file of that name, then TCP port 6000 + N. A process of
# the test binds the abstract name and the port and never listens, so a client is refused
# at once, and no X server can take that number while it lives (one that binds the port or
# the abstract name fails, and -displayfd moves on). It takes the first number it can hold
# whose socket file is not there, as Xvfb -displayfd does, and writes it to descriptor 3.
reservar_pantalla() {
  perl -MSocket -e '
    for my $n (0 .. 59535) {
      next if -e "/tmp/.X11-unix/X$n";
      socket(my $local, AF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
      socket(my $tcp, AF_INET, SOCK_STREAM, 0) or die "socket: $!";
      next unless bind($local, pack_sockaddr_un("\0/tmp/.X11-unix/X$n"));
      next unless bind($tcp, pack_sockaddr_in(6000 + $n, INADDR_ANY));
      open(my $fd, ">&=", 3) or die "descriptor 3: $!";
      print $fd "$n\n";
      close $fd;
      # Held until the test ends it.
      select(undef, undef, undef, undef);
    }
    die "no display number free";
  ' 3>"$carpeta/libre" 2>"$carpeta/errores_reserva" &
  reserva=$!
  local limite=$((SECONDS + 90))
  until [ -s "$carpeta/libre" ]; do
    if [ "$SECONDS" -ge "$limite" ] || ! kill -0 "$reserva" 2>/dev/null; then
      echo "FAIL: no display number held: $(cat "$carpeta/errores_reserva")"
      exit 1
    fi
    sleep 0.05
  done
  echo ":$(head -n1 "$carpeta/libre")"
}

fallos=0
# probar NAME STATUS LINE-PATTERN ENV-ARGS... -- PROGRAM-ARGS...
probar() {
  local nombre=$1 estado_esperado=$2 patron=$3
  shift 3
  local entorno=()
  while [ "$1" != -- ]; do
    entorno+=("$1")
    shift
  done
  shift
  local estado=0 desde=$SECONDS
  # The limit only stops a program that opened a window or hung, so that the test can say
  # which; a sound one ends at once, or after its own wait for a silent display
  # (kEspera, 10 s), which the limit leaves many times over for a machine whose cores are
  # all busy (ctest's limit for the whole test leaves room for it in turn).
  (cd "$carpeta" && exec env "${entorno[@]}" timeout -s KILL 240 "$programa" "$@" \
    >"$carpeta/salida" 2>"$carpeta/errores") || estado=$?
  local segundos=$((SECONDS - desde))
  local errores
  errores=$(cat "$carpeta/errores")
  # shellcheck disable=SC2053 # the expected line is a pattern
  if [ "$estado" -ne "$estado_esperado" ]; then
    echo "FAIL: $nombre: exit status $estado after ${segundos} s, expected $estado_esperado: $errores"
    fallos=$((fallos + 1))
  elif [ "$(wc -l <"$carpeta/errores")" -ne "$(printf '%s\n' "$patron" | wc -l)" ] ||
    [[ "$errores" != $patron ]]; then
    echo "FAIL: $nombre: the error output is not the line expected: $errores"
    fallos=$((fallos + 1))
  elif [ -s "$carpeta/salida" ]; then
    echo "FAIL: $nombre: console output: $(cat "$carpeta/salida")"
    fallos=$((fallos + 1))
  else
    echo "ok: $nombre (${segundos} s): $errores"
  fi
}

sin_pantalla="sandbox: no display: *; set DISPLAY to *"
reservar_pantalla >"$carpeta/pantalla_libre"
libre=$(cat "$carpeta/pantalla_libre")
probar "DISPLAY unset" 1 "$sin_pantalla" -u DISPLAY -u SDL_VIDEODRIVER --
probar "DISPLAY empty" 1 "$sin_pantalla" -u SDL_VIDEODRIVER DISPLAY= --
probar "no server at $libre" 1 "sandbox: no display: cannot open display \"$libre\"; set DISPLAY to *" -u SDL_VIDEODRIVER DISPLAY="$libre" --
# A server that takes the connection and never answers: a stopped one.
# In a session of its own: a process group left without its parent, with a stopped process
# in it, gets SIGHUP and SIGCONT from the kernel, which would wake the server (and a test run
# whose shell went away is such a group). setsid execs the server in the same process.
setsid Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$carpeta/pantalla" 2>/dev/null &
xvfb=$!
limite=$((SECONDS + 90))
until [ -s "$carpeta/pantalla" ]; do
  [ "$SECONDS" -lt "$limite" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.05
done
parado=":$(head -n1 "$carpeta/pantalla")"
[ "$(cat "/proc/$xvfb/comm")" = Xvfb ] || { echo "FAIL: the stopped server is not Xvfb itself"; exit 1; }
kill -STOP "$xvfb"
probar "a stopped server at $parado" 1 \
  "sandbox: no display: display \"$parado\" does not answer; set DISPLAY to *" \
  -u SDL_VIDEODRIVER DISPLAY="$parado" --
kill -CONT "$xvfb"
kill "$xvfb"
xvfb=""
probar "SDL_VIDEODRIVER empty" 1 "$sin_pantalla" -u DISPLAY SDL_VIDEODRIVER= --
# The X11 driver named is the one the check is for: it is checked all the same.
probar "SDL_VIDEODRIVER=x11 without DISPLAY" 1 "$sin_pantalla" -u DISPLAY SDL_VIDEODRIVER=x11 --
probar "SDL_VIDEODRIVER=X11 at $libre" 1 "sandbox: no display: cannot open display \"$libre\"; set DISPLAY to *" SDL_VIDEODRIVER=X11 DISPLAY="$libre" --

uso="usage: sandbox \[--passes N\] \[--open FILE\] \[--record FILE \[--force\] | --replay FILE\] \[--dump\] \[--scale F\] \[--full-screen\]"  # a pattern: the brackets are literal
# A command line refused: the line naming what was wrong, then the usage line.
probar "unknown option" 2 "sandbox: unknown option \"--pases\""$'\n'"$uso" SDL_VIDEODRIVER=dummy -- --pases 10
probar "--passes without its count" 2 "sandbox: --passes needs N after it"$'\n'"$uso" SDL_VIDEODRIVER=dummy -- --passes
probar "an argument" 2 "sandbox: unexpected argument \"paseo.txt\""$'\n'"$uso" SDL_VIDEODRIVER=dummy -- paseo.txt
for n in 0 -3 x 12x 9223372036854775808 99999999999999999999 ""; do
  probar "--passes '$n'" 2 "sandbox: --passes takes a whole number from 1 to *, not \"$n\"" \
    SDL_VIDEODRIVER=dummy -- --passes "$n"
done

# A driver the user names is used as named, with no display at all; the count of passes
# ends the run by itself and reports it.
estado=0
(cd "$carpeta" && exec env -u DISPLAY SDL_VIDEODRIVER=dummy timeout -s KILL 120 "$programa" \
  --passes 25 >"$carpeta/salida" 2>"$carpeta/errores") || estado=$?
if [ "$estado" -ne 0 ] || [ -s "$carpeta/errores" ] ||
  ! grep -qxE '25 passes in [0-9]+\.[0-9] ms' "$carpeta/salida"; then
  echo "FAIL: dummy driver with --passes 25: status $estado, output: $(cat "$carpeta/salida")" \
    "errors: $(cat "$carpeta/errores")"
  fallos=$((fallos + 1))
else
  echo "ok: dummy driver with --passes 25: $(cat "$carpeta/salida")"
fi
[ "$fallos" -eq 0 ]
