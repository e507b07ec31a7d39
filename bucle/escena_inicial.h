// escena_inicial - the start-up scene: bodies, sprites, drop template and first circles
#pragma once

#include <SDL.h>

#include <string>

#include "base/circulo.h"
#include "model/cuerpo.h"
#include "model/escena.h"

/// Bodies in lc at start-up, and circles placed before the first pass.
inline constexpr int kNumCuerposIniciales = 3;
inline constexpr int kNumCirculosIniciales = 2;

/// The start-up body i of lc (0 to 2), without its sprite.
Cuerpo cuerpo_inicial(int i);

/// The template of every drop, without its sprite.
Cuerpo gota_inicial();

/// The start-up circle i, in the order they are placed: the open region, then the solid disc.
Circulo circulo_inicial(int i);

/// Sets the scene's values and builds the three bodies and the drop with their sprites, read
/// from the data folder (empty: the working folder). On a sprite that cannot be loaded prints
/// one line naming it, releases the others, false.
bool crear_cuerpos(Escena& escena, const std::string& datos = {});

/// Loads the four sprites from the data folder, in the order of the bodies and then the
/// drop's; on one that cannot be loaded prints one line naming it, releases the others, false.
bool cargar_sprites(Escena& escena, const std::string& datos = {});

/// The start-up values, bodies and drop template over the sprites already loaded, whatever
/// the scene held before; the circles are emptied. False, with no body left, when the
/// bodies cannot be stored.
bool poner_cuerpos(Escena& escena);

/// Places the open region and the solid disc that shape the start-up playfield.
void crear_obstaculos_iniciales(Escena& escena, SDL_Surface* lienzo);

/// Releases the four sprites; no body may be drawn after it.
void liberar_sprites(Escena& escena);
