// ajustar_ventana - the window's size on the screen it opens on: fitted, or as asked
#pragma once

#include <optional>

#include "render/muestra.h"

/// The scale the command line may ask for, and the range it is read in.
inline constexpr double kEscalaMinima = 0.25;
inline constexpr double kEscalaMaxima = 4.0;

/// The factor the window opens at: the one asked for; else, on a screen smaller than the
/// playfield, the largest that fits it; else 1.
double factor_de_ventana(std::optional<double> pedida, int ancho_pantalla, int alto_pantalla);

/// Once SDL's video is up and before the window opens: the screen's size as SDL finds it
/// (none on the dummy driver, which has no screen) and the factor the window opens at.
void ajustar_ventana(std::optional<double> pedida, Muestra& muestra);
