#!/usr/bin/env bash
# Every test of the build carries one of the tiers' labels, so that `ctest -L TIER` leaves none
# out. Usage: etiquetas_test.sh CTEST BUILD_FOLDER TIER...
set -euo pipefail
ctest=$1 construccion=$2
shift 2
patron="^($(IFS='|'; echo "$*"))\$"

# The listing runs from a folder of its own: ctest writes its log where it runs, and the suite's
# own log in the build folder is being written by the run this test is part of.
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
printf 'subdirs("%s")\n' "$construccion" >"$carpeta/CTestTestfile.cmake"

todas=$(cd "$carpeta" && "$ctest" -N | sed -n 's/^Total Tests: //p')
sin=$(cd "$carpeta" && "$ctest" -N -LE "$patron")
cuantas=$(sed -n 's/^Total Tests: //p' <<<"$sin")
[ "${todas:-0}" -gt 0 ] || { echo "FAIL: no tests listed in $construccion"; exit 1; }
if [ "$cuantas" != 0 ]; then
  echo "FAIL: $cuantas of $todas tests have no label of a tier ($*):"
  grep 'Test *#' <<<"$sin"
  exit 1
fi
echo "ok: all $todas tests labelled"
