// generar_bitmaps - draws the playfield pieces and the ball sprites as BMP files
//
// Usage: generar_bitmaps OUTDIR. Writes the four sprites into OUTDIR and the eleven
// playfield pieces into OUTDIR/Fondo. Every picture is drawn from a fixed seed, so each
// build produces the same files byte for byte.
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/entero.h"

namespace {

// The window the pieces are made for.
constexpr int kAncho = 1400;
constexpr int kAlto = 600;
// Thickness of the four edge pieces; the corners are squares of the same side, so the
// mitre of each corner meets the edges exactly.
constexpr int kMarco = 20;
constexpr int kLogoAncho = 88;
constexpr int kLogoAlto = 48;
// Where the program puts the badge: against the inner edges of the right and bottom pieces.
constexpr int kLogoX = kAncho - kMarco - kLogoAncho;
constexpr int kLogoY = kAlto - kMarco - kLogoAlto;

struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
};

Color mezclar(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Color escalar(Color a, double k) {
  return {a.r * k, a.g * k, a.b * k};
}

Color sumar(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}

double acotar(double v, double lo, double hi) {
  return std::min(std::max(v, lo), hi);
}

double suave(double t) {
  t = acotar(t, 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// A colour channel rounded to the nearest level and kept within a byte.
std::uint32_t canal(double v) {
  return static_cast<std::uint32_t>(entero_truncado(acotar(v, 0.0, 255.0) + 0.5));
}

std::uint32_t empaquetar(Color c) {
  return (canal(c.r) << 16) | (canal(c.g) << 8) | canal(c.b);
}

// Our own small generator (xorshift32): rand() differs between C libraries.
class Azar {
 public:
  explicit Azar(std::uint32_t semilla) : estado_(semilla != 0 ? semilla : 1u) {}

  /// The next value in [0, 1).
  double siguiente() {
    estado_ ^= estado_ << 13;
    estado_ ^= estado_ >> 17;
    estado_ ^= estado_ << 5;
    return (estado_ >> 8) * (1.0 / 16777216.0);
  }

 private:
  std::uint32_t estado_;
};

// Smooth value noise on a wrapping 256 x 256 lattice of random values.
class Ruido {
 public:
  explicit Ruido(std::uint32_t semilla) : red_(kLado * kLado) {
    Azar azar(semilla);
    for (double& v : red_) {
      v = azar.siguiente();
    }
  }

  /// Noise in [0, 1] at a point measured in lattice cells.
  double valor(double x, double y) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = entero_truncado(fx) & (kLado - 1);
    const int iy = entero_truncado(fy) & (kLado - 1);
    const int jx = (ix + 1) & (kLado - 1);
    const int jy = (iy + 1) & (kLado - 1);
    const double tx = suave(x - fx);
    const double ty = suave(y - fy);
    const double arriba =
        red_[iy * kLado + ix] + (red_[iy * kLado + jx] - red_[iy * kLado + ix]) * tx;
    const double abajo =
        red_[jy * kLado + ix] + (red_[jy * kLado + jx] - red_[jy * kLado + ix]) * tx;
    return arriba + (abajo - arriba) * ty;
  }

  /// Several octaves of noise, each half as strong and twice as fine; in [0, 1].
  double capas(double x, double y, int octavas) const {
    double suma = 0;
    double peso = 1;
    double total = 0;
    for (int i = 0; i < octavas; ++i) {
      // The offset keeps the octaves from sharing the lattice's origin.
      suma += valor(x + 17.3 * i, y + 31.7 * i) * peso;
      total += peso;
      peso *= 0.5;
      x *= 2;
      y *= 2;
    }
    return suma / total;
  }

 private:
  static constexpr int kLado = 256;
  std::vector<double> red_;
};

// A picture in plain colours, drawn before it becomes a surface.
struct Dibujo {
  int w;
  int h;
  std::vector<Color> px;

  Dibujo(int ancho, int alto) : w(ancho), h(alto), px(static_cast<size_t>(ancho) * alto) {}
  Color& en(int x, int y) { return px[static_cast<size_t>(y) * w + x]; }
  const Color& en(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// ---------------------------------------------------------------------------------------
// Background

// A deep blue slate, dark enough for the purple regions and the light grey discs to stand
// out, lit softly from the upper left, with a faint cloudy texture, a faint grid and a
// fine grain.
Dibujo dibujar_fondo() {
  const Color arriba{44, 60, 84};
  const Color abajo{20, 27, 42};
  const Color luz{16, 18, 22};
  constexpr int kCuadricula = 50;
  const Ruido nubes(0x5EED0001u);
  Azar grano(0x5EED0002u);
  Dibujo d(kAncho, kAlto);
  for (int y = 0; y < kAlto; ++y) {
    for (int x = 0; x < kAncho; ++x) {
      Color c = mezclar(arriba, abajo, suave(y / double(kAlto - 1)));
      const double dist = std::hypot(x - 380.0, y + 120.0) / 1250.0;
      const double brillo = 1.0 - acotar(dist, 0.0, 1.0);
      c = sumar(c, escalar(luz, brillo * brillo));
      const double n = nubes.capas(x / 170.0, y / 170.0, 4) - 0.5;
      c = escalar(c, 1.0 + 0.40 * n);
      // A faint ruled grid, a shade lighter, brighter where its lines cross.
      const bool linea_x = x % kCuadricula == kCuadricula / 2;
      const bool linea_y = y % kCuadricula == kCuadricula / 2;
      if (linea_x && linea_y) {
        c = escalar(c, 1.16);
      } else if (linea_x || linea_y) {
        c = escalar(c, 1.06);
      }
      const double g = (grano.siguiente() - 0.5) * 3.0;
      d.en(x, y) = sumar(c, {g, g, g});
    }
  }
  return d;
}

// ---------------------------------------------------------------------------------------
// Border

enum class Lado { norte, sur, este, oeste };

// Brushed steel with a raised profile: an outer bevel, a flat top with a fine groove, and an
// inner bevel that falls towards the playfield. Lit from the upper left, so the top and left
// pieces show light on their outer bevel and the bottom and right ones on their inner bevel.
// lejos is the distance from the window's edge (0 outermost), largo the position along it.
Color color_marco(const Ruido& cepillado, Lado lado, int largo, int lejos) {
  // Outward direction of the piece against the light: +1 facing the light, -1 away from it.
  double hacia_luz = 0;
  int semilla = 0;
  switch (lado) {
    case Lado::norte:
      hacia_luz = 0.8;
      semilla = 0;
      break;
    case Lado::oeste:
      hacia_luz = 0.6;
      semilla = 60;
      break;
    case Lado::sur:
      hacia_luz = -0.8;
      semilla = 120;
      break;
    case Lado::este:
      hacia_luz = -0.6;
      semilla = 180;
      break;
  }
  const double t = (lejos + 0.5) / kMarco;
  // Slope of the profile: +1 where it faces outward, -1 where it faces the playfield.
  const double pendiente = 1.0 - suave((t - 0.22) / 0.08) - suave((t - 0.70) / 0.08);
  double luz = 1.0 + 0.42 * pendiente * hacia_luz;
  // A groove along the middle of the flat top: a dark line with a lit lower lip.
  if (lejos == kMarco / 2 - 1) {
    luz *= 0.80;
  } else if (lejos == kMarco / 2) {
    luz *= 1.0 + 0.10 * hacia_luz;
  }
  // Dark outlines at the window's edge and where the frame meets the playfield.
  if (lejos == 0) {
    luz *= 0.55;
  } else if (lejos == kMarco - 1) {
    luz *= 0.45;
  } else if (lejos == kMarco - 2) {
    luz *= 0.85;
  }
  const Color acero{142, 152, 168};
  // Streaks run along the piece: fine across it, long along it.
  const double veta = cepillado.capas(largo / 90.0, lejos * 0.9 + semilla, 3) - 0.5;
  return escalar(acero, luz * (1.0 + 0.16 * veta));
}

Dibujo dibujar_borde_horizontal(const Ruido& cepillado, Lado lado) {
  Dibujo d(kAncho, kMarco);
  for (int y = 0; y < kMarco; ++y) {
    const int lejos = lado == Lado::norte ? y : kMarco - 1 - y;
    for (int x = 0; x < kAncho; ++x) {
      d.en(x, y) = color_marco(cepillado, lado, x, lejos);
    }
  }
  return d;
}

Dibujo dibujar_borde_vertical(const Ruido& cepillado, Lado lado) {
  Dibujo d(kMarco, kAlto);
  for (int y = 0; y < kAlto; ++y) {
    for (int x = 0; x < kMarco; ++x) {
      const int lejos = lado == Lado::oeste ? x : kMarco - 1 - x;
      d.en(x, y) = color_marco(cepillado, lado, y, lejos);
    }
  }
  return d;
}

// A small domed rivet, drawn over a corner at (cx, cy) with radius r.
void dibujar_remache(Dibujo& d, double cx, double cy, double r) {
  const Color cabeza{170, 178, 192};
  const Color sombra{40, 44, 52};
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      int dentro = 0;
      Color suma;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double dx = (x + (sx + 0.5) / 4) - cx;
          const double dy = (y + (sy + 0.5) / 4) - cy;
          const double q = (dx * dx + dy * dy) / (r * r);
          if (q > 1.0) {
            continue;
          }
          ++dentro;
          const double nz = std::sqrt(1.0 - q);
          const double difusa = acotar((-dx / r) * 0.45 + (-dy / r) * 0.6 + nz * 0.66, 0.0, 1.0);
          Color c = escalar(cabeza, 0.35 + 0.8 * difusa);
          c = mezclar(c, {255, 255, 255}, std::pow(difusa, 16.0) * 0.8);
          suma = sumar(suma, mezclar(c, sombra, std::pow(q, 4.0) * 0.6));
        }
      }
      if (dentro > 0) {
        const Color media = escalar(suma, 1.0 / dentro);
        // The partly covered rim pixels blend into a thin shadow, then into the frame.
        const Color borde = mezclar(d.en(x, y), sombra, 0.6);
        d.en(x, y) = mezclar(borde, media, dentro / 16.0);
      }
    }
  }
}

