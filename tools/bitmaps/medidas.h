// medidas - the window the playfield pieces are made for, and where the badge sits in it
#pragma once

inline constexpr int kAncho = 1400;
inline constexpr int kAlto = 600;
/// Thickness of the four edge pieces; the corners are squares of the same side, so the
/// mitre of each corner meets the edges exactly.
inline constexpr int kMarco = 20;
inline constexpr int kLogoAncho = 88;
inline constexpr int kLogoAlto = 48;
/// Where the program puts the badge: against the inner edges of the right and bottom pieces.
inline constexpr int kLogoX = kAncho - kMarco - kLogoAncho;
inline constexpr int kLogoY = kAlto - kMarco - kLogoAlto;
