#!/usr/bin/env bash
# The includes between the program's files: no two modules (a header and its source, one
# concept) reach each other through a circle of includes, and no room includes a room above
# it. The include views stop an upward include from compiling only where a view leaves the
# room out; this test reads every include, so a room the views share cannot lean upward
# either.
# Usage: ciclos_test.sh SOURCE_FOLDER
set -euo pipefail

cd "$1"
# The rooms, bottom first; a file may include its own room's files and those of rooms
# listed before it.
salas=(base indice model render dynamics bucle sonido formatos tiempo app harness tools)
declare -A rango
for i in "${!salas[@]}"; do
  rango[${salas[$i]}]=$i
done

carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT

fallos=0
# One line "MODULE INCLUDED-MODULE" per include of one of our files; a module is a path
# without its extension.
for sala in "${salas[@]}"; do
  [ -d "$sala" ] || continue
  while IFS= read -r archivo; do
    modulo=${archivo%.*}
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$archivo" |
      while IFS= read -r incluido; do
        destino=${incluido%.*}
        [ -e "$incluido" ] || continue  # SDL's, the system's, a test's support
        [ "$destino" = "$modulo" ] && continue
        echo "$modulo $destino"
      done
  done < <(find "$sala" -name '*.h' -o -name '*.cpp' -o -name '*.inl' | sort)
done > "$carpeta/aristas"

# An include into a room above.
while read -r desde hacia; do
  sd=${desde%%/*} sh=${hacia%%/*}
  if [ -n "${rango[$sh]+x}" ] && [ "${rango[$sh]}" -gt "${rango[$sd]}" ]; then
    echo "upward include: $desde includes $hacia ($sd lies below $sh)"
    fallos=$((fallos + 1))
  fi
done < "$carpeta/aristas"

# A circle: tsort names the modules of every circle it meets on standard error.
if ! tsort "$carpeta/aristas" > /dev/null 2> "$carpeta/ciclos"; then
  echo "circle of includes between modules:"
  awk 'function fin() { if (c) print "  " c " -> " p } /input contains a loop/ { fin(); c = ""; next } { sub(/^tsort: /, ""); if (c) c = c " -> " $0; else { c = $0; p = $0 } } END { fin() }' "$carpeta/ciclos"
  fallos=$((fallos + 1))
fi

if [ "$fallos" -ne 0 ]; then
  echo "$fallos fault(s) in the includes"
  exit 1
fi
echo "$(wc -l < "$carpeta/aristas") includes between modules: no circle, none upward"
