// marcadores - a ball out of sight shown by an arrow on the playfield's edge, pointing at it,
// with its number, painted over a composed picture
#include "render/marcadores.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/entero.h"
#include "render/raster.h"
#include "render/rejilla_letras.h"

namespace {

// From the label's edge to its text, and from the arrow's base to the label.
constexpr int kRelleno = 2;
constexpr int kHueco = 2;

SDL_Rect rectangulo(int x, int y, int w, int h) {
  return SDL_Rect{bajo_16(x), bajo_16(y), bajo_16u(w), bajo_16u(h)};
}

// The coordinate as far inside [lo, hi] as it is; the middle when the range is empty. In
// double, so that a huge or infinite float stops at the range before it becomes an int.
int dentro_de(double v, int lo, int hi) {
  if (hi < lo) {
    return lo + (hi - lo) / 2;
  }
  return entero_truncado(std::clamp(v, double(lo), double(hi)));
}

// -1 before the range [lo, lo + n), 1 past it, 0 inside.
int lado(double v, int lo, int n) {
  return v < lo ? -1 : (v >= double(lo) + n ? 1 : 0);
}

// The position of a box of size n along one axis: v moved inside [lo, lo + campo) where it
// fits there, lo where it does not.
int encajar(int v, int n, int lo, int campo) {
  return std::max(lo, std::min(v, lo + campo - n));
}

// The edge an arrow stands on, 0 to 8, and where along it.
int borde(const Marcador& m) {
  return (m.dy + 1) * 3 + (m.dx + 1);
}
int a_lo_largo(const Marcador& m) {
  return m.dx == 0 ? m.x : m.y;
}

struct Visto {
  Marcador marcador;
  std::int32_t numero;
};

// The label's box behind the arrow's base, kept inside the field.
SDL_Rect caja_de(const Marcador& m, int w, int h, const SDL_Rect& campo) {
  const int cx = m.x - m.dx * (kLargoFlecha + kHueco + w / 2);
  const int cy = m.y - m.dy * (kLargoFlecha + kHueco + h / 2);
  return rectangulo(encajar(cx - w / 2, w, campo.x, campo.w),
                    encajar(cy - h / 2, h, campo.y, campo.h), w, h);
}

// The box moved along its edge past the one before it, if it still fits in the field there.
void apartar(SDL_Rect& caja, const SDL_Rect& previa, const Marcador& m, const SDL_Rect& campo) {
  if (m.dx != 0 && m.dy == 0) {
    const int y = std::max(int{caja.y}, previa.y + int{previa.h} + kHueco);
    caja.y = bajo_16(encajar(y, caja.h, campo.y, campo.h));
  } else if (m.dy != 0 && m.dx == 0) {
    const int x = std::max(int{caja.x}, previa.x + int{previa.w} + kHueco);
    caja.x = bajo_16(encajar(x, caja.w, campo.x, campo.w));
  }
}

// Which side of the line from a to b (x, y) lies on: the sign of the cross product, 0 on it.
std::int64_t lado_de(const Punto& a, const Punto& b, int x, int y) {
  return std::int64_t{b.x - a.x} * (y - a.y) - std::int64_t{b.y - a.y} * (x - a.x);
}

void pintar_triangulo(SDL_Surface* s, const std::array<Punto, 3>& t, Uint32 color) {
  const int x0 = std::min({t[0].x, t[1].x, t[2].x});
  const int x1 = std::max({t[0].x, t[1].x, t[2].x});
  const int y0 = std::min({t[0].y, t[1].y, t[2].y});
  const int y1 = std::max({t[0].y, t[1].y, t[2].y});
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const std::int64_t a = lado_de(t[0], t[1], x, y);
      const std::int64_t b = lado_de(t[1], t[2], x, y);
      const std::int64_t c = lado_de(t[2], t[0], x, y);
      if ((a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0)) {
        poner_pixel(x, y, s, color);
      }
    }
  }
}

// Row by row, clipped as poner_pixel clips, on a 32-bit surface.
void pintar_rect(SDL_Surface* s, const SDL_Rect& r, Uint32 color) {
  const int x0 = std::max(0, int{r.x});
  const int x1 = std::min({s->w, kAnchoRecorte, r.x + int{r.w}});
  const int y0 = std::max(0, int{r.y});
  const int y1 = std::min({s->h, kAltoRecorte, r.y + int{r.h}});
  for (int y = y0; y < y1; ++y) {
    Uint32* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    std::fill(fila + std::min(x0, x1), fila + x1, color);
  }
}

int ancho_sin_letras(std::string_view) {
  return 0;
}

}  // namespace

SDL_Rect campo_visible(int w, int h, int oeste, int norte, int este, int sur) {
  const int ancho = std::max(0, w - oeste - este);
  const int alto = std::max(0, h - norte - sur);
  if (ancho == 0 || alto == 0) {
    return rectangulo(0, 0, 0, 0);
  }
  return rectangulo(oeste, norte, ancho, alto);
}

