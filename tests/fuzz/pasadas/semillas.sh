#!/usr/bin/env bash
# Writes the seed inputs of pasadas_fuzz: the quick ones into the first folder given
# (tests/fuzz/pasadas/corpus), the long sessions into the second (tests/fuzz/pasadas/largas),
# which the suite runs once but does not search from: each takes seconds.
# One byte per operation (see pasadas_fuzz.cpp): the top three bits name it.
set -euo pipefail
destino=${1:?usage: semillas.sh FOLDER LONG-FOLDER}
largas=${2:?usage: semillas.sh FOLDER LONG-FOLDER}
mkdir -p "$destino" "$largas"

source "$(dirname "${BASH_SOURCE[0]}")/../operaciones.sh"
pasadas() { # n passes: n <= 32, a multiple of 8 up to 2048, or a multiple of 256
  local n=$1
  if [ "$n" -le 32 ]; then
    b $((0xC0 | (n - 1)))
  elif [ "$n" -le 2048 ]; then
    b 0xE1; b $((n / 8 - 1))
  else
    b 0xE0; b $((n / 256 - 1))
  fi
}
repetir() { b 0xE2; b $(($1 - 1)); b $(($2 - 2)); } # the $1 bytes before, $2 times in all
vuelta() { b 0xE3; b $(($1 / 10 - 1)); }           # $1 passes before the counter's wrap

# A long quiet session: everything comes to rest and stays there.
pasadas 25600 >"$largas/larga"

# Through the counter's wrap with the gates' pattern kept, steering across it.
{
  vuelta 30; abajo right; pasadas 64; arriba right; pulsar up; pulsar up; pasadas 192
} >"$destino/vuelta"

# Drops launched over and over at the rock: craters by the thousand, one dug into another.
{
  mover 300 300; pulsar c
  pulsar c; pasadas 64; repetir 3 250; repetir 6 4
  mover 1200 500; pulsar c; pasadas 24; repetir 3 100
} >"$largas/crateres"

# Twins of twins, the selection running over them.
{
  pulsar b; pasadas 4
  pulsar b; pulsar p; pasadas 12; repetir 5 60; pasadas 2048
} >"$destino/gemelos"

# Circles drawn again and again, open and solid, then wiped.
{
  mover 700 300; boton_abajo 1; pasadas 12; mover 760 300; pasadas 12; boton_arriba 1
  pasadas 12; repetir 17 30
  abajo space; mover 500 200; boton_abajo 1; pasadas 12; mover 520 260; pasadas 12
  boton_arriba 1; arriba space; pasadas 12; repetir 19 30
  pulsar l; pasadas 512
} >"$destino/dibujos"

# Steering for a long while: pushes both ways, jumps, gravity flipped.
{
  pulsar g; pulsar up
  abajo right; pasadas 96; arriba right; pulsar up; pasadas 32
  abajo g; pasadas 64; arriba g; abajo left; pasadas 128; arriba left; repetir 15 8
} >"$destino/controlar"

# Quitting ends the run in the pass that takes the request.
{
  pasadas 20; pulsar escape; pasadas 20
} >"$destino/salir"
