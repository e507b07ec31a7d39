// rejilla_letras - where each character sits in the font file; shared by the generator
// that draws the file and the program that reads it
#pragma once

/// The font file, relative to the working directory, as the build writes it.
inline constexpr const char* kRutaLetras = "Fondo/letras.bmp";
/// The file holds the printable ASCII characters, from space to tilde, row by row in
/// cells of kLetraAncho x kLetraAlto pixels, kLetrasPorFila cells to a row.
inline constexpr char kPrimeraLetra = ' ';
inline constexpr char kUltimaLetra = '~';
inline constexpr int kLetrasPorFila = 16;
inline constexpr int kLetraAncho = 12;  ///< the advance from one character to the next
inline constexpr int kLetraAlto = 20;   ///< the distance from one line to the next
inline constexpr int kNumLetras = kUltimaLetra - kPrimeraLetra + 1;
inline constexpr int kLetrasAncho = kLetrasPorFila * kLetraAncho;
inline constexpr int kLetrasAlto = (kNumLetras + kLetrasPorFila - 1) / kLetrasPorFila * kLetraAlto;