// A corner square: each pixel belongs to the edge it is nearer to the outside of, which
// draws the mitre along the diagonal. x0 and y0 place the square in the window, so the
// streaks carry on from the edge pieces.
Dibujo dibujar_esquina(const Ruido& cepillado, Lado vertical, Lado horizontal, int x0, int y0) {
  Dibujo d(kMarco, kMarco);
  for (int y = 0; y < kMarco; ++y) {
    for (int x = 0; x < kMarco; ++x) {
      const int lejos_h = horizontal == Lado::norte ? y : kMarco - 1 - y;
      const int lejos_v = vertical == Lado::oeste ? x : kMarco - 1 - x;
      d.en(x, y) = lejos_h <= lejos_v ? color_marco(cepillado, horizontal, x0 + x, lejos_h)
                                      : color_marco(cepillado, vertical, y0 + y, lejos_v);
    }
  }
  dibujar_remache(d, kMarco / 2.0, kMarco / 2.0, 4.2);
  return d;
}

// ---------------------------------------------------------------------------------------
// Badge

// Signed distance from a point to a rounded rectangle (negative inside).
double distancia_rectangulo(double x, double y, double x0, double y0, double x1, double y1,
                            double radio) {
  const double cx = (x0 + x1) / 2;
  const double cy = (y0 + y1) / 2;
  const double qx = std::fabs(x - cx) - ((x1 - x0) / 2 - radio);
  const double qy = std::fabs(y - cy) - ((y1 - y0) / 2 - radio);
  const double fuera = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return fuera + std::min(std::max(qx, qy), 0.0) - radio;
}

