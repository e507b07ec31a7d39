#!/usr/bin/env bash
# Every writer of both programs under every fault, the older file of the target's name
# compared byte for byte before and after: a full file system, a file that may grow no
# further, a kill in the middle of the write, SIGINT and SIGKILL during the run, the folder
# removed during the run, a read-only folder, a FIFO nobody reads. One row of the table per
# case: the writer, the fault, the status and the line expected, what becomes of the older file.
# Runs from the build folder. As root the full and read-only file systems are small tmpfs
# mounts; as a user the read-only folder is a folder without write permission and the full
# ones are left to the file-size limit, which fails a write the same way.
set -euo pipefail

programa="$(pwd)/sandbox"
replay="$(pwd)/sandbox-replay"
raiz="$(mktemp -d)"
montajes=()
hijo=""
terminar() {
  [ -z "$hijo" ] || kill -KILL "$hijo" 2>/dev/null || true
  local m
  for m in "${montajes[@]}"; do
    umount "$m" 2>/dev/null || true
  done
  chmod -R u+w "$raiz" 2>/dev/null || true
  rm -rf "$raiz"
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

# The fixtures: a script that composes pictures, a long one, and a saved state that makes the
# head of a recording longer than the file-size limit below.
guion="$raiz/guion.txt"
cp "$(dirname "$0")/../examples/paseo.txt" "$guion"
largo="$raiz/largo.txt"
# Long enough (seconds) that a run is still under way when the poll below sees its new file.
printf 'at 5 keydown space\nat 9 keyup space\nrun 30000\n' >"$largo"
estado_abierto="$raiz/abierto.txt"
"$replay" --save "$estado_abierto" "$guion" >/dev/null
[ "$(stat -c %s "$estado_abierto")" -gt 2048 ] || falla "the saved state is too small for the limit"

root=0
[ "$(id -u)" -eq 0 ] && root=1

# The folder for one case, on a file system of its own when the fault needs one.
preparar() {
  local caso=$1
  carpeta="$raiz/$caso"
  mkdir -p "$carpeta"
  if [ "$root" -eq 1 ] && [[ "$falla_de" == lleno || "$falla_de" == lectura ]]; then
    mount -t tmpfs -o size=4m tmpfs "$carpeta"
    montajes+=("$carpeta")
  fi
}

# The older file at the target, and a frame folder's older first frame.
antiguo() {
  local t=$1
  mkdir -p "$(dirname "$t")"
  if [ "$falla_de" = fifo ]; then
    mkfifo "$t"
  else
    head -c 3000 /dev/urandom >"$t"
  fi
}

# After the older file is in place: the fault the file system holds.
aplicar() {
  case $falla_de in
    lleno)
      # Every block taken: a new file can be made, no byte written to it.
      dd if=/dev/zero of="$carpeta/relleno" bs=64k 2>/dev/null || true
      ;;
    lectura)
      if [ "$root" -eq 1 ]; then
        mount -o remount,ro "$carpeta"
      else
        chmod a-w "$carpeta" "$(dirname "$objetivo")"
      fi
      ;;
  esac
}

# The command of a writer, with its target.
comando() {
  case $escritor in
    save) cmd=("$replay" --save "$objetivo" "$guion_de") ;;
    png) cmd=("$replay" --png "$objetivo" "$guion_de") ;;
    bmp) cmd=("$replay" --bmp "$objetivo" "$guion_de") ;;
    frames) cmd=("$replay" --frames "$(dirname "$objetivo")" "$guion_de") ;;
    animation) cmd=("$replay" --animation "$objetivo" --every 10 "$guion_de") ;;
    record) cmd=("$programa" --open "$estado_abierto" --record "$objetivo" --passes "$pasadas") ;;
    force) cmd=("$programa" --open "$estado_abierto" --record "$objetivo" --force --passes "$pasadas") ;;
  esac
}

# Where a writer's target is in its folder.
objetivo_de() {
  case $escritor in
    frames) objetivo="$carpeta/cuadros/000000.bmp" ;;
    save) objetivo="$carpeta/estado.txt" ;;
    png) objetivo="$carpeta/pantalla.png" ;;
    bmp) objetivo="$carpeta/pantalla.bmp" ;;
    animation) objetivo="$carpeta/animacion.webp" ;;
    *) objetivo="$carpeta/sesion.txt" ;;
  esac
}

# The writer is under way: the new file beside its target is there, for a recording with the
# saved state written at its head (a new recording is written in place).
en_marcha() {
  local f
  case $escritor in
    record) grep -qx end "$objetivo" 2>/dev/null ;;
    force)
      for f in "$objetivo".??????; do
        grep -qx end "$f" 2>/dev/null && return 0
      done
      return 1
      ;;
    *) compgen -G "$objetivo.??????" >/dev/null ;;
  esac
}

