// video - the window, the playfield pieces and the obstacle layer
#pragma once

#include <SDL.h>

#include <string>

#include "render/ayuda.h"
#include "render/muestra.h"

/// Surfaces and placements of the playfield; pantalla is SDL's, the rest are ours.
struct Video {
  SDL_Surface* pantalla = nullptr;  ///< the window surface
  SDL_Surface* logo = nullptr;      ///< badge, bottom right inside the border
  SDL_Surface* logo2 = nullptr;     ///< badge under the pointer
  SDL_Surface* fondo = nullptr;     ///< background, source of lienzo
  SDL_Surface* norte = nullptr;     ///< edges
  SDL_Surface* sur = nullptr;
  SDL_Surface* este = nullptr;
  SDL_Surface* oeste = nullptr;
  SDL_Surface* noroeste = nullptr;  ///< corners
  SDL_Surface* noreste = nullptr;
  SDL_Surface* suroeste = nullptr;
  SDL_Surface* sureste = nullptr;
  SDL_Surface* lienzo = nullptr;  ///< obstacle layer, in the screen's format
  /// The layer carries the border pieces start-up pasted into it; a wipe leaves it bare.
  bool lienzo_con_marco = false;

  SDL_Rect r_fondo{};
  SDL_Rect r_norte{};
  SDL_Rect r_sur{};
  SDL_Rect r_este{};
  SDL_Rect r_oeste{};
  SDL_Rect r_noroeste{};
  SDL_Rect r_noreste{};
  SDL_Rect r_suroeste{};
  SDL_Rect r_sureste{};
  SDL_Rect r_logo{};
  /// The window's own rectangle: a picture composed on any other surface (a stand-in nobody
  /// sees) clips its sprites to it, so that what composing records in the bodies is the same.
  SDL_Rect ventana{};

  Ayuda ayuda;  ///< help panel and notices over the picture

  Muestra muestra;  ///< how the window shows the picture: straight, scaled, full screen

  std::string datos;  ///< the folder the pieces are read from; empty for the working folder
};

/// Opens the window, loads the pieces, builds lienzo and shows the first picture.
/// On failure prints one line naming the file or step, releases what it made, returns false.
bool iniciar_video(Video& video, int width, int height);

/// In the window already open: clears the screen, loads the pieces, builds lienzo and shows
/// the first picture, as iniciar_video does once the window is open. Fails as iniciar_video.
bool montar_video(Video& video);

/// Replaces lienzo by a fresh copy of the background; keeps the old layer if that fails.
void reiniciar_lienzo(Video& video);

/// Pastes the border pieces into lienzo, as start-up does before the first circles.
void pegar_marco(Video& video);

/// Blits the whole piece with its top-left corner at the rectangle's corner; the rectangle
/// itself is left as it was.
void pegar(SDL_Surface* pieza, SDL_Surface* destino, const SDL_Rect& donde);

/// Releases every surface but pantalla, in the tear-down order, and nulls them.
void liberar_video(Video& video);