// Shaded sphere colour at offset (dx, dy) from the centre of a ball of radius r; the light
// comes from the upper left and a little from the front.
Color sombrear_esfera(double dx, double dy, double r, Color base, Color oscuro) {
  const double nx = dx / r;
  const double ny = dy / r;
  const double q = std::min(nx * nx + ny * ny, 1.0);
  const double nz = std::sqrt(1.0 - q);
  const double lx = -0.45;
  const double ly = -0.62;
  const double lz = 0.64;
  const double difusa = std::max(0.0, nx * lx + ny * ly + nz * lz);
  // Light bounced from below keeps the shadowed side from going flat.
  const double rebote = std::max(0.0, ny) * std::max(0.0, 1.0 - nz) * 0.35;
  Color c = mezclar(oscuro, base, acotar(0.15 + 0.95 * difusa + rebote, 0.0, 1.2));
  // Specular highlight: the reflection of the light towards the viewer.
  const double rz = 2.0 * difusa * nz - lz;
  const double brillo = std::pow(std::max(0.0, rz), 24.0) * 0.9;
  c = mezclar(c, {255, 255, 255}, brillo);
  // The limb darkens towards the rim colour.
  return mezclar(c, oscuro, std::pow(q, 6.0) * 0.7);
}

struct Paleta {
  Color base;
  Color oscuro;
};

