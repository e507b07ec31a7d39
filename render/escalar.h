// escalar - the composed picture copied into a rectangle of another size, nearest pixel
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

/// Where each pixel of a rectangle of the window takes its colour from in a picture of
/// ancho x alto: the picture's pixel under the centre of the window's pixel. The same rule
/// maps a pointer back, so a press lands on the very pixel it was shown over.
struct Escala {
  int ancho = 0;  ///< the picture's size
  int alto = 0;
  SDL_Rect destino{};                   ///< where it goes in the window
  std::vector<std::uint16_t> columnas;  ///< the picture's column for each of destino's
  std::vector<std::uint16_t> filas;     ///< the picture's row for each of destino's
};

/// The tables for a picture of ancho x alto shown in destino (both non-empty).
Escala preparar_escala(int ancho, int alto, const SDL_Rect& destino);

/// The picture's coordinate under the window's pixel v along one axis, where the axis's
/// rectangle starts at inicio and is largo long over a picture largo_origen long; a pixel
/// outside the rectangle takes the nearest edge.
int coordenada_de_origen(int v, int inicio, int largo, int largo_origen);

/// Copies origen (escala.ancho x escala.alto, 32 bits a pixel) into escala.destino of
/// destino, which has origen's pixel format. False, with nothing written, when either is not
/// 32 bits a pixel, the sizes differ from the tables' or a surface cannot be locked.
bool escalar(SDL_Surface* origen, SDL_Surface* destino, const Escala& escala);
