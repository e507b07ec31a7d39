#!/usr/bin/env bash
# A recording belongs to one program at a time: two real programs name the same file, and the
# second, --force or not, leaves the first one's recording whole. A start-up that fails before
# the session's first event leaves the recording it was to replace as it was.
# Runs from the build folder.
set -euo pipefail

programa="$(pwd)/sandbox"
replay="$(pwd)/sandbox-replay"
carpeta="$(mktemp -d)"
primero=""
terminar() {
  if [ -n "$primero" ]; then
    kill -KILL "$primero" 2>/dev/null || true
  fi
  rm -rf "$carpeta"
}
trap terminar EXIT
export SDL_VIDEODRIVER=dummy

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}

# Polls for a condition for up to two minutes: room for a busy machine.
esperar() {
  local i
  for ((i = 0; i < 1200; i++)); do
    if "$@"; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The first program holds its recording once the format's line is written: in F itself, or
# in the new file beside an older F.
graba() {
  local g
  for g in "$1" "$1".??????; do
    [ -f "$g" ] && [ "$(head -n1 "$g" 2>/dev/null)" = "recording 1" ] && return 0
  done
  return 1
}

# Only the lines of a finished recording; a recording's own line count is checked by the
# replay tool.
replay_de() {
  estado=0
  "$replay" "$1" >"$carpeta/volcado" 2>"$carpeta/errores_replay" || estado=$?
}

# intruso NAME ARGS...: the second program, while the first records; it must stop at once with
# one line and status 1, touching nothing.
intruso() {
  local nombre=$1 patron=$2
  shift 2
  local estado=0
  "$programa" "$@" >"$carpeta/salida2" 2>"$carpeta/errores2" </dev/null || estado=$?
  local linea
  linea=$(cat "$carpeta/errores2")
  [ "$estado" -eq 1 ] || falla "$nombre: the second program's status is $estado: $linea"
  # shellcheck disable=SC2053 # the expected line is a pattern
  [[ "$linea" == $patron ]] || falla "$nombre: the second program printed '$linea'"
}

# The first program records to F (absent, or holding an older recording), a second one then
# names F; the first is then told to quit and must leave a whole recording of its own.
for previo in ausente existente; do
  f="$carpeta/sesion-$previo.txt"
  antiguo=""
  argumentos=(--record "$f")
  if [ "$previo" = existente ]; then
    printf 'at 3 keydown p\nrun 10\n' >"$f"
    antiguo=$(cat "$f")
    argumentos+=(--force)
  fi
  "$programa" "${argumentos[@]}" >"$carpeta/salida1" 2>"$carpeta/errores1" </dev/null &
  primero=$!
  if ! esperar graba "$f"; then
    falla "$previo: the first program never got its loop going: $(cat "$carpeta/errores1")"
    continue
  fi
  intruso "$previo, --force" "sandbox: $f: *in use*" --record "$f" --force --passes 1
  intruso "$previo" "sandbox: $f: *" --record "$f" --passes 1
  if ! kill -0 "$primero" 2>/dev/null; then
    estado=0
    wait "$primero" || estado=$?
    primero=""
    falla "$previo: the first program ended before it was told, status $estado: $(cat "$carpeta/errores1")"
    continue
  fi
  # Until the session ends the older recording stays in place, whole.
  if [ -n "$antiguo" ] && [ "$(cat "$f")" != "$antiguo" ]; then
    falla "$previo: the older recording changed while the session went on"
  fi
  # SIGTERM ends the session where it stands, the recording whole.
  kill -TERM "$primero"
  estado=0
  wait "$primero" || estado=$?
  primero=""
  [ "$estado" -eq 143 ] || falla "$previo: the first program ended with $estado: $(cat "$carpeta/errores1")"
  [ "$(tail -n1 "$f")" = "end $(($(wc -l <"$f") - 1))" ] || falla "$previo: the recording has no end line: $(head -c 300 "$f" | od -c | head)"
  replay_de "$f"
  [ "$estado" -eq 0 ] || falla "$previo: the recording does not replay: $(cat "$carpeta/errores_replay")"
  ls "$carpeta" | grep -q "^sesion-$previo.txt." && falla "$previo: a new file was left behind"
done

# A start-up that fails after the file is named: a bitmap that cannot be used, a video driver
# that does not exist. The older recording is kept byte for byte and nothing new is left in its folder.
mkdir "$carpeta/sin_bitmap"
cp ./*.bmp "$carpeta/sin_bitmap/"
cp -r Fondo "$carpeta/sin_bitmap/"
: >"$carpeta/sin_bitmap/Fondo/norte.bmp"
for caso in bitmap video; do
  f="$carpeta/sin_bitmap/antigua.txt"
  printf 'at 3 keydown p\nat 4 keyup p\nrun 10\n' >"$f"
  antes=$(ls -A "$carpeta/sin_bitmap")
  estado=0
  if [ "$caso" = bitmap ]; then
    # The folder is named as the data folder: the build folder beside the program holds every
    # bitmap. Should the start-up wrongly succeed, the passes end it instead of the time-out.
    (cd "$carpeta/sin_bitmap" && SANDBOX_DATA="$carpeta/sin_bitmap" exec "$programa" \
      --record "$f" --force --passes 50) >/dev/null 2>"$carpeta/errores" </dev/null || estado=$?
  else
    SDL_VIDEODRIVER=ninguno "$programa" --record "$f" --force >/dev/null 2>"$carpeta/errores" \
      </dev/null || estado=$?
  fi
  [ "$estado" -eq 1 ] || falla "$caso: status $estado: $(cat "$carpeta/errores")"
  [ "$(printf 'at 3 keydown p\nat 4 keyup p\nrun 10\n')" = "$(cat "$f" 2>/dev/null)" ] ||
    falla "$caso: the older recording did not survive the failed start-up"
  [ "$(ls -A "$carpeta/sin_bitmap")" = "$antes" ] || falla "$caso: the folder changed: $(ls -A "$carpeta/sin_bitmap")"
done

[ "$fallos" -eq 0 ] || exit 1
echo "ok"
