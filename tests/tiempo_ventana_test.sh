#!/usr/bin/env bash
# Time in the real window: pause (nothing moves and no pass is taken), steps, input while
# paused, speeds, rewinding and playing on with --record --dump; the recording then holds the
# branch that was kept and replays to the window's state. A replay in the window pauses, jumps
# to its end and its start, and does not end while paused. Runs from the build folder.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/support/ventana_x.sh"
replay="$(pwd)/sandbox-replay"

preparar_carpeta
arrancar_xvfb
grabacion="$carpeta/sesion.txt"

# The playfield as shown, for comparing two moments.
foto() {
  import -window root -crop 1340x500+30+40 -depth 8 "$carpeta/$1.rgb" 2>/dev/null
}
iguales() {
  cmp -s "$carpeta/$1.rgb" "$carpeta/$2.rgb"
}
distinta_de() {
  foto ahora && ! iguales ahora "$1"
}
# The time bar's frame, in the help's colour, centred at the bottom of the window.
con_barra() {
  es_color 700 557 FFC850
}
# The help panel's frame, in the window's top-left corner.
con_panel() {
  es_color 30 30 FFC850
}
sin_panel() {
  no_es_color 30 30 FFC850
}
# The program has read every event sent before this: the window looks at its input in order,
# and the second F1 is read only once the picture with the panel turned over was shown, by a
# later look. The panel is then as it was, so the picture is the one from before. It is
# usually hidden; a replay paused before its first event (which hides it) still shows it.
leido_todo() {
  local otra=con_panel vuelta=sin_panel
  if con_panel; then
    otra=sin_panel
    vuelta=con_panel
  fi
  xdotool key F1
  esperar "$paciencia" "$otra" || fallo "F1 did not turn the panel over"
  xdotool key F1
  esperar "$paciencia" "$vuelta" || fallo "F1 did not turn the panel back"
}
# Two pictures in a row are the same: paused (a picture while playing or rewinding lasts 30 ms,
# less than taking one).
en_reposo() {
  foto quieta_a && foto quieta_b && iguales quieta_a quieta_b
}
# The state part of a dump: what a replay must match whatever the console printed before.
estado() {
  sed -n '/^frame /,$p' "$1"
}

abrir_ventana --record "$grabacion" --dump
pasadas 30
xdotool key p
esperar 60 anotado "keydown p$" || fallo "no selection taken"
pasadas 60

# Paused: no pass is taken (the pointer's motions are not written down) and the picture
# does not move, pointer wiggles and all, once the program has read them.
xdotool key k
esperar 60 con_barra || fallo "no time bar after pausing"
foto quieta
lineas=$(wc -l <"$grabacion")
for x in 200 400 600 800; do
  xdotool mousemove --window "$ventana" "$x" 300
done
leido_todo
foto quieta2
iguales quieta quieta2 || fallo "the picture moved while paused"
[ "$(wc -l <"$grabacion")" -eq "$lineas" ] || fallo "a pass took input while paused"

# A key pressed and held while paused acts with the next step; one pressed and let go while
# paused never reaches the simulation.
xdotool key c
xdotool keydown Right
xdotool key m
esperar 60 tomado_despues "$lineas" "motion [0-9]+ [0-9]+" || fallo "the step did not take the pointer"
# Each step hands the simulation one event: the pointer first, then the key.
! anotado "keydown right$" || fallo "one step handed the simulation both the pointer and the key"
xdotool key m
esperar "$paciencia" anotado "keydown right$" || fallo "the key held while paused did not act on a step"
! tomado_despues "$lineas" "keydown c" || fallo "a press let go while paused reached the simulation"
# Steps to the next picture with Right held: the ball moves on the screen.
foto antes_de_pasos
for i in $(seq 1 40); do
  xdotool key n
  # The step is taken and its picture shown before the F1 after it is read.
  leido_todo
  distinta_de antes_de_pasos && break
done
distinta_de antes_de_pasos || fallo "stepping did not move the picture"
xdotool keyup Right
lineas=$(wc -l <"$grabacion")

# Faster and slower: the passes go on, their events as ever.
xdotool key equal equal k
esperar 60 tomado_despues "$lineas" "keyup right" || fallo "the key let go while paused was not let go"
pasadas 200
xdotool key minus minus minus minus
pasadas 30
xdotool key 0
pasadas 30

# The pass the session stands at, read back from the file S saves while paused (the
# saved sandbox names its pass); the file goes again.
pasada_vista() {
  local antes f
  antes=$(find "$carpeta" -maxdepth 1 -name 'sandbox-*.txt' | wc -l)
  xdotool key s
  esperar 60 bash -c "[ \$(find '$carpeta' -maxdepth 1 -name 'sandbox-*.txt' | wc -l) -gt $antes ]" ||
    fallo "S while paused made no file"
  f=$(find "$carpeta" -maxdepth 1 -name 'sandbox-*.txt' | head -n1)
  sed -n 's/^pass //p' "$f"
  rm -f "$f"
}
seleccion=$(awk '$1 == "at" && $4 == "p" { print $2; exit }' "$grabacion")

