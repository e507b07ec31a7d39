#!/usr/bin/env bash
# The Debian package: built by CPack from the install, clean for lintian (no error), its
# dependencies computed from the programs; unpacked with dpkg-deb into a temporary root, its
# programs replay every golden run to its dump from a folder of their own.
# Usage: paquete_test.sh EXAMPLES_FOLDER; runs from the build folder.
set -euo pipefail
ejemplos=$1
construccion=$(pwd)
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
export SDL_VIDEODRIVER=dummy
unset SANDBOX_DATA

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}

cpack --config "$construccion/CPackConfig.cmake" -B "$carpeta/paquete" >"$carpeta/cpack" 2>&1 ||
  { cat "$carpeta/cpack"; echo "FAIL: cpack"; exit 1; }
paquete=$(find "$carpeta/paquete" -maxdepth 1 -name '*.deb')
[ "$(wc -l <<<"$paquete")" -eq 1 ] && [ -f "$paquete" ] ||
  { echo "FAIL: not one package: $paquete"; exit 1; }
echo "package: $(basename "$paquete")"

if lintian --fail-on error "$paquete" >"$carpeta/lintian" 2>&1; then
  echo "ok: lintian reports no error ($(grep -c '^[WI]:' "$carpeta/lintian" || true) notes)"
else
  falla "lintian: $(grep '^E:' "$carpeta/lintian" || cat "$carpeta/lintian")"
fi

# dpkg-shlibdeps named SDL's package among the dependencies; libX11, which is opened at run
# time and so seen by no tool, is named by hand.
depende=$(dpkg-deb -f "$paquete" Depends)
for p in libsdl1.2 libx11-6 libc6; do
  [[ "$depende" == *"$p"* ]] || falla "Depends has no $p: $depende"
done

raiz=$carpeta/raiz
dpkg-deb -x "$paquete" "$raiz"
juegos=$raiz/usr/games
for desde in / "$carpeta"; do
  for guion in "$ejemplos"/*.txt; do
    nombre=$(basename "$guion" .txt)
    for orden in "$juegos/sandbox-replay $guion" "$juegos/sandbox --replay $guion --dump"; do
      estado=0
      # shellcheck disable=SC2086
      (cd "$desde" && exec timeout -s KILL 300 $orden >"$carpeta/salida" 2>"$carpeta/errores" \
        </dev/null) || estado=$?
      if [ "$estado" -ne 0 ]; then
        falla "$orden from $desde: status $estado: $(cat "$carpeta/errores")"
      elif ! cmp -s "$carpeta/salida" "$ejemplos/$nombre.volcado"; then
        falla "$orden from $desde: not the dump of $nombre"
      else
        echo "ok: $nombre from $desde by the packaged $(basename "${orden%% *}")"
      fi
    done
  done
done
source "$(dirname "${BASH_SOURCE[0]}")/support/ejemplos_instalados.sh"
comprobar_ejemplos_instalados

[ "$fallos" -eq 0 ]
