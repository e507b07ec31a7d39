// ayuda - the help panel, the ring round the selected ball and the passing notices, painted
// over a composed picture
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/escena.h"
#include "render/letras.h"

/// What the window tells a person besides the playfield; presentation only, the
/// simulation never reads it.
struct Ayuda {
  Letras letras;                   ///< the font; while it is not loaded nothing is painted
  bool panel = true;               ///< the help panel shows, with the ring round the selection
  std::string aviso;               ///< a fact the console printed too, shown for a while
  std::int32_t aviso_pasadas = 0;  ///< passes the notice stays on; 0 for none
};

/// The colour of the panel's frame, its headings and the ring round the selected ball.
inline constexpr Uint32 kColorAyuda = 0xFFC850;

/// The dark glass of the panel and the notices, blended over the picture so that the
/// playfield stays visible under the text.
inline constexpr Uint32 kColorCristal = 0x0C1018;
inline constexpr int kAlfaCristal = 200;

/// Where the panel sits on the screen, whatever it holds.
SDL_Rect rectangulo_panel();

/// Where a notice of that text sits: against the top-right corner of the playfield.
SDL_Rect rectangulo_aviso(const std::string& texto);

/// True while pintar_ayuda has something to paint: the font is loaded, and the panel or a
/// notice is on.
bool ayuda_a_la_vista(const Ayuda& ayuda);

/// The panel's lines, its heading first: the controls as the window lists them, which the
/// programs' --help prints too.
std::span<const std::string_view> lineas_ayuda();

/// Paints what is on over pantalla: the panel and the ring while the panel shows, and the
/// notice while it lasts. Walks lc with its cursor, which it leaves past the end, where the
/// composition of the picture left it.
void pintar_ayuda(SDL_Surface* pantalla, const Ayuda& ayuda, Escena& escena);
