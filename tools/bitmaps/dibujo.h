// dibujo - colours, pictures in plain colours, noise and the 4 x 4 supersampling the
// generator draws with
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
};

Color mezclar(Color a, Color b, double t);
Color escalar(Color a, double k);
Color sumar(Color a, Color b);
double acotar(double v, double lo, double hi);

/// Smoothstep of t clamped to [0, 1].
double suave(double t);

/// The colour as 0x00RRGGBB, each channel rounded to the nearest level.
std::uint32_t empaquetar(Color c);

/// A picture in plain colours, drawn before it becomes a file.
struct Dibujo {
  int w;
  int h;
  std::vector<Color> px;

  Dibujo(int ancho, int alto) : w(ancho), h(alto), px(static_cast<std::size_t>(ancho) * alto) {}
  Color& en(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }
  const Color& en(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

/// The drawings' own small generator (xorshift32): rand() differs between C libraries. Not
/// the harness's Azar (splitmix64): every shipped bitmap's grain and noise come from this one.
class AzarDibujo {
 public:
  explicit AzarDibujo(std::uint32_t semilla) : estado_(semilla != 0 ? semilla : 1u) {}

  /// The next value in [0, 1).
  double siguiente();

 private:
  std::uint32_t estado_;
};

/// Smooth value noise on a wrapping 256 x 256 lattice of random values.
class Ruido {
 public:
  explicit Ruido(std::uint32_t semilla);

  /// Noise in [0, 1] at a point measured in lattice cells.
  double valor(double x, double y) const;

  /// Several octaves of noise, each half as strong and twice as fine; in [0, 1].
  double capas(double x, double y, int octavas) const;

 private:
  static constexpr int kLado = 256;
  std::vector<double> red_;
};

/// Samples taken within one pixel by muestrear.
inline constexpr int kMuestras = 16;

/// Offers the 4 x 4 sample points of pixel (x, y), row by row, to dentro(px, py), and
/// returns how many of them it counted as covered.
template <typename F>
int muestrear(int x, int y, F dentro) {
  int cubiertas = 0;
  for (int sy = 0; sy < 4; ++sy) {
    for (int sx = 0; sx < 4; ++sx) {
      if (dentro(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) {
        ++cubiertas;
      }
    }
  }
  return cubiertas;
}
