// bucle - the loop state a pass runs on besides the scene, and the window's size
#pragma once

#include <cstdint>
#include <limits>

struct Bucle {
  bool corriendo = true;   ///< the loop runs while it is true
  std::int32_t modo = 0;   ///< command of the pass: 0 none, 1 launch, 2 duplicate
  std::int32_t frame = 0;  ///< pass counter; only the gates read it
};

/// The window, in pixels.
inline constexpr int kAnchoVentana = 1400;
inline constexpr int kAltoVentana = 600;

/// The last pass number, and the most passes, that anything names or counts: a session's
/// count of passes, a script's `at` and `run`, a saved sandbox's pass, --passes and --until
/// share this one width, so that every reader takes what every writer writes. A session
/// stops when its count gets there rather than wrap. (The loop's frame keeps its own wrap.)
inline constexpr std::int64_t kMaxPasada = std::numeric_limits<std::int64_t>::max();

/// The counter wraps here, a multiple of 10, so every gate keeps its pattern forever.
inline constexpr std::int32_t kFrameVuelta = 2'000'000'000;

/// True for the passes that compose a picture; the pass and everything that watches it ask here.
inline bool compone(const Bucle& bucle) {
  return bucle.frame % 10 == 2;
}
