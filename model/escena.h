// escena - the scene state that the sections of a pass share
#pragma once

#include <SDL.h>

#include <cstdint>

#include "base/circulo.h"
#include "base/vector.h"
#include "model/cuerpo.h"
#include "model/lista.h"
#include "model/obstaculos.h"

/// Sprite files, in the order of the start-up bodies; the last one is the drop's.
inline constexpr int kNumSprites = 4;

/// Every value of the scene besides its lists and sprites. The defaults declared here are
/// the start-up values: start-up assigns a fresh one over the scene's.
struct EstadoEscena {
  Cuerpo crp_aux;  ///< scratch body of the start-up and of the duplicate command
  Cuerpo bola;     ///< template of every drop; in no list

  Vector v_aux;                       ///< launch direction
  Vector v_aux_EDITOR;                ///< centre of the circle being drawn
  Vector S = Vector(0.0f, 12000.0f);  ///< jump impulse
  Vector D = Vector(500.0f, 0.0f);    ///< sideways push
  float f_aux = 0;                    ///< radius of the circle being drawn

  std::int32_t sel = 0;  ///< index of the selected body in lc
  std::int32_t mx = 0;   ///< last pointer position, window pixels
  std::int32_t my = 0;

  bool dibujando = false;   ///< an obstacle drag is under way
  bool boton_libre = true;  ///< mouse-button latch
  bool p_libre = true;      ///< latches: a key acts once per press
  bool b_libre = false;
  bool c_libre = false;
  bool g_libre = false;
  bool arriba_libre = false;
  bool tecla_espacio = false;  ///< keys held
  bool tecla_arriba = false;
  bool tecla_derecha = false;
  bool tecla_izquierda = false;
  bool tecla_g = false;
};

struct Escena : EstadoEscena {
  Obstaculos l1;     ///< obstacle circles, oldest first, with their index
  Lista<Cuerpo> lc;  ///< the bodies; never fewer than three once built
  Lista<Cuerpo> lp;  ///< drops in flight

  SDL_Surface* sprites[kNumSprites] = {};  ///< owned; every body copy points into these
};
