// mezclador - the sounds synthesized and mixed into samples: a few voices, each with its own
// gain, summed and passed through a soft limiter, so that many at once never clip
#pragma once

#include <array>
#include <cstdint>

#include "sonido/senal.h"

/// Samples a second, one channel of signed 16-bit samples.
inline constexpr int kMuestrasSegundo = 22050;
/// Voices that sound at once; a sound beyond them takes the place of the quietest voice
/// when it is louder, and is dropped otherwise.
inline constexpr int kVoces = 12;
/// The loudest a voice is, as a part of full scale: one at its loudest stays below the
/// limiter's knee; two or more at once are bent under full scale by it.
inline constexpr float kGananciaVoz = 0.45f;
/// Below this part of full scale the sum passes unchanged; above it the limiter bends it
/// smoothly towards full scale, which it never reaches.
inline constexpr float kRodilla = 0.6f;

/// The limiter: the identity up to kRodilla, then a curve whose slope starts at 1 and falls
/// towards 0, below 1 in magnitude for any input. Odd: soft(-x) = -soft(x).
float limitar(float x);

/// Synthesis and mixing, with no allocation and no lock: whoever owns it (the audio device's
/// glue) makes sure tocar and mezclar do not run at once.
class Mezclador {
 public:
  /// Starts the sound of a signal; false when it was dropped for louder ones.
  bool tocar(const Senal& senal);
  /// The next n samples of the sum of the voices; zeros when nothing sounds.
  void mezclar(std::int16_t* muestras, int n);
  /// Stops every voice at once.
  void callar();
  /// Voices sounding now.
  int sonando() const;
  /// Buffers mixed in a row with nothing to play, since the last sound was started.
  std::uint32_t callados() const { return callados_; }

 private:
  struct Voz {
    bool activa = false;
    TipoSenal tipo = TipoSenal::golpe;
    float ganancia = 0;    // the voice's envelope starts here
    float envolvente = 0;  // its level now
    float caida = 0;       // the envelope is multiplied by this every sample
    float fase = 0;        // the tone's phase, radians
    float paso = 0;        // the tone's phase step, radians a sample
    float barrido = 1;     // the phase step is multiplied by this every sample: a falling pitch
    float filtro = 0;      // the noise through a one-pole low-pass
    float corte = 0;       // that filter's coefficient
    float ruido = 0;       // how much of the filtered noise the voice holds
    std::uint32_t semilla = 1;
    std::int32_t edad = 0;
    std::int32_t largo = 0;
  };

  float muestra(Voz& v);

  std::array<Voz, kVoces> voces_{};
  std::uint32_t semillas_ = 0x9E3779B9u;
  std::uint32_t callados_ = 0;
};
