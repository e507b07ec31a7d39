// salida_web - the page's sounds: the browser's Web Audio pulls samples from the desktop's own
// mixer, on the page's one thread
#pragma once

#include <array>
#include <cstdint>

#include "sonido/mezclador.h"
#include "sonido/sonido.h"

/// Samples the page's audio asks for at a time: about 23 ms, as the desktop's device.
inline constexpr int kMuestrasPedido = 512;

class SalidaWeb : public Salida {
 public:
  SalidaWeb() = default;
  SalidaWeb(const SalidaWeb&) = delete;
  SalidaWeb& operator=(const SalidaWeb&) = delete;

  /// Makes the page's audio context, which pulls the samples from mezclar; false when the
  /// browser cannot make one (the page then says why and plays silently). The browser keeps
  /// it suspended until the first key or pointer press in the page, which resumes it.
  bool abrir();

  void entregar(const Senal* senales, int n) override;
  void callar() override;
  bool disponible() const override { return abierta_; }

  /// The next n samples (at most kMuestrasPedido) of the mixer, for the page's audio.
  const std::int16_t* mezclar(int n);

 private:
  Mezclador mezclador_;
  std::array<std::int16_t, kMuestrasPedido> muestras_{};
  bool abierta_ = false;
};
