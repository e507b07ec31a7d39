// detectar_senales - the sounds of a pass, told from the scene before and after it
#pragma once

#include <cstdint>
#include <vector>

#include "base/vector.h"
#include "model/escena.h"
#include "sonido/senal.h"

/// A blast of this power (the crater's radius) and over is as loud as a blast gets.
inline constexpr float kPotenciaPlena = 80.0f;
/// A change of velocity on meeting a rim below this is not heard; a strike that is not a
/// landing needs more, so that a body sliding along a wall stays quiet.
inline constexpr float kCambioAterrizaje = 8.0f;
inline constexpr float kCambioGolpe = 20.0f;
/// A change of velocity of this much and over is as loud as an impact gets.
inline constexpr float kCambioPleno = 150.0f;

/// What the pass may change that a sound is told from: each body's velocity and contact,
/// how many drops fly and how many circles there are. Reading it walks lc with its cursor,
/// which every walk of the pass places first.
class Detector {
 public:
  /// The scene before the pass.
  void antes(Escena& escena);

  /// The sounds of the pass that ran since antes, appended to out, at most `cabida` of them;
  /// how many were appended. A pass that wiped the circles (a restart, a sandbox opened) or
  /// changed the bodies' count makes only its blasts' sounds.
  int despues(Escena& escena, Senal* out, int cabida);

 private:
  struct Estado {
    Vector velocidad;
    bool contacto = false;
  };
  std::vector<Estado> cuerpos_;
  std::int32_t gotas_ = 0;
  std::int32_t circulos_ = 0;
  std::uint64_t vaciados_ = 0;
  bool visto_ = false;  ///< antes ran since the last despues
};
