// cuerpo - a ball: a circle with the state of a moving mass and its sprite
#pragma once

#include <SDL.h>

#include <cstdint>

#include "base/circulo.h"
#include "model/obstaculos.h"

struct Cuerpo : Circulo {
  Vector posicion;                ///< centre of the body, window pixels
  Vector velocidad;               ///< pixels per time unit
  Vector aceleracion;             ///< from the last motion step
  Vector fuerza;                  ///< pending external force, emptied by each step
  Vector gravedad{0.0f, 9.8f};    ///< gravity acceleration, (0, 9.8) or (0, -9.8)
  float friccion = 0;             ///< friction coefficient
  float elasticidad = 0;          ///< restitution coefficient
  float masa = 1;                 ///< mass
  std::int32_t potencia = 0;      ///< crater radius and blast factor of an impact
  bool contacto = false;          ///< touched its governing rim in the last step
  bool apoyado = false;           ///< rests against a rim under its weight
  float v_freno = 0;              ///< speed taken off by each contact response
  SDL_Surface* imagen = nullptr;  ///< sprite, shared by copies, not owned
  SDL_Rect r_imagen{0, 0, 0, 0};  ///< sprite destination on the screen
  /// The number of the open region its last search found, where the next one begins; only
  /// the search's speed depends on it.
  std::uint32_t pista = Obstaculos::kSinPista;

  Cuerpo() = default;
  /// A ball at rest at (x, y).
  Cuerpo(std::int32_t x, std::int32_t y, float masa, float friccion, float elasticidad);
  /// A drop at rest at (x, y), with the drops' own friction and restitution.
  Cuerpo(std::int32_t x, std::int32_t y, float masa, std::int32_t potencia);

  /// Centres r_imagen on posicion with the sprite's size; false without a sprite.
  bool actualizar_rect();
  /// Centres the circle part on posicion.
  void actualizar_centro();
};