# One case: WRITER FAULT STATUS LINE OLDER
#   LINE   a pattern the one line on standard error must match ('' for no line)
#   OLDER  same: the older file is byte for byte as it was; none: there was none and there is
#          none; whole: a whole recording took its place; cut: the older file kept, the
#          session cut short in the new file beside it
caso() {
  escritor=$1 falla_de=$2
  local estado_esperado=$3 patron=$4 antes=$5
  local nombre="$escritor-$falla_de"
  preparar "$nombre"
  objetivo_de
  [ "$antes" = none ] || antiguo "$objetivo"
  local suma=""
  [ "$antes" = none ] || [ "$falla_de" = fifo ] || suma=$(sha256sum <"$objetivo")
  aplicar
  guion_de=$guion
  pasadas=30
  case $falla_de in sigint | sigkill | carpeta) guion_de=$largo pasadas=2000000000 ;; esac
  comando
  local listado
  listado=$(ls -A "$carpeta" "$(dirname "$objetivo")")
  local estado=0
  case $falla_de in
    limite | muerte)
      # The file may grow to 1 KiB; past that a write fails (limite) or the process dies
      # by SIGXFSZ in the middle of it (muerte), as under a kill.
      (
        ulimit -f 1
        [ "$falla_de" = muerte ] || trap '' XFSZ
        exec "${cmd[@]}"
      ) >/dev/null 2>"$raiz/errores" </dev/null || estado=$?
      ;;
    sigint | sigkill | carpeta)
      # A session of its own: the stop below must not leave a stopped member in the group
      # other tests share (see tests/support/ventana_x.sh).
      setsid "${cmd[@]}" >/dev/null 2>"$raiz/errores" </dev/null &
      hijo=$!
      esperar en_marcha || falla "$nombre: no new file beside the target"
      case $falla_de in
        sigint) kill -INT "$hijo" ;;
        sigkill) kill -KILL "$hijo" ;;
        carpeta)
          # Stopped meanwhile, so that the folder goes while the file is under way.
          kill -STOP "$hijo"
          rm -rf "$carpeta"
          kill -CONT "$hijo"
          # The window's session is then ended as a user would; the replay ends by itself.
          [[ "$escritor" != record && "$escritor" != force ]] || kill -TERM "$hijo"
          ;;
      esac
      wait "$hijo" || estado=$?
      hijo=""
      ;;
    *)
      timeout -s KILL 120 "${cmd[@]}" >/dev/null 2>"$raiz/errores" </dev/null || estado=$?
      ;;
  esac
  local errores
  errores=$(cat "$raiz/errores")
  [ "$estado" -eq "$estado_esperado" ] || falla "$nombre: status $estado, not $estado_esperado: $errores"
  if [ -n "$patron" ]; then
    # shellcheck disable=SC2053 # the expected line is a pattern
    [[ "$errores" == $patron ]] || falla "$nombre: the error output is '$errores'"
    [ "$(printf '%s\n' "$errores" | wc -l)" -eq 1 ] || falla "$nombre: more than one line: $errores"
  fi
  [ "$falla_de" = carpeta ] && return 0
  case $antes in
    same)
      [ "$falla_de" = fifo ] || [ "$(sha256sum <"$objetivo")" = "$suma" ] ||
        falla "$nombre: the older file changed"
      ;;
    none)
      [ ! -e "$objetivo" ] || falla "$nombre: a file was left at the target"
      ;;
    whole)
      [ "$(tail -n1 "$objetivo")" = "end $(($(wc -l <"$objetivo") - 1))" ] ||
        falla "$nombre: the recording is not whole"
      ;;
    cut)
      [ "$(sha256sum <"$objetivo")" = "$suma" ] || falla "$nombre: the older recording changed"
      local nuevo
      nuevo=$(compgen -G "$objetivo.??????" | head -n1)
      local r=0
      "$replay" "$nuevo" >/dev/null 2>"$raiz/replay" || r=$?
      { [ "$r" -eq 2 ] && grep -q "the recording is cut short" "$raiz/replay"; } ||
        falla "$nombre: the session beside it does not read as cut short: $(cat "$raiz/replay")"
      rm -f "$nuevo"
      ;;
  esac
  # Nothing left beside the target but what a kill leaves.
  if [[ "$falla_de" != muerte && "$falla_de" != sigkill && "$antes" != cut ]]; then
    [ "$(ls -A "$carpeta" "$(dirname "$objetivo")")" = "$listado" ] ||
      falla "$nombre: the folder changed: $(ls -A "$carpeta" "$(dirname "$objetivo")")"
  fi
}

lleno="*No space left on device"
limite="*File too large"
lectura="*: Read-only file system"
[ "$root" -eq 1 ] || lectura="*: Permission denied"
fifo="*is a FIFO that nobody reads"
borrada="*was removed*"
for escritor in save png bmp frames animation force; do
  programa_de="sandbox-replay: cannot * $raiz/"
  [ "$escritor" != force ] || programa_de="sandbox: $raiz/"
  [ "$root" -eq 0 ] || caso "$escritor" lleno 1 "$programa_de$escritor-lleno/*$lleno" same
  caso "$escritor" limite 1 "$programa_de$escritor-limite/*$limite" same
  caso "$escritor" muerte 153 "" same
  caso "$escritor" lectura 1 "$programa_de$escritor-lectura/*$lectura" same
  caso "$escritor" fifo 1 "$programa_de$escritor-fifo/*$fifo" same
done
# A new recording: on a full or limited file system it stops before the window opens and
# leaves nothing; a folder removed under it is a lost recording.
[ "$root" -eq 0 ] || caso record lleno 1 "sandbox: $raiz/record-lleno/sesion.txt: $lleno" none
caso record limite 1 "sandbox: $raiz/record-limite/sesion.txt: $limite" none
caso record carpeta 1 "sandbox: $raiz/record-carpeta/sesion.txt: $borrada" none
# The runs stopped or robbed of their folder while the new file is under way.
caso animation sigint 130 "sandbox-replay: interrupted by signal 2*" same
caso animation sigkill 137 "" same
caso animation carpeta 1 "sandbox-replay: cannot write $raiz/animation-carpeta/animacion.webp: $borrada" same
caso force sigint 130 "sandbox: stopped by signal 2*" whole
caso force sigkill 137 "" cut
caso force carpeta 1 "sandbox: $raiz/force-carpeta/sesion.txt: $borrada" same

[ "$fallos" -eq 0 ] || exit 1
echo "ok"
