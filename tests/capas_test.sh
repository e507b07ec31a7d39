#!/usr/bin/env bash
# The layers' include roots: every layer sees itself and what lies below it, never what lies
# above. Each case compiles a one-line source against the include root the build gives that
# layer.
# Usage: capas_test.sh VISTAS COMPILER [COMPILER FLAGS...]
set -euo pipefail

vistas=$1
shift
compilar=("$@")
carpeta="$(mktemp -d)"
trap 'rm -rf "$carpeta"' EXIT

fallos=0
# layer, header it includes, whether that must compile
probar() {
  local capa=$1 cabecera=$2 espera=$3
  local prueba="$carpeta/$capa.cpp"
  printf '#include "%s"\n' "$cabecera" > "$prueba"
  local resultado=compila
  if ! "${compilar[@]}" -std=c++20 -fsyntax-only -I "$vistas/$capa" "$prueba" \
      2> "$carpeta/errores"; then
    resultado=no_compila
  fi
  if [ "$resultado" != "$espera" ]; then
    echo "$capa including $cabecera: expected $espera, got $resultado"
    sed -n 1,3p "$carpeta/errores"
    fallos=$((fallos + 1))
  fi
}

probar model model/escena.h compila
probar model indice/indice.h compila
probar model indice/arbol.h no_compila
probar indice base/circulo.h compila
probar base model/cuerpo.h no_compila
probar base indice/indice.h no_compila
probar indice model/cuerpo.h no_compila
probar indice model/obstaculos.h no_compila
probar indice render/video.h no_compila
probar dynamics indice/indice.h compila
probar dynamics indice/arbol.h no_compila
probar harness indice/arbol.h no_compila
probar model render/video.h no_compila
probar model dynamics/movimiento.h no_compila
probar model bucle/bucle.h no_compila
probar render model/cuerpo.h compila
probar render render/cuadro.h compila
probar render dynamics/paso_fisico.h no_compila
probar render bucle/bucle.h no_compila
probar dynamics render/obstaculos.h compila
probar dynamics render/cuadro.h no_compila
probar dynamics render/video.h no_compila
probar dynamics bucle/escena_inicial.h no_compila
probar dynamics harness/sesion.h no_compila
probar app dynamics/comandos.h compila
probar app render/cuadro.h compila
probar app harness/sesion.h no_compila
probar harness bucle/bucle.h compila
probar bucle dynamics/comandos.h compila
probar bucle render/cuadro.h compila
probar bucle formatos/guion.h no_compila
probar bucle tiempo/historia.h no_compila
probar formatos bucle/bucle.h compila
probar formatos tiempo/control_tiempo.h no_compila
probar formatos app/opciones.h no_compila
probar tiempo formatos/guardado.h compila
probar sonido model/escena.h compila
probar sonido bucle/bucle.h no_compila
probar sonido render/video.h no_compila
probar tiempo sonido/sonido.h compila
probar formatos sonido/sonido.h no_compila
probar tiempo app/ejecutar.h no_compila
probar app tiempo/control_tiempo.h compila
probar sandbox harness/sesion.h no_compila

if [ "$fallos" -ne 0 ]; then
  echo "$fallos case(s) broke the layering"
  exit 1
fi
echo "every layer sees only itself and what lies below it"
