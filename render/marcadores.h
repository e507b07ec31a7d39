// marcadores - a ball out of sight shown by an arrow on the playfield's edge, pointing at it,
// with its number, painted over a composed picture
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/cuerpo.h"
#include "model/lista.h"
#include "render/letras.h"

/// The arrow's colour, and the box of its number; nothing else on the screen uses it.
inline constexpr Uint32 kColorMarcador = 0x00E5FF;

/// The colour of the number in its box.
inline constexpr Uint32 kColorNumeroMarcador = 0x0C1018;

/// Length of the arrow from its tip to its base, along each axis it points along.
inline constexpr int kLargoFlecha = 16;

/// Half the width of the arrow's base, across the way it points.
inline constexpr int kMediaBaseFlecha = 9;

/// Balls whose arrows would stand closer than this along one edge share one arrow.
inline constexpr int kJuntaMarcadores = 32;

/// Numbers a label lists before it counts the rest ("+3").
inline constexpr int kNumerosPorMarcador = 3;

/// An arrow on the edge of the field one sees, pointing at a ball outside it.
struct Marcador {
  int x = 0, y = 0;    ///< the tip, on the field's edge
  int dx = 0, dy = 0;  ///< towards the ball: -1, 0 or 1 each, never both 0
};

/// A point in window pixels.
struct Punto {
  int x = 0, y = 0;
};

/// One arrow as it is painted: the balls it stands for (their places in the bodies list, from
/// 0, as the console, the dump and the help number them), its label and the label's box.
struct MarcadorPintado {
  Marcador marcador;
  std::vector<std::int32_t> numeros;
  std::string texto;
  SDL_Rect caja{};
};

/// The part of a w x h window the border pieces leave uncovered: from the west and north
/// pieces' inner edges to the east and south ones'. Empty when the pieces cover it all.
SDL_Rect campo_visible(int w, int h, int oeste, int norte, int este, int sur);

/// The arrow for a ball centred at (x, y) when that centre is outside the field, none while
/// it is inside, none for an empty field, and none for a NaN coordinate (a ball that is
/// nowhere has no side to point to). The tip lies on the field's edge nearest the ball, kept
/// far enough from the corners along an edge for the arrow to fit; an infinite or huge
/// coordinate points as far as the field goes.
std::optional<Marcador> colocar_marcador(float x, float y, const SDL_Rect& campo);

/// The arrowhead's corners: the tip, then the two ends of its base.
std::array<Punto, 3> triangulo_marcador(const Marcador& m);

/// A label of the numbers, in the order given: the first kNumerosPorMarcador, then how many
/// more ("0 1 2 +4").
std::string texto_marcador(const std::vector<std::int32_t>& numeros);

/// The arrows of every ball of lc outside the field, those of one edge that stand closer
/// than kJuntaMarcadores merged into the first, each with its label's box of w x h for a
/// label of ancho(texto) pixels: behind the arrow's base, inside the field, and along an edge
/// clear of the box before it wherever the field leaves room. Walks lc with its cursor, which
/// it leaves past the end.
std::vector<MarcadorPintado> marcadores_de(Lista<Cuerpo>& lc, const SDL_Rect& campo,
                                           int (*ancho)(std::string_view));

/// Paints the arrows of marcadores_de, with the labels in the font (the arrows alone while it
/// is not loaded), on a locked 32-bit surface.
void pintar_marcadores(SDL_Surface* s, const Letras& letras, Lista<Cuerpo>& lc,
                       const SDL_Rect& campo);
