#!/usr/bin/env bash
# The program's command line. What cannot be used ends it before the video starts, with one
# line and a status that says which kind of fault: 2 for the command line or the script, 1 for
# a file. A script played with --replay --dump prints what sandbox-replay prints for it.
# Usage: opciones_test.sh EXAMPLES_FOLDER; runs from the build folder.
set -euo pipefail

programa="$(pwd)/sandbox"
replay="$(pwd)/sandbox-replay"
ejemplos=$1
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}

# A driver that does not exist: whatever gets as far as the video fails with its own line.
correr() {
  estado=0
  SDL_VIDEODRIVER=ninguno "$programa" "$@" >"$carpeta/salida" 2>"$carpeta/errores" </dev/null ||
    estado=$?
}
# Status, the one line on standard error, and the arguments.
caso() {
  local esperado=$1 linea=$2
  shift 2
  correr "$@"
  [ "$estado" -eq "$esperado" ] || falla "sandbox $*: status $estado, expected $esperado"
  [ "$(cat "$carpeta/errores")" = "$linea" ] ||
    falla "sandbox $*: printed '$(cat "$carpeta/errores")', expected '$linea'"
  [ ! -s "$carpeta/salida" ] || falla "sandbox $*: printed on standard output"
}

uso="usage: sandbox [--passes N] [--open FILE] [--record FILE [--force] | --replay FILE] [--dump] [--scale F] [--full-screen]"
nuevo="$carpeta/nuevo.txt"
# A command line refused: the line that names what was wrong, then the usage line.
rechazo() {
  printf 'sandbox: %s\n%s' "$1" "$uso"
}
caso 2 "$(rechazo 'unknown option "--bogus"')" --bogus
caso 2 "$(rechazo 'unknown option "--Dump"')" --Dump
caso 2 "$(rechazo 'unknown option "-h"')" -h
caso 2 "$(rechazo 'unknown option "--record=x"')" --record=x
caso 2 "$(rechazo 'unknown option "--\xc3\xb1\x1b[2J"')" $'--\xc3\xb1\e[2J'
caso 2 "$(rechazo 'unexpected argument "jornada.txt"')" jornada.txt
caso 2 "$(rechazo 'unexpected argument "-"')" --dump -
caso 2 "$(rechazo '--record needs FILE after it')" --record
caso 2 "$(rechazo '--replay needs FILE after it')" --replay
caso 2 "$(rechazo '--passes needs N after it')" --dump --passes
# An option's value is taken as given, even one that looks like an option.
caso 2 "$(rechazo '--force goes only with --record')" --open --dump --force
caso 2 "$(rechazo '--force goes only with --record')" --force
caso 2 "$(rechazo '--force goes only with --record')" --force --dump
caso 2 "$(rechazo '--dump given twice')" --dump --dump
caso 2 "$(rechazo '--record given twice')" --record "$nuevo" --record "$nuevo"
caso 2 "$(rechazo '--replay given twice')" --replay "$ejemplos/paseo.txt" --replay "$ejemplos/paseo.txt"
caso 2 "$(rechazo '--record and --replay do not go together')" --record "$nuevo" --replay "$ejemplos/paseo.txt"
caso 2 "$(rechazo '--open and --replay do not go together')" --open "$nuevo" --replay "$ejemplos/paseo.txt"
caso 2 "$(rechazo '--force given twice')" --record "$nuevo" --force --force

# The replay tool's command line, refused alike.
uso_replay=$("$replay" --help | head -n1)
for linea_caso in \
  'unknown option "--bogus"|--bogus|x.txt' \
  'unknown option "--frame"|--frame|d|x.txt' \
  'unexpected argument "y.txt"|x.txt|y.txt' \
  'no SCRIPT given|--ayuda' \
  'no SCRIPT given|' \
  '--png needs FILE after it|x.txt|--png' \
  '--until given twice|--until|5|--until|6|x.txt' \
  '--from goes only with --frames or --animation|--from|3|x.txt' \
  '--every goes only with --animation|--every|2|--frames|d|x.txt'; do
  IFS='|' read -r -a partes <<<"$linea_caso"
  motivo=${partes[0]}
  argumentos=("${partes[@]:1}")
  estado=0
  "$replay" "${argumentos[@]}" >"$carpeta/salida" 2>"$carpeta/errores" </dev/null || estado=$?
  esperado=$(printf 'sandbox-replay: %s\n%s' "$motivo" "$uso_replay")
  [ "$estado" -eq 2 ] && [ "$(cat "$carpeta/errores")" = "$esperado" ] ||
    falla "sandbox-replay ${argumentos[*]}: status $estado, printed '$(cat "$carpeta/errores")'"
  [ ! -s "$carpeta/salida" ] || falla "sandbox-replay ${argumentos[*]}: printed on standard output"
done
[ ! -e "$nuevo" ] || falla "a command line refused left a file behind"

# Numbers are written the same way on the command line and in a script: decimal digits and
# nothing else. A script splits its words at spaces, so texts with one are the option's only.
# Pass numbers have one width everywhere: 2^63 - 1 is the last, 2^63 is refused.
for texto in "+5" " +5" "5 " "-0" "-5" "5x" "0x10" "1e3" "" "99999999999999999999" "٣" \
  "9223372036854775808"; do
  # The text is shown as an error line shows any: what is not printable ASCII, escaped.
  citado=$texto
  [ "$texto" != "٣" ] || citado='\xd9\xa3'
  caso 2 "sandbox: --passes takes a whole number from 1 to 9223372036854775807, not \"$citado\"" \
    --passes "$texto"
  for opcion in --until --from; do
    esperado="sandbox-replay: $opcion takes a whole number from 0 to 9223372036854775807"
    estado=0
    linea=$("$replay" "$opcion" "$texto" "$ejemplos/paseo.txt" 2>&1 >/dev/null) || estado=$?
    [ "$estado" -eq 2 ] && [ "$linea" = "$esperado, not \"$citado\"" ] ||
      falla "sandbox-replay $opcion '$texto': status $estado: $linea"
  done
  [[ "$texto" == *" "* || -z "$texto" ]] && continue
  printf 'run %s\n' "$texto" >"$carpeta/numero.txt"
  estado=0
  linea=$("$replay" "$carpeta/numero.txt" 2>&1 >/dev/null) || estado=$?
  [ "$estado" -eq 2 ] && [[ "$linea" == *"line 1: malformed pass number"* ]] ||
    falla "the script's 'run $texto': status $estado: $linea"
done
# A scale is a plain decimal number from 0.25 to 4; the line names the option and the text.
for texto in 0 0.2 0.249 4.01 5 -1 +1 " 1" "1 " 1e0 0x1 nan inf . 1.2.3 "" abc 99999999999999999; do
  caso 2 "sandbox: --scale takes a number from 0.25 to 4, not \"$texto\"" --scale "$texto"
done
for texto in 0.25 .75 1 1.0 4; do
  # Past the options, the video fails: the scale was taken.
  correr --scale "$texto"
  [ "$estado" -eq 1 ] || falla "--scale $texto: status $estado"
done

for texto in 7 007; do
  # Past the options, the video fails: the count was taken.
  correr --passes "$texto"
  [ "$estado" -eq 1 ] || falla "--passes $texto: status $estado"
  printf 'run %s\n' "$texto" >"$carpeta/numero.txt"
  "$replay" "$carpeta/numero.txt" | grep -qx "frame 7" || falla "the script's 'run $texto' is not 7 passes"
done

# An empty name is a name like any other, of no file: never taken for the option not given.
for caso_vacio in "--open|2|sandbox-replay: : No such file or directory" \
  "--save|1|sandbox-replay: cannot save : No such file or directory"; do
  IFS='|' read -r opcion esperado linea_esperada <<<"$caso_vacio"
  estado=0
  linea=$("$replay" "$opcion" "" "$ejemplos/paseo.txt" 2>&1 >/dev/null) || estado=$?
  [ "$estado" -eq "$esperado" ] && [ "$linea" = "$linea_esperada" ] ||
    falla "sandbox-replay $opcion '': status $estado: $linea"
done

# An existing file is kept; the one line names it.
existente="$carpeta/existente.txt"
echo "run 5" >"$existente"
caso 1 "sandbox: $existente: already exists (--force overwrites it)" --record "$existente"
[ "$(cat "$existente")" = "run 5" ] || falla "an existing recording was touched"
caso 1 "sandbox: $carpeta/no/sesion.txt: No such file or directory" --record "$carpeta/no/sesion.txt"
caso 1 "sandbox: $carpeta: is a folder, not a file" --record "$carpeta" --force
caso 1 "sandbox: $carpeta: is a folder, not a file" --record "$carpeta"
# Past the file, the video fails; the file of a session that never started is not left.
correr --record "$nuevo" --dump
[ "$estado" -eq 1 ] || falla "no video: status $estado"
grep -q "^sandbox: cannot start the video subsystem" "$carpeta/errores" ||
  falla "no video: printed '$(cat "$carpeta/errores")'"
[ ! -e "$nuevo" ] || falla "a session that never started left its recording"

# A script that cannot be used: the replay tool's own line, under the program's name.
printf 'at 0 keydown p\nat 2 keydown q\nrun 10\n' >"$carpeta/malo.txt"
# A recording cut short, in its run line: never a shorter session.
printf 'recording 1\nat 0 keydown p\nrun 30' >"$carpeta/cortada.txt"
for guion in "$carpeta/malo.txt" "$carpeta/ausente.txt" "$carpeta/cortada.txt"; do
  estado=0
  herramienta=$("$replay" "$guion" 2>&1 >/dev/null) || estado=$?
  [[ "$herramienta" == "sandbox-replay: $guion: "* ]] || falla "sandbox-replay printed '$herramienta'"
  [ "$estado" -eq 2 ] || falla "sandbox-replay $guion: status $estado"
  caso 2 "sandbox: ${herramienta#sandbox-replay: }" --replay "$guion"
done
[ "$("$replay" "$carpeta/cortada.txt" 2>&1)" = \
  "sandbox-replay: $carpeta/cortada.txt: line 3: the recording is cut short after this line: it has no end line" ] ||
  falla "a cut recording: $("$replay" "$carpeta/cortada.txt" 2>&1)"

# The golden runs, played paced by the program itself on the dummy driver.
for guion in "$ejemplos"/*.txt; do
  estado=0
  SDL_VIDEODRIVER=dummy "$programa" --replay "$guion" --dump >"$carpeta/salida" \
    2>"$carpeta/errores" || estado=$?
  [ "$estado" -eq 0 ] || falla "--replay $(basename "$guion"): status $estado"
  [ ! -s "$carpeta/errores" ] || falla "--replay $(basename "$guion"): $(cat "$carpeta/errores")"
  cmp -s "$carpeta/salida" "${guion%.txt}.volcado" ||
    falla "--replay $(basename "$guion") --dump differs from its golden dump"
done

[ "$fallos" -eq 0 ] || exit 1
echo "ok"
