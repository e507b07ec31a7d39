// instantanea - the whole state a session goes on from, as a plain value: captured, restored
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/circulo.h"
#include "bucle/bucle.h"
#include "model/cuerpo.h"
#include "model/escena.h"
#include "render/video.h"

/// A body as an instantanea keeps it: every field, its sprite named by number.
struct CuerpoGuardado {
  Cuerpo cuerpo;             ///< every field as it was, but imagen, which is null
  std::int32_t sprite = -1;  ///< index into Escena::sprites; -1 for a body without a sprite
};

/// Everything the passes read to go on exactly from a moment between two passes, by value:
/// no pointer into the scene or the video, so it outlives both and copies freely. The
/// obstacle layer's pixels are not kept: they follow from the circles and from whether the
/// layer still carries its border. What only shows (help, notices) is not part of it.
struct Instantanea {
  Bucle bucle;              ///< corriendo, modo (0 between passes) and frame
  std::int64_t pasada = 0;  ///< passes run since start-up; frame wraps, this count does not
  EstadoEscena estado;      ///< the scene's values and flags; crp_aux and bola with imagen null
  std::int32_t sprite_crp_aux = -1;  ///< the sprites of those two bodies, by number
  std::int32_t sprite_bola = -1;
  std::vector<Circulo> circulos;        ///< l1, oldest first
  std::vector<CuerpoGuardado> cuerpos;  ///< lc, in list order
  std::vector<CuerpoGuardado> gotas;    ///< lp, in list order
  bool marco = true;  ///< the layer carries the border pieces: no wipe since start-up
};

/// The state between two passes, pasada being the passes run so far. Walks the lists with
/// their cursors and leaves them past the end, where every walk of a pass leaves them.
Instantanea capturar(const Bucle& bucle, std::int64_t pasada, Escena& escena, const Video& video);

/// The same capture without l1's circles (left empty): for a keeper that holds the circles
/// once for many captures, since they only grow between wipes.
Instantanea capturar_sin_circulos(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                                  const Video& video);

/// Puts the state back into a scene whose sprites are loaded and whose video is up: the loop
/// state and the pass count, the scene's values, lp, lc and l1 rebuilt in order (l1 with its
/// index), and the layer made again: a fresh plain layer, its border if marco, then every
/// circle painted in order. The help and the notices are left as they are. False when the
/// lists cannot hold the elements (out of memory); the scene is then unusable until the next
/// restaurar or start-up.
bool restaurar(const Instantanea& instantanea, Bucle& bucle, std::int64_t& pasada, Escena& escena,
               Video& video);

/// Everything restaurar puts back but l1 and the layer, for a keeper that holds the circles
/// apart and repaints the layer its own way. False as restaurar.
bool restaurar_sin_circulos(const Instantanea& instantanea, Bucle& bucle, std::int64_t& pasada,
                            Escena& escena);

/// l1 emptied and given n circles in order, with its index. False when one cannot be stored.
bool poner_circulos(Obstaculos& l1, const Circulo* circulos, std::size_t n);