// The ball colours, shared with the emblem on the badge.
const Paleta kNaranja{{246, 150, 38}, {92, 40, 8}};
const Paleta kVerde{{96, 206, 92}, {16, 64, 28}};
const Paleta kAzul{{72, 146, 240}, {14, 34, 92}};
const Paleta kAmarillo{{255, 232, 110}, {128, 86, 14}};

// Paints a small antialiased disc of a given colour function over a picture.
template <typename F>
void pintar_disco(Dibujo& d, double cx, double cy, double r, F color) {
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      int dentro = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double dx = x + (sx + 0.5) / 4 - cx;
          const double dy = y + (sy + 0.5) / 4 - cy;
          dentro += dx * dx + dy * dy <= r * r ? 1 : 0;
        }
      }
      if (dentro > 0) {
        d.en(x, y) = mezclar(d.en(x, y), color(x + 0.5 - cx, y + 0.5 - cy), dentro / 16.0);
      }
    }
  }
}

// A steel plate with rounded corners and a bevelled rim, holding a dark window with a tiny
// picture of the playfield: a purple region, a grey disc over its left part, and the three
// balls. The corners outside the plate repeat the background under the badge, since the
// badge is copied as a full rectangle. The hover variant is lit warmer, with a gold rim and
// a brighter window.
Dibujo dibujar_logo(const Dibujo& fondo, bool resaltado) {
  Dibujo d(kLogoAncho, kLogoAlto);
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      d.en(x, y) = fondo.en(kLogoX + x, kLogoY + y);
    }
  }
  const double m = 3.0;
  const double x0 = m;
  const double y0 = m;
  const double x1 = d.w - m;
  const double y1 = d.h - m;
  const double radio = 10.0;
  const Color placa_arriba = resaltado ? Color{214, 200, 160} : Color{176, 184, 198};
  const Color placa_abajo = resaltado ? Color{150, 132, 90} : Color{112, 120, 136};
  const Color aro = resaltado ? Color{255, 214, 96} : Color{40, 44, 54};
  const Color ventana_arriba = resaltado ? Color{40, 52, 80} : Color{22, 28, 42};
  const Color ventana_abajo = resaltado ? Color{62, 80, 116} : Color{34, 44, 64};
  for (int y = 0; y < d.h; ++y) {
    for (int x = 0; x < d.w; ++x) {
      int dentro = 0;
      Color suma;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double px = x + (sx + 0.5) / 4;
          const double py = y + (sy + 0.5) / 4;
          const double sd = distancia_rectangulo(px, py, x0, y0, x1, y1, radio);
          if (sd > 0) {
            continue;
          }
          ++dentro;
          Color c = mezclar(placa_arriba, placa_abajo, (py - y0) / (y1 - y0));
          if (sd > -1.2) {
            c = aro;
          } else if (sd > -4.0) {
            // The bevel: the side of the rim facing the light is lit, the other shaded.
            const double e = 0.01;
            const double gx = distancia_rectangulo(px + e, py, x0, y0, x1, y1, radio) -
                              distancia_rectangulo(px - e, py, x0, y0, x1, y1, radio);
            const double gy = distancia_rectangulo(px, py + e, x0, y0, x1, y1, radio) -
                              distancia_rectangulo(px, py - e, x0, y0, x1, y1, radio);
            const double largo = std::hypot(gx, gy);
            const double hacia_luz = largo > 0 ? (-gx * 0.6 - gy * 0.8) / largo : 0;
            c = escalar(c, 1.0 + 0.35 * hacia_luz);
          }
          // The window, sunk into the plate: its upper rim casts a shadow into it.
          const double sv = distancia_rectangulo(px, py, x0 + 8, y0 + 6, x1 - 8, y1 - 6, 6.0);
          if (sv <= 0) {
            c = mezclar(ventana_arriba, ventana_abajo, (py - y0 - 6) / (y1 - y0 - 12));
            if (sv > -1.5) {
              c = escalar(c, 0.6);
            }
          } else if (sv < 1.2) {
            c = escalar(c, py < (y0 + y1) / 2 ? 0.7 : 1.25);
          }
          suma = sumar(suma, c);
        }
      }
      if (dentro > 0) {
        d.en(x, y) = mezclar(d.en(x, y), escalar(suma, 1.0 / dentro), dentro / 16.0);
      }
    }
  }
  // The emblem, centred in the window.
  const double cx = d.w / 2.0;
  const double cy = d.h / 2.0;
  const Color purpura = resaltado ? Color{176, 120, 176} : Color{144, 96, 144};
  const Color gris = resaltado ? Color{250, 250, 250} : Color{229, 229, 229};
  pintar_disco(d, cx + 4, cy, 13.0, [&](double, double) { return purpura; });
  pintar_disco(d, cx - 12, cy, 9.5, [&](double, double) { return gris; });
  const Paleta bolas[] = {kNaranja, kVerde, kAzul};
  for (int i = 0; i < 3; ++i) {
    const double bx = cx - 2.0 + 6.5 * i;
    const double by = cy + 5.5 - 2.5 * (i == 1);
    const Paleta p = bolas[i];
    pintar_disco(d, bx, by, 3.2, [&](double dx, double dy) {
      return sombrear_esfera(dx, dy, 3.2, p.base, p.oscuro);
    });
  }
  return d;
}

