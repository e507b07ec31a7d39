#!/usr/bin/env bash
# The programs' --help and --version, their manual pages and the desktop entry: each option of
# a usage line is explained by --help and by the manual page, the version is the build's, the
# pages pass the manual linter and the entry its validator.
# Usage: uso_test.sh VERSION SOURCE_DIST BUILD_DIST; runs from the build folder.
set -euo pipefail
version=$1 fuente=$2 construida=$3
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT

fallos=0
falla() {
  echo "FAIL: $*"
  fallos=$((fallos + 1))
}

for programa in sandbox sandbox-replay; do
  pagina="$construida/$programa.6"
  estado=0
  ./"$programa" --help >"$carpeta/ayuda" 2>"$carpeta/errores" </dev/null || estado=$?
  [ "$estado" -eq 0 ] || falla "$programa --help: status $estado"
  [ ! -s "$carpeta/errores" ] || falla "$programa --help wrote on standard error"
  # The usage line a wrong command line prints, below the line that names the option, is the
  # first line of the help.
  uso=$(./"$programa" --bogus 2>&1 >/dev/null </dev/null | tail -n1 || true)
  [ "$(head -n1 "$carpeta/ayuda")" = "$uso" ] ||
    falla "$programa: the help does not open with the usage line \"$uso\""
  opciones=$(grep -o -- '--[a-z]*' <<<"$uso" | sort -u)
  [ -n "$opciones" ] || falla "$programa: no option in \"$uso\""
  for opcion in $opciones --help --version; do
    grep -q -- "^  $opcion\b" "$carpeta/ayuda" || falla "$programa --help has no row for $opcion"
    grep -q "^\.It Fl \\\\${opcion#-}\b" "$pagina" ||
      falla "$programa.6 does not explain $opcion"
  done
  visto=$(./"$programa" --version </dev/null)
  [ "$visto" = "$programa $version" ] || falla "$programa --version: \"$visto\""
  # Whatever follows --help is not read: the help comes out, not a complaint.
  ./"$programa" --help --bogus >/dev/null 2>&1 </dev/null || falla "$programa --help --bogus failed"

  if ! mandoc -T lint -W warning "$pagina" >"$carpeta/lint" 2>&1; then
    falla "$programa.6: $(cat "$carpeta/lint")"
  fi
done

# Every key a script may name is in the replay tool's manual page.
teclas=$(sed -n 's/^KEY is one of: //p' <(./sandbox-replay --help))
[ -n "$teclas" ] || falla "sandbox-replay --help names no keys"
for tecla in $teclas; do
  grep -q "\\b$tecla\\b" <(sed -n '/^\.Sh SCRIPT FORMAT/,/^\.Sh /p' "$construida/sandbox-replay.6") ||
    falla "sandbox-replay.6 does not list the key $tecla"
done

desktop-file-validate "$fuente/sandbox.desktop" >"$carpeta/escritorio" 2>&1 ||
  falla "sandbox.desktop: $(cat "$carpeta/escritorio")"
[ "$fallos" -eq 0 ] && echo ok
