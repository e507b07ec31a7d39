#!/usr/bin/env bash
# Writes the seed inputs of eventos_fuzz into the folder given (tests/fuzz/corpus).
# One byte per operation (see eventos_fuzz.cpp): the top three bits name it.
set -euo pipefail
destino=${1:?usage: semillas.sh FOLDER}
mkdir -p "$destino"

source "$(dirname "${BASH_SOURCE[0]}")/operaciones.sh"
pasadas() { # n passes, n <= 32 or a multiple of 32
  if [ "$1" -le 32 ]; then b $((0xC0 | ($1 - 1))); else b $((0xE0 | ($1 / 32 - 1))); fi
}

# Drops towards the pointer, some crossing the solid disc; each digs a crater.
{
  mover 900 200
  pulsar c; pulsar c; pasadas 320
  mover 200 550
  pulsar c; pasadas 32; pulsar c; pasadas 320
} >"$destino/lanzar"

# Copies of copies, with the selection moving on to them.
{
  pulsar b; pulsar b; pasadas 8
  pulsar p; pulsar b; pulsar p; pulsar b; pasadas 16
  pulsar p; pulsar p; pulsar b; pasadas 320
} >"$destino/duplicar"

# An open region and a solid disc drawn with the mouse, one reaching far off the window.
{
  mover 1000 300; boton_abajo 1; pasadas 12
  mover 1000 360; pasadas 12; boton_arriba 1; pasadas 32
  abajo space; mover 65535 65535; boton_abajo 3; pasadas 12
  mover 0 0; pasadas 12; boton_arriba 3; arriba space; pasadas 320
} >"$destino/dibujar"

# Wiping the circles under flying drops and resting bodies, then drawing again.
{
  mover 600 500; pulsar c; pulsar c; pasadas 32
  pulsar l; pasadas 320
  pulsar c; mover 700 100; boton_abajo 1; pasadas 12; mover 700 400; pasadas 12
  boton_arriba 1; pasadas 320
} >"$destino/reiniciar"

# Steering: pushes both ways, jumps, gravity flipped on and off.
{
  abajo right; pasadas 96; arriba right
  pulsar up; abajo up; pasadas 32; arriba up
  pulsar g; abajo g; pasadas 64; arriba g; abajo g; pasadas 64; arriba g
  abajo left; pasadas 128; arriba left
} >"$destino/controlar"

# Quitting ends the run in the pass that takes the request.
{
  pasadas 20; pulsar escape; pasadas 20
} >"$destino/salir"