// ---------------------------------------------------------------------------------------
// Sprites

// The transparent colour of the sprites.
const Color kRojo{255, 0, 0};

// A sprite pixel must not be mistaken for, or look like, the transparent red.
Color lejos_del_rojo(Color c) {
  if (c.r > 200 && c.g < 60 && c.b < 60) {
    c.g = 60;
  }
  return c;
}

// A shaded ball filling a square sprite of the given side. Pixels that the ball covers by
// at least a half are drawn, their colour blended towards the rim colour by the part they
// miss, so the outline is smooth against any background without any red in it; the others
// are pure red.
Dibujo dibujar_bola(int lado, const Paleta& p) {
  Dibujo d(lado, lado);
  const double c = lado / 2.0;
  // A little under half the side, so no single pixel pokes out at the four extremes.
  const double r = lado / 2.0 - 0.8;
  for (int y = 0; y < lado; ++y) {
    for (int x = 0; x < lado; ++x) {
      int dentro = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const double dx = x + (sx + 0.5) / 4 - c;
          const double dy = y + (sy + 0.5) / 4 - c;
          dentro += dx * dx + dy * dy <= r * r ? 1 : 0;
        }
      }
      if (dentro < 8) {
        d.en(x, y) = kRojo;
        continue;
      }
      const Color color = sombrear_esfera(x + 0.5 - c, y + 0.5 - c, r, p.base, p.oscuro);
      d.en(x, y) = lejos_del_rojo(mezclar(p.oscuro, color, dentro / 16.0));
    }
  }
  return d;
}

// ---------------------------------------------------------------------------------------
// Files

bool crear_carpeta(const std::string& ruta) {
  if (mkdir(ruta.c_str(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "generar_bitmaps: cannot create %s: %s\n", ruta.c_str(),
                 std::strerror(errno));
    return false;
  }
  return true;
}

void poner_16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void poner_32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  poner_16(b, v & 0xFFFFu);
  poner_16(b, v >> 16);
}

