#!/usr/bin/env bash
# The picture shown in a real X window against the picture composed for it: the test program
# ($1) on a private Xvfb. Runs from the build folder, where the bitmaps are.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"

arrancar_xvfb
"$1" || fallo "the window showed another picture than the one composed"
echo ok
