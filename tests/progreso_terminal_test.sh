#!/usr/bin/env bash
# sandbox-replay's progress on a terminal: with standard error a terminal (a pty that script
# makes), a long replay shows how far it is on one line rewritten in place, and clears that
# line before it says anything else. The replay here would run for hours; once its line shows
# it is interrupted, and the line saying so starts on a cleared line.
# Usage: progreso_terminal_test.sh; runs from the build folder.
set -euo pipefail
# The shared folder, waits and clean-up; no X server is started.
source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

replay="$(pwd)/sandbox-replay"
guion="$carpeta/largo.txt"
terminal="$carpeta/terminal"
preparar_carpeta
export SDL_VIDEODRIVER=dummy
printf 'recording 1\nrun 1000000000\nend 2\n' >"$guion"

# Only standard error reaches the terminal's record; the shell inside notes the tool's pid.
script -qfec "echo \$\$ >'$carpeta/pid'; exec '$replay' '$guion' >'$carpeta/salida'" \
  "$terminal" </dev/null >/dev/null 2>&1 &
guion_pid=$!
esperar 60 test -s "$carpeta/pid" || fallo "the replay did not start"
pid=$(cat "$carpeta/pid")

# The time left reads m:ss, and h:mm:ss from an hour on (this run's hours at most speeds).
linea='sandbox-replay: [0-9]+% \([0-9]+ of 1000000000 passes, [0-9]+ pictures\), about ([0-5]?[0-9]:[0-5][0-9]|[0-9]+:[0-5][0-9]:[0-5][0-9]) left'
hay_linea() { grep -aqE "$linea" "$terminal"; }
esperar 120 hay_linea || fallo "no progress line on the terminal: $(cat -v "$terminal")"
kill -INT "$pid"
estado=0
wait "$guion_pid" || estado=$?
pid=""

texto=$(cat -v "$terminal")
# Each progress line starts by clearing the one before.
[ "$(grep -aoE "$linea" "$terminal" | wc -l)" -eq "$(grep -aoE $'\r\x1b\\[K'"$linea" "$terminal" | wc -l)" ] ||
  fallo "a progress line that does not rewrite the one before: $texto"
# The interruption is said on a line cleared of the progress.
interrumpido=$'\r\x1b\\[Ksandbox-replay: interrupted by signal 2 \\(Interrupt\\) after [0-9]+ of 1000000000 passes; no state printed'
grep -aqE "$interrumpido" "$terminal" || fallo "the interruption not said on a cleared line: $texto"
# The last progress shown is no further than where the run stopped.
hechas=$(grep -aoE "$linea" "$terminal" | tail -n1 | sed -E 's/.*\(([0-9]+) of.*/\1/')
paradas=$(grep -aoE 'after [0-9]+ of' "$terminal" | sed -E 's/after ([0-9]+) of/\1/')
[ "$hechas" -le "$paradas" ] || fallo "progress at $hechas passes, stopped after $paradas"
[ ! -s "$carpeta/salida" ] || fallo "an interrupted run printed a state"
# script hands on the tool's status; some versions give it as 128 + the signal.
[ "$estado" -eq 130 ] || fallo "status $estado, expected 130"
echo "progress line and its clearing on a terminal: ok ($hechas passes shown, stopped after $paradas)"