// A 32-bit BMP with explicit colour masks and no alpha: it loads in the 32-bit layout of the
// screen (0x00RRGGBB), so every composed picture copies the pieces without converting them.
// A plain 32-bit file (no masks) would load with an alpha channel and be blended instead.
std::vector<std::uint8_t> bmp_32(const Dibujo& d) {
  constexpr std::uint32_t kCabeceraArchivo = 14;
  constexpr std::uint32_t kCabeceraInfo = 40;
  constexpr std::uint32_t kMascaras = 12;
  constexpr std::uint32_t kBitfields = 3;
  constexpr std::uint32_t kPuntosPorMetro = 2835;  // 72 dots per inch
  const std::uint32_t inicio = kCabeceraArchivo + kCabeceraInfo + kMascaras;
  const std::uint32_t datos = static_cast<std::uint32_t>(d.w) * static_cast<std::uint32_t>(d.h) * 4;
  std::vector<std::uint8_t> b;
  b.reserve(inicio + datos);
  b.push_back('B');
  b.push_back('M');
  poner_32(b, inicio + datos);
  poner_32(b, 0);
  poner_32(b, inicio);
  poner_32(b, kCabeceraInfo);
  poner_32(b, static_cast<std::uint32_t>(d.w));
  poner_32(b, static_cast<std::uint32_t>(d.h));  // positive: rows stored bottom up
  poner_16(b, 1);                                // planes
  poner_16(b, 32);                               // bits per pixel
  poner_32(b, kBitfields);
  poner_32(b, datos);
  poner_32(b, kPuntosPorMetro);
  poner_32(b, kPuntosPorMetro);
  poner_32(b, 0);  // colours used
  poner_32(b, 0);  // important colours
  poner_32(b, 0x00FF0000u);
  poner_32(b, 0x0000FF00u);
  poner_32(b, 0x000000FFu);
  for (int y = d.h - 1; y >= 0; --y) {
    for (int x = 0; x < d.w; ++x) {
      poner_32(b, empaquetar(d.en(x, y)));
    }
  }
  return b;
}

bool guardar(const Dibujo& d, const std::string& ruta) {
  const std::vector<std::uint8_t> bytes = bmp_32(d);
  std::FILE* f = std::fopen(ruta.c_str(), "wb");
  bool bien = f != nullptr;
  if (bien) {
    bien = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    bien = std::fclose(f) == 0 && bien;
  }
  if (!bien) {
    std::fprintf(stderr, "generar_bitmaps: cannot write %s: %s\n", ruta.c_str(),
                 std::strerror(errno));
  }
  return bien;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: generar_bitmaps OUTDIR\n");
    return 2;
  }
  const std::string salida = argv[1];
  const std::string carpeta = salida + "/Fondo";
  if (!crear_carpeta(salida) || !crear_carpeta(carpeta)) {
    return 1;
  }

  const Dibujo fondo = dibujar_fondo();
  const Ruido cepillado(0x5EED0003u);
  const int derecha = kAncho - kMarco;
  const int abajo = kAlto - kMarco;
  struct Salida {
    std::string ruta;
    Dibujo dibujo;
  };
  const Salida salidas[] = {
      {carpeta + "/fondo.bmp", fondo},
      {carpeta + "/norte.bmp", dibujar_borde_horizontal(cepillado, Lado::norte)},
      {carpeta + "/sur.bmp", dibujar_borde_horizontal(cepillado, Lado::sur)},
      {carpeta + "/este.bmp", dibujar_borde_vertical(cepillado, Lado::este)},
      {carpeta + "/oeste.bmp", dibujar_borde_vertical(cepillado, Lado::oeste)},
      {carpeta + "/no.bmp", dibujar_esquina(cepillado, Lado::oeste, Lado::norte, 0, 0)},
      {carpeta + "/ne.bmp", dibujar_esquina(cepillado, Lado::este, Lado::norte, derecha, 0)},
      {carpeta + "/so.bmp", dibujar_esquina(cepillado, Lado::oeste, Lado::sur, 0, abajo)},
      {carpeta + "/se.bmp", dibujar_esquina(cepillado, Lado::este, Lado::sur, derecha, abajo)},
      {carpeta + "/logo.bmp", dibujar_logo(fondo, false)},
      {carpeta + "/logo2.bmp", dibujar_logo(fondo, true)},
      {salida + "/povorbik.bmp", dibujar_bola(28, kNaranja)},
      {salida + "/vorbik.bmp", dibujar_bola(28, kVerde)},
      {salida + "/drops.bmp", dibujar_bola(24, kAzul)},
      {salida + "/vorbiko.bmp", dibujar_bola(16, kAmarillo)},
  };
  for (const Salida& s : salidas) {
    if (!guardar(s.dibujo, s.ruta)) {
      return 1;
    }
  }
  return 0;
}