# Back past the selection: J held at the fastest speed, let go, held again until the session
# stands before the selection's pass. While J is held, the second F1 of leido_todo is read by
# a rewind's own look at the input, which then goes back a picture's worth before showing the
# panel gone: each hold goes back. Going back cuts nothing: the recording stays whole.
xdotool key equal equal equal equal
lineas=$(wc -l <"$grabacion")
donde=$((seleccion + 1))
for i in $(seq 1 60); do
  [ "$donde" -gt "$seleccion" ] || break
  xdotool keydown j
  leido_todo
  xdotool keyup j
  # Let go, the session pauses where the rewind stopped.
  leido_todo
  en_reposo || fallo "the picture still moves after J was let go"
  donde=$(pasada_vista)
done
[ "$donde" -le "$seleccion" ] || fallo "J did not go back past the selection at $seleccion"
[ "$(wc -l <"$grabacion")" -eq "$lineas" ] || fallo "going back changed the recording"
anotado "keydown p$" || fallo "going back dropped the selection from the recording"
# A key the simulation takes, pressed there, starts a new branch: the recording is cut back
# to that pass, the selection with it.
xdotool key c
esperar "$paciencia" bash -c "! grep -q 'keydown p$' '$grabacion'" ||
  fallo "the new branch did not drop the selection from the recording"
# Paused where J was let go: play on and do something else.
xdotool key 0 k
pasadas 40
xdotool mousemove --window "$ventana" --sync 300 300
xdotool key c key c
esperar 60 anotado "keydown c$" || fallo "no launch after rewinding"
pasadas 60
xdotool key BackSpace
pasadas 30
xdotool key b key b
pasadas 40
xdotool key Escape
cerrado

[ ! -s "$carpeta/errores" ] || fallo "unexpected error output"
awk '$1 == "at" { if ($2 < p) exit 1; p = $2 }' "$grabacion" ||
  fallo "the recording's passes go backwards: it was not cut back"
[ "$(tail -n1 "$grabacion")" = "end $(($(wc -l <"$grabacion") - 1))" ] ||
  fallo "the recording does not end with its end line"
SDL_VIDEODRIVER=dummy "$replay" "$grabacion" >"$carpeta/replay" 2>"$carpeta/errores_replay" ||
  fallo "sandbox-replay failed: $(cat "$carpeta/errores_replay")"
diff <(estado "$carpeta/salida") <(estado "$carpeta/replay") >&2 ||
  fallo "the kept branch replays to another state than the window's"
run=$(tail -n2 "$grabacion" | head -n1 | cut -d' ' -f2)
SDL_VIDEODRIVER=dummy "$replay" --until $((run / 2)) "$grabacion" >"$carpeta/mitad" ||
  fallo "sandbox-replay --until failed"
grep -qxF "frame $((run / 2))" "$carpeta/mitad" || fallo "--until stopped elsewhere"

# The replay in the window: paused, at its end too, it does not end by itself; End and Home
# jump, and playing on from the end ends it with the state sandbox-replay gives.
# The kept branch, without its Escape, runs for 10,000 passes (30 seconds): pausing it then
# wins the race with its end even on a slow machine.
largo="$carpeta/largo.txt"
grep -v -e '^recording ' -e '^end ' -e '^run ' -e ' escape$' "$grabacion" >"$largo"
echo "run 10000" >>"$largo"
SDL_VIDEODRIVER=dummy "$replay" "$largo" >"$carpeta/largo_replay" ||
  fallo "sandbox-replay failed on the long branch"
estado "$carpeta/largo_replay" >"$carpeta/jugada"
abrir_ventana --replay "$largo" --dump
# The panel shows until the replay's first press: paused before it, the panel would still
# show, and going to the end keeps it as it was.
esperar "$paciencia" sin_panel || fallo "the replay's first press did not hide the panel"
xdotool key k
esperar 60 con_barra || fallo "no time bar in the replay"
xdotool key End
# Read after End, the second F1 is read by a later look at the input: the replay stood at its
# end, paused, at least once between the two, and went on.
leido_todo
kill -0 "$pid" 2>/dev/null || fallo "the replay paused at its end ended by itself"
xdotool key Home
xdotool key End
xdotool key k
cerrado
diff "$carpeta/jugada" <(estado "$carpeta/salida") >&2 ||
  fallo "--replay with jumps differs from sandbox-replay"
