// ayuda - the help panel, the ring round the selected ball and the passing notices, painted
// over a composed picture
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/escena.h"
#include "render/letras.h"

/// A blast's ring: where the drop landed and how far its push reaches, for a few pictures.
struct Estallido {
  int x = 0, y = 0;  ///< the point of impact, window pixels
  int alcance = 0;   ///< the reach of the push, pixels
  int cuadros = 0;   ///< pictures shown so far
};

/// Pictures a blast's ring lasts, growing to the blast's reach.
inline constexpr int kCuadrosEstallido = 6;

/// The colour of a blast's ring.
inline constexpr Uint32 kColorEstallido = 0xFFF4C0;

/// What the window tells a person besides the playfield; presentation only, the
/// simulation never reads it.
struct Ayuda {
  Letras letras;                      ///< the font; while it is not loaded nothing is painted
  bool panel = true;                  ///< the help panel shows, with the ring round the selection
  bool marca = true;                  ///< a thin ring marks the selected ball (F2 hides it)
  bool repeticion = false;            ///< a recorded session plays: a corner says so
  std::string aviso;                  ///< a fact the console printed too, shown for a while
  std::int32_t aviso_pasadas = 0;     ///< passes the notice stays on; 0 for none
  std::vector<Estallido> estallidos;  ///< the rings of the latest blasts, while they grow
  std::string barra;        ///< the time bar's line while the time controls are in use, else empty
  double barra_parte = -1;  ///< where the session stands along the bar, 0 to 1; below 0: no mark
  bool marcadores = true;   ///< with the font, arrows on the edge point at balls out of sight
  SDL_Rect campo{};         ///< the field one sees, inside the border; montar_video sets it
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

/// Where the time bar sits: along the bottom of the playfield, over the border. Its whole
/// width is the session's span, from its first pass at the left edge to its newest at the
/// right; a mark along its bottom shows where the session stands.
SDL_Rect rectangulo_barra(const std::string& texto);

/// Where the replay's marker sits: the playfield's top-left corner.
SDL_Rect rectangulo_repeticion();

/// The thin marker's radius round a ball whose sprite is w x h: clear of the sprite.
int radio_marca(int w, int h);

/// True while pintar_ayuda has something to paint: the font is loaded, and the panel, the
/// selection's marker, the replay's marker, a notice, a blast's ring or the time bar is on.
bool ayuda_a_la_vista(const Ayuda& ayuda);

/// The panel's lines, its heading first: the controls as the window lists them, which the
/// programs' --help prints too.
std::span<const std::string_view> lineas_ayuda();

/// Paints what is on over pantalla: the blasts' rings, the panel and the ring while the panel
/// shows (the thin marker otherwise), the replay's marker, the notice while it lasts, the time
/// bar, and last, over them all, the arrows to the balls out of sight (with the font loaded, as
/// everything else here); each blast's ring grows by one picture. Walks lc with its cursor,
/// which it leaves past the end, where the composition of the picture left it.
void pintar_ayuda(SDL_Surface* pantalla, Ayuda& ayuda, Escena& escena);
