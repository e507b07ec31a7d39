// ayuda - the help panel, the ring round the selected ball and the passing notices, painted
// over a composed picture
#include "render/ayuda.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/entero.h"
#include "render/marcadores.h"
#include "render/raster.h"

namespace {

// The controls in short lines; the first is the heading.
constexpr std::string_view kLineas[] = {
    "CONTROLS                 F1 shows/hides",
    "Esc         quit",
    "P           select the next ball",
    "Left Right  push it (held)",
    "Up          jump off a rim",
    "G           flips gravity every 30 ms",
    "            while held; held, it hovers",
    "C           drop at the pointer: crater",
    "B           duplicate it",
    "Mouse drag  draw an open region",
    " + Space    ... a solid disc instead",
    "L           wipe every circle; the balls",
    "            then gather top-left",
    "S           save the sandbox to a file",
    "B C G Up act from their second press.",
    "F2 marker  F11 full screen  F12 PNG",
    "TIME  K pause  N M step picture / pass",
    "- = 0  slower, faster, normal;  J rewind",
    "Bksp -5 s  Home start  End newest pass",
    "Going back keeps the rest: play runs it",
    "again, = faster. Press/drag the time bar",
    "Paused: what is held acts on play/step.",
    "Edge arrow + number: a ball out of sight",
};
constexpr int kNumLineas = static_cast<int>(std::size(kLineas));
constexpr int kColumnasPanel = 40;

constexpr Uint32 kColorTexto = 0xF4F4F4;
constexpr int kMargen = 10;  // from the text to the frame
constexpr int kGrosor = 2;   // of the frame and of the ring
constexpr int kXPanel = 30;
constexpr int kYPanel = 30;
// The playfield's inner top-right corner, inside the border.
constexpr int kDerechaAviso = 1370;
constexpr int kYAviso = 30;
// The bottom of the time bar: on the bottom border, so that it hides little of the field.
constexpr int kYBarra = 596;
constexpr int kAnchoPantallaAyuda = 1400;
// Space between a ball's sprite and the ring round it.
constexpr int kHolguraAnillo = 5;
// The thin marker sits nearer the sprite than the panel's ring.
constexpr int kHolguraMarca = 3;
// The replay's marker: the playfield's bottom-left corner, clear of the panel.
constexpr int kXRepeticion = 30;
constexpr int kYRepeticion = 530;
constexpr std::string_view kTextoRepeticion = "replay";

SDL_Rect rectangulo(int x, int y, int w, int h) {
  return SDL_Rect{bajo_16(x), bajo_16(y), bajo_16u(w), bajo_16u(h)};
}

// The rectangle clipped to the surface, as plain integers.
struct Zona {
  int x0, y0, x1, y1;  // x1 and y1 excluded
};

Zona recortar(const SDL_Rect& r, const SDL_Surface* s) {
  return {std::max(0, int{r.x}), std::max(0, int{r.y}), std::min(s->w, r.x + int{r.w}),
          std::min(s->h, r.y + int{r.h})};
}

Uint32* fila(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

// The glass over every level of one channel: a table, so that a box of a few hundred
// thousand pixels costs three look-ups a pixel, with the same values as mezclar_pixel.
struct Cristal {
  std::array<Uint32, 256> rojo, verde, azul;

  Cristal() {
    for (Uint32 v = 0; v < 256; ++v) {
      rojo[v] = mezclar_pixel(v << 16, kColorCristal, kAlfaCristal) & 0xFF0000u;
      verde[v] = mezclar_pixel(v << 8, kColorCristal, kAlfaCristal) & 0x00FF00u;
      azul[v] = mezclar_pixel(v, kColorCristal, kAlfaCristal) & 0x0000FFu;
    }
  }

  Uint32 sobre(Uint32 p) const {
    return rojo[(p >> 16) & 0xFFu] | verde[(p >> 8) & 0xFFu] | azul[p & 0xFFu];
  }
};

// A translucent box with an opaque frame.
void pintar_caja(SDL_Surface* s, const SDL_Rect& r) {
  const Cristal cristal;
  const Zona z = recortar(r, s);
  for (int y = z.y0; y < z.y1; ++y) {
    Uint32* p = fila(s, y);
    const bool borde_y = y < r.y + kGrosor || y >= r.y + r.h - kGrosor;
    for (int x = z.x0; x < z.x1; ++x) {
      const bool borde = borde_y || x < r.x + kGrosor || x >= r.x + r.w - kGrosor;
      p[x] = borde ? kColorAyuda : cristal.sobre(p[x]);
    }
  }
}

void pintar_panel(SDL_Surface* s, const Ayuda& ayuda, const Escena& escena) {
  pintar_caja(s, rectangulo_panel());
  const int x = kXPanel + kMargen;
  int y = kYPanel + kMargen;
  for (int i = 0; i < kNumLineas; ++i, y += kLetraAlto) {
    const bool titulo = i == 0;
    escribir(s, ayuda.letras, x, y, kLineas[i], titulo ? kColorAyuda : kColorTexto);
  }
  const std::string seleccion = "Selected ball: " + std::to_string(escena.sel) + " (ringed)";
  escribir(s, ayuda.letras, x, y, seleccion, kColorAyuda);
}

// The selected body is the sel-th of lc; the walk runs on to the end of the list. The panel's
// ring is thick and wide; the marker that stays when the panel goes is one pixel, nearer.
void pintar_anillo(SDL_Surface* s, Escena& escena, bool grueso) {
  Lista<Cuerpo>& lc = escena.lc;
  lc.ir_primero();
  for (std::int32_t i = 0; !lc.fin(); ++i, lc.avanzar()) {
    const Cuerpo* c = lc.actual();
    if (i != escena.sel || c->imagen == nullptr) {
      continue;
    }
    const int r = grueso ? std::max(c->imagen->w, c->imagen->h) / 2 + kHolguraAnillo
                         : radio_marca(c->imagen->w, c->imagen->h);
    const int cx = entero_truncado(c->posicion.x);
    const int cy = entero_truncado(c->posicion.y);
    for (int k = 0; k < (grueso ? kGrosor : 1); ++k) {
      dibujar_circunferencia(cx, cy, r + k, s, kColorAyuda);
    }
  }
}

// Each ring grows by an equal step a picture to its whole reach.
void pintar_estallidos(SDL_Surface* s, std::vector<Estallido>& estallidos) {
  for (Estallido& e : estallidos) {
    ++e.cuadros;
    const int r = e.alcance * e.cuadros / kCuadrosEstallido;
    for (int k = 0; k < kGrosor; ++k) {
      dibujar_circunferencia(e.x, e.y, r + k, s, kColorEstallido);
    }
  }
  std::erase_if(estallidos, [](const Estallido& e) { return e.cuadros >= kCuadrosEstallido; });
}

void pintar_repeticion(SDL_Surface* s, const Ayuda& ayuda) {
  const SDL_Rect r = rectangulo_repeticion();
  pintar_caja(s, r);
  escribir(s, ayuda.letras, r.x + kMargen, r.y + kMargen, kTextoRepeticion, kColorAyuda);
}

void pintar_aviso(SDL_Surface* s, const Ayuda& ayuda) {
  const SDL_Rect r = rectangulo_aviso(ayuda.aviso);
  pintar_caja(s, r);
  escribir(s, ayuda.letras, r.x + kMargen, r.y + kMargen, ayuda.aviso, kColorTexto);
}

void pintar_barra(SDL_Surface* s, const Ayuda& ayuda) {
  const SDL_Rect r = rectangulo_barra(ayuda.barra);
  pintar_caja(s, r);
  escribir(s, ayuda.letras, r.x + kMargen, r.y + kMargen, ayuda.barra, kColorAyuda);
  if (ayuda.barra_parte >= 0) {
    const int x = r.x + entero_truncado(std::min(ayuda.barra_parte, 1.0) * (r.w - kGrosor));
    SDL_Rect marca{static_cast<Sint16>(x), static_cast<Sint16>(r.y + r.h - 3 * kGrosor),
                   static_cast<Uint16>(kGrosor), static_cast<Uint16>(2 * kGrosor)};
    SDL_FillRect(s, &marca, kColorAyuda);
  }
}

bool hay_aviso(const Ayuda& ayuda) {
  return ayuda.aviso_pasadas > 0 && !ayuda.aviso.empty();
}

void pintar_lo_visible(SDL_Surface* pantalla, Ayuda& ayuda, Escena& escena, bool aviso) {
  // Under everything else: a blast is part of the playfield's picture.
  pintar_estallidos(pantalla, ayuda.estallidos);
  if (ayuda.panel) {
    pintar_panel(pantalla, ayuda, escena);
    pintar_anillo(pantalla, escena, true);
  } else if (ayuda.marca) {
    pintar_anillo(pantalla, escena, false);
  }
  if (ayuda.repeticion) {
    pintar_repeticion(pantalla, ayuda);
  }
  if (aviso) {
    pintar_aviso(pantalla, ayuda);
  }
  if (!ayuda.barra.empty()) {
    pintar_barra(pantalla, ayuda);
  }
}

}  // namespace

SDL_Rect rectangulo_panel() {
  return rectangulo(kXPanel, kYPanel, kColumnasPanel * kLetraAncho + 2 * kMargen,
                    (kNumLineas + 1) * kLetraAlto + 2 * kMargen);
}

SDL_Rect rectangulo_aviso(const std::string& texto) {
  const int ancho = ancho_texto(texto) + 2 * kMargen;
  return rectangulo(kDerechaAviso - ancho, kYAviso, ancho, kLetraAlto + 2 * kMargen);
}

SDL_Rect rectangulo_repeticion() {
  return rectangulo(kXRepeticion, kYRepeticion, ancho_texto(kTextoRepeticion) + 2 * kMargen,
                    kLetraAlto + 2 * kMargen);
}

SDL_Rect rectangulo_barra(const std::string& texto) {
  const int alto = kLetraAlto + 2 * kMargen;
  const int ancho = ancho_texto(texto) + 2 * kMargen;
  // Centred, clear of the replay's marker on the left and the badge on the right.
  return rectangulo((kAnchoPantallaAyuda - ancho) / 2, kYBarra - alto, ancho, alto);
}

int radio_marca(int w, int h) {
  return std::max(w, h) / 2 + kHolguraMarca;
}

bool ayuda_a_la_vista(const Ayuda& ayuda) {
  return !ayuda.letras.tinta.empty() &&
         (ayuda.panel || ayuda.marca || ayuda.repeticion || hay_aviso(ayuda) ||
          !ayuda.estallidos.empty() || !ayuda.barra.empty());
}

void pintar_ayuda(SDL_Surface* pantalla, Ayuda& ayuda, Escena& escena) {
  const bool aviso = hay_aviso(ayuda);
  const bool a_la_vista = ayuda_a_la_vista(ayuda);
  // Like the rest of the help, the arrows come with the font: the window's, or the replay's
  // pictures when asked for the help.
  const bool marcadores = ayuda.marcadores && !ayuda.letras.tinta.empty();
  if ((!a_la_vista && !marcadores) || pantalla->format->BytesPerPixel != 4 ||
      SDL_LockSurface(pantalla) != 0) {
    return;
  }
  if (a_la_vista) {
    pintar_lo_visible(pantalla, ayuda, escena, aviso);
  }
  if (marcadores) {
    // Over everything: a ball the border or the window hides is found whatever else shows.
    pintar_marcadores(pantalla, ayuda.letras, escena.lc, ayuda.campo);
  }
  SDL_UnlockSurface(pantalla);
}

std::span<const std::string_view> lineas_ayuda() {
  return kLineas;
}
