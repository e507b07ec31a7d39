// ajustar_ventana - the window's size on the screen it opens on: fitted, or as asked
#pragma once

#include <optional>

#include "render/muestra.h"

/// The scale the command line may ask for, and the range it is read in.
inline constexpr double kEscalaMinima = 0.25;
inline constexpr double kEscalaMaxima = 4.0;

/// The window's size: the playfield's times the scale asked for; else, on a screen smaller
/// than the playfield, the largest of its shape that fits; else the playfield's own. A screen
/// of 0 x 0 is one of unknown size.
void tamano_de_ventana(std::optional<double> pedida, int ancho_pantalla, int alto_pantalla,
                       int& ancho, int& alto);

/// Once SDL's video is up and before the window opens: the screen's size as SDL finds it
/// (none on the dummy driver, which has no screen) and the window's size on it.
void ajustar_ventana(std::optional<double> pedida, Muestra& muestra);
