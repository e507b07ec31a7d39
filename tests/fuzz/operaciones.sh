# operaciones - the byte encoding of the fuzzers' input stream, shared by the seed writers.
# One byte per operation (see flujo.h): the top three bits name it.

# Keys by their place in the fuzzers' table.
declare -A tecla=([escape]=0 [space]=1 [b]=2 [c]=3 [g]=4 [l]=5 [p]=6 [up]=7 [right]=8 [left]=9)
b() { printf "\\x$(printf %02x "$1")"; }
abajo() { b $((0x00 | tecla[$1])); }
arriba() { b $((0x20 | tecla[$1])); }
pulsar() { abajo "$1"; arriba "$1"; }
mover() { b 0x40; b $(($1 & 255)); b $(($1 >> 8)); b $(($2 & 255)); b $(($2 >> 8)); }
boton_abajo() { b 0x60; b "$1"; }
boton_arriba() { b 0x80; b "$1"; }
