#!/usr/bin/env bash
# sandbox-replay --png writes the same picture as --bmp: ImageMagick, a reader of its own,
# decodes both to the same pixels. A PNG that cannot be written is one error line and a
# failure, with no file left. Runs from the build folder, where the tool and its bitmaps are.
set -euo pipefail
export SDL_VIDEODRIVER=dummy
carpeta=$(mktemp -d)
trap 'rm -rf "$carpeta"' EXIT
fallo() {
  echo "FAIL: $*" >&2
  exit 1
}

# Drops, a crater, a drawn circle and the help: many colours, and the help's glass blended.
cat >"$carpeta/guion.txt" <<'GUION'
at 0 motion 300 300
at 1 keydown c
at 2 keyup c
at 3 keydown c
at 4 keyup c
at 40 motion 900 200
at 41 buttondown
at 42 motion 960 260
at 70 buttonup
at 80 keydown p
run 400
GUION
./sandbox-replay --ayuda --bmp "$carpeta/a.bmp" --png "$carpeta/a.png" "$carpeta/guion.txt" \
  >/dev/null || fallo "sandbox-replay --png failed"
[ "$(identify -format '%m %w %h' "$carpeta/a.png")" = "PNG 1400 600" ] ||
  fallo "not a 1400 x 600 PNG: $(identify "$carpeta/a.png")"
convert "$carpeta/a.png" -depth 8 rgb:"$carpeta/png.rgb"
convert "$carpeta/a.bmp" -depth 8 rgb:"$carpeta/bmp.rgb"
[ "$(stat -c %s "$carpeta/png.rgb")" -eq $((1400 * 600 * 3)) ] || fallo "wrong size decoded"
cmp -s "$carpeta/png.rgb" "$carpeta/bmp.rgb" || fallo "the PNG's pixels differ from the BMP's"
# The pictures are not all one colour: the comparison sees something.
[ "$(convert "$carpeta/a.png" -unique-colors -format '%w' info:)" -gt 50 ] ||
  fallo "the picture has too few colours to tell anything"
# Another session's picture does differ: the comparison can fail.
./sandbox-replay --png "$carpeta/b.png" - <<<'run 400' >/dev/null
convert "$carpeta/b.png" -depth 8 rgb:"$carpeta/b.rgb"
! cmp -s "$carpeta/b.rgb" "$carpeta/bmp.rgb" || fallo "two different sessions gave one picture"

# A folder that does not exist: one line naming the file, a failure, nothing written.
estado=0
./sandbox-replay --png "$carpeta/no/hay/c.png" - <<<'run 3' >"$carpeta/salida" \
  2>"$carpeta/errores" || estado=$?
[ "$estado" -ne 0 ] || fallo "an unwritable PNG reported success"
[ "$(wc -l <"$carpeta/errores")" -eq 1 ] && grep -q "c.png" "$carpeta/errores" ||
  fallo "not one line naming the file: $(cat "$carpeta/errores")"
[ ! -s "$carpeta/salida" ] || fallo "a state printed after a failure"
echo ok
