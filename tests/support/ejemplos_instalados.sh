# ejemplos_instalados - what an install and the package share: the examples the window's list
# offers. Every golden run with its dump, and each saved sandbox shipped, which opens and plays
# on to the dump kept for it. Sourced after the test sets raiz, ejemplos, juegos and carpeta
# and defines falla.
comprobar_ejemplos_instalados() {
  local instalados=$raiz/usr/share/games/sandbox/examples f v nombre pasada estado
  for f in "$ejemplos"/*.txt "$ejemplos"/*.volcado; do
    cmp -s "$f" "$instalados/$(basename "$f")" || falla "the examples installed lack $(basename "$f")"
  done
  for v in "$ejemplos"/guardados/*.volcado; do
    nombre=$(basename "$v" .volcado)
    pasada=$(sed -n 's/^pass //p' "$instalados/$nombre.txt" 2>/dev/null || true)
    printf 'run %d\n' $((${pasada:-0} + 3000)) >"$carpeta/sigue.txt"
    estado=0
    (cd / && exec timeout -s KILL 300 "$juegos/sandbox-replay" --open "$instalados/$nombre.txt" \
      "$carpeta/sigue.txt" >"$carpeta/salida" 2>"$carpeta/errores" </dev/null) || estado=$?
    if [ "$estado" -ne 0 ] || ! cmp -s "$carpeta/salida" "$v"; then
      falla "the installed $nombre.txt, opened: status $estado, not its dump: $(cat "$carpeta/errores")"
    else
      echo "ok: the installed saved sandbox $nombre"
    fi
  done
}
