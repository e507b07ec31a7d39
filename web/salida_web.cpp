// salida_web - the page's sounds: the browser's Web Audio pulls samples from the desktop's own
// mixer, on the page's one thread
#include "web/salida_web.h"

#include <emscripten.h>

#include <algorithm>

namespace {

// The audio context at the mixer's own rate, so that nothing is resampled here, and a
// ScriptProcessorNode that asks the mixer for every buffer it plays. Its callback runs on the
// page's thread, between the loop's turns and never inside a pass: the mixer is never mixed
// and handed sounds at once, so it needs no lock (the desktop's device needs SDL's, as it
// mixes in SDL's audio thread). Module.cuentas_muestras counts the samples mixed and
// Module.cuentas_sonoras those that were not silence. Where the browser has no Web Audio,
// or refuses the rate, Module.sin_sonido says why and the page plays silently.
// clang-format off
EM_JS(int, crear_audio, (SalidaWeb * yo, int muestras_segundo, int pedido), {
  Module.cuentas_muestras = 0;
  Module.cuentas_sonoras = 0;
  const Contexto = globalThis.AudioContext || globalThis.webkitAudioContext;
  if (!Contexto) {
    Module.sin_sonido = 'this browser has no Web Audio';
    return 0;
  }
  let contexto;
  let nodo;
  try {
    contexto = new Contexto({sampleRate: muestras_segundo});
    nodo = contexto.createScriptProcessor(pedido, 0, 1);
  } catch (e) {
    Module.sin_sonido = String(e.message || e);
    return 0;
  }
  nodo.onaudioprocess = function(ev) {
    const salida = ev.outputBuffer.getChannelData(0);
    let sonoras = 0;
    for (let hecho = 0; hecho < salida.length; hecho += pedido) {
      const n = Math.min(pedido, salida.length - hecho);
      const p = Module._sandbox_mezclar(yo, n) >> 1;
      for (let i = 0; i < n; ++i) {
        const v = HEAP16[p + i];
        salida[hecho + i] = v / 32768;
        if (v !== 0) ++sonoras;
      }
    }
    Module.cuentas_muestras += salida.length;
    Module.cuentas_sonoras += sonoras;
  };
  nodo.connect(contexto.destination);
  Module.audio = contexto;
  Module.nodo_audio = nodo;
  // Browsers start a context suspended until the user does something in the page.
  const reanudar = function() {
    if (contexto.state === 'suspended') contexto.resume();
  };
  for (const tipo of ['keydown', 'pointerdown', 'mousedown', 'touchstart']) {
    addEventListener(tipo, reanudar, true);
  }
  return 1;
});
// clang-format on

}  // namespace

bool SalidaWeb::abrir() {
  abierta_ = crear_audio(this, kMuestrasSegundo, kMuestrasPedido) != 0;
  return abierta_;
}

void SalidaWeb::entregar(const Senal* senales, int n) {
  if (!abierta_) {
    return;
  }
  for (int i = 0; i < n; ++i) {
    mezclador_.tocar(senales[i]);
  }
}

void SalidaWeb::callar() {
  mezclador_.callar();
}

const std::int16_t* SalidaWeb::mezclar(int n) {
  mezclador_.mezclar(muestras_.data(), std::clamp(n, 0, kMuestrasPedido));
  return muestras_.data();
}

extern "C" {

// The page's audio callback: the next samples of the mixer, where it reads them.
EMSCRIPTEN_KEEPALIVE const std::int16_t* sandbox_mezclar(SalidaWeb* salida, int n) {
  return salida->mezclar(n);
}

}  // extern "C"
