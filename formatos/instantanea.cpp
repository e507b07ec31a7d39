// instantanea - the whole state a session goes on from, as a plain value: captured, restored
#include "formatos/instantanea.h"

#include "render/obstaculos.h"

namespace {

// Turns a sprite pointer into its index by a linear search that returns the first match; an image
// that is null or not among the scene's sprites gives -1.
std::int32_t numero_de_sprite(const Escena& escena, const SDL_Surface* imagen) {
  for (std::int32_t i = 0; i < kNumSprites; ++i) {
    // Without the null test, a body with no image would match the first sprite slot that is itself
    // null and come back with a number instead of -1.
    if (imagen != nullptr && escena.sprites[i] == imagen) {
      return i;
    }
  }
  return -1;
}

// The inverse of numero_de_sprite: a body drawn with sprites[3] is kept as 3 and gets sprites[3]
// of whichever scene is passed here. A number outside 0..kNumSprites-1, -1 included, gives null.
SDL_Surface* sprite_de_numero(const Escena& escena, std::int32_t numero) {
  return numero >= 0 && numero < kNumSprites ? escena.sprites[numero] : nullptr;
}

CuerpoGuardado cuerpo_guardado(const Escena& escena, const Cuerpo& c) {
  CuerpoGuardado g{c, numero_de_sprite(escena, c.imagen)};
  g.cuerpo.imagen = nullptr;
  return g;
}

Cuerpo sacar(const Escena& escena, const CuerpoGuardado& g) {
  Cuerpo c = g.cuerpo;
  c.imagen = sprite_de_numero(escena, g.sprite);
  return c;
}

// The list is taken non-const because walking it moves its own cursor.
void cuerpos_guardados(const Escena& escena, Lista<Cuerpo>& lista,
                       std::vector<CuerpoGuardado>& en) {
  en.clear();
  en.reserve(static_cast<std::size_t>(lista.cantidad()));
  for (lista.ir_primero(); !lista.fin(); lista.avanzar()) {
    en.push_back(cuerpo_guardado(escena, *lista.actual()));
  }
}

// Emptied, the list's cursor rests on its sentinel, where each insertion before it appends
// and leaves it: past the end, as every walk of a pass leaves it.
bool poner_lista(const Escena& escena, const std::vector<CuerpoGuardado>& de,
                 Lista<Cuerpo>& lista) {
  lista.vaciar();
  for (const CuerpoGuardado& g : de) {
    if (!lista.insertar_antes(sacar(escena, g))) {
      // The list keeps the elements inserted before the failure, so it is neither the old one nor
      // the saved one.
      return false;
    }
  }
  return true;
}

}  // namespace

Instantanea capturar_sin_circulos(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                                  const Video& video) {
  Instantanea i;
  i.bucle = bucle;
  i.pasada = pasada;
  // Copies only the EstadoEscena part of the scene. The image pointers of crp_aux and bola come
  // along, so they are numbered from the scene and cleared in the copy.
  i.estado = escena;
  i.sprite_crp_aux = numero_de_sprite(escena, escena.crp_aux.imagen);
  i.sprite_bola = numero_de_sprite(escena, escena.bola.imagen);
  i.estado.crp_aux.imagen = nullptr;
  i.estado.bola.imagen = nullptr;
  cuerpos_guardados(escena, escena.lc, i.cuerpos);
  cuerpos_guardados(escena, escena.lp, i.gotas);
  i.marco = video.lienzo_con_marco;
  return i;
}

Instantanea capturar(const Bucle& bucle, std::int64_t pasada, Escena& escena, const Video& video) {
  Instantanea i = capturar_sin_circulos(bucle, pasada, escena, video);
  Obstaculos& l1 = escena.l1;
  i.circulos.reserve(static_cast<std::size_t>(l1.cantidad()));
  for (l1.ir_primero(); !l1.fin(); l1.avanzar()) {
    i.circulos.push_back(*l1.actual());
  }
  return i;
}

bool poner_circulos(Obstaculos& l1, const Circulo* circulos, std::size_t n) {
  l1.vaciar();
  return l1.agregar_varios(circulos, n);
}

bool restaurar_sin_circulos(const Instantanea& instantanea, Bucle& bucle, std::int64_t& pasada,
                            Escena& escena) {
  bucle = instantanea.bucle;
  pasada = instantanea.pasada;
  // Overwrites both image pointers with the saved nulls, so the two sprite lookups must come after
  // it.
  static_cast<EstadoEscena&>(escena) = instantanea.estado;
  escena.crp_aux.imagen = sprite_de_numero(escena, instantanea.sprite_crp_aux);
  escena.bola.imagen = sprite_de_numero(escena, instantanea.sprite_bola);
  // If lc fails, lp is not touched and still holds its previous drops.
  return poner_lista(escena, instantanea.cuerpos, escena.lc) &&
         poner_lista(escena, instantanea.gotas, escena.lp);
}

bool restaurar(const Instantanea& instantanea, Bucle& bucle, std::int64_t& pasada, Escena& escena,
               Video& video) {
  // A failure returns before any drawing, so the layer keeps its old pixels while the scene is
  // already partly replaced.
  if (!restaurar_sin_circulos(instantanea, bucle, pasada, escena) ||
      !poner_circulos(escena.l1, instantanea.circulos.data(), instantanea.circulos.size())) {
    return false;
  }
  // The layer as start-up or a wipe makes it, then the circles as they were painted.
  reiniciar_lienzo(video);
  // The border goes on after the reset, which would erase it, and before the circles, which paint
  // over it.
  if (instantanea.marco) {
    pegar_marco(video);
  }
  pintar_obstaculos(instantanea.circulos.data(), instantanea.circulos.size(), video.lienzo);
  return true;
}