std::optional<Marcador> colocar_marcador(float x, float y, const SDL_Rect& campo) {
  if (std::isnan(x) || std::isnan(y) || campo.w == 0 || campo.h == 0) {
    return std::nullopt;
  }
  Marcador m;
  m.dx = lado(x, campo.x, campo.w);
  m.dy = lado(y, campo.y, campo.h);
  if (m.dx == 0 && m.dy == 0) {
    return std::nullopt;
  }
  const int x_fin = campo.x + campo.w - 1;
  const int y_fin = campo.y + campo.h - 1;
  // Along its edge the tip follows the ball, clear of the corners by half the base.
  m.x = m.dx < 0   ? int{campo.x}
        : m.dx > 0 ? x_fin
                   : dentro_de(x, campo.x + kMediaBaseFlecha, x_fin - kMediaBaseFlecha);
  m.y = m.dy < 0   ? int{campo.y}
        : m.dy > 0 ? y_fin
                   : dentro_de(y, campo.y + kMediaBaseFlecha, y_fin - kMediaBaseFlecha);
  return m;
}

std::array<Punto, 3> triangulo_marcador(const Marcador& m) {
  const Punto base{m.x - m.dx * kLargoFlecha, m.y - m.dy * kLargoFlecha};
  // Across the way it points; a diagonal's is longer by the square root of two, as is its length.
  const int px = -m.dy * kMediaBaseFlecha;
  const int py = m.dx * kMediaBaseFlecha;
  return {Punto{m.x, m.y}, Punto{base.x + px, base.y + py}, Punto{base.x - px, base.y - py}};
}

std::string texto_marcador(const std::vector<std::int32_t>& numeros) {
  std::string texto;
  const std::size_t mostrados = std::min<std::size_t>(numeros.size(), kNumerosPorMarcador);
  for (std::size_t i = 0; i < mostrados; ++i) {
    if (i > 0) {
      texto.push_back(' ');
    }
    texto.append(std::to_string(numeros[i]));
  }
  if (numeros.size() > mostrados) {
    texto.append(" +");
    texto.append(std::to_string(numeros.size() - mostrados));
  }
  return texto;
}

std::vector<MarcadorPintado> marcadores_de(Lista<Cuerpo>& lc, const SDL_Rect& campo,
                                           int (*ancho)(std::string_view)) {
  std::vector<Visto> vistos;
  std::int32_t i = 0;
  for (lc.ir_primero(); !lc.fin(); lc.avanzar(), ++i) {
    const Cuerpo* c = lc.actual();
    if (const auto m = colocar_marcador(c->posicion.x, c->posicion.y, campo)) {
      vistos.push_back({*m, i});
    }
  }
  std::stable_sort(vistos.begin(), vistos.end(), [](const Visto& a, const Visto& b) {
    const int ba = borde(a.marcador);
    const int bb = borde(b.marcador);
    return ba != bb ? ba < bb : a_lo_largo(a.marcador) < a_lo_largo(b.marcador);
  });
  std::vector<MarcadorPintado> marcadores;
  for (const Visto& v : vistos) {
    MarcadorPintado* ultimo = marcadores.empty() ? nullptr : &marcadores.back();
    if (ultimo != nullptr && borde(ultimo->marcador) == borde(v.marcador) &&
        a_lo_largo(v.marcador) - a_lo_largo(ultimo->marcador) < kJuntaMarcadores) {
      ultimo->numeros.push_back(v.numero);
    } else {
      marcadores.push_back({v.marcador, {v.numero}, {}, {}});
    }
  }
  const int alto = kLetraAlto + 2 * kRelleno;
  for (std::size_t k = 0; k < marcadores.size(); ++k) {
    MarcadorPintado& m = marcadores[k];
    std::sort(m.numeros.begin(), m.numeros.end());
    m.texto = texto_marcador(m.numeros);
    m.caja = caja_de(m.marcador, ancho(m.texto) + 2 * kRelleno, alto, campo);
    if (k > 0 && borde(marcadores[k - 1].marcador) == borde(m.marcador)) {
      apartar(m.caja, marcadores[k - 1].caja, m.marcador, campo);
    }
  }
  return marcadores;
}

void pintar_marcadores(SDL_Surface* s, const Letras& letras, Lista<Cuerpo>& lc,
                       const SDL_Rect& campo) {
  const bool con_letras = !letras.tinta.empty();
  for (const MarcadorPintado& m :
       marcadores_de(lc, campo, con_letras ? ancho_texto : ancho_sin_letras)) {
    pintar_triangulo(s, triangulo_marcador(m.marcador), kColorMarcador);
    if (con_letras) {
      pintar_rect(s, m.caja, kColorMarcador);
      escribir(s, letras, m.caja.x + kRelleno, m.caja.y + kRelleno, m.texto, kColorNumeroMarcador);
    }
  }
}
