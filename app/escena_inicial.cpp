// escena_inicial - the start-up scene: bodies, sprites, drop template and first circles
#include "app/escena_inicial.h"

#include <cstdint>
#include <string>

#include "render/cargar_bmp.h"
#include "render/obstaculos.h"

namespace {

struct Bola {
  std::int32_t x, y;
  float masa, friccion, elasticidad;
  const char* sprite;
};

// The three bodies of lc, in their order.
constexpr Bola kCuerpos[3] = {
    {600, 300, 5.0f, 0.05f, 0.4f, "povorbik.bmp"},
    {650, 300, 5.0f, 0.03f, 0.6f, "vorbik.bmp"},
    {700, 300, 3.0f, 0.0f, 1.0f, "drops.bmp"},
};
constexpr const char* kSpriteGota = "vorbiko.bmp";

// Loads a sprite and makes its pure red transparent; null after printing the error line.
SDL_Surface* cargar_sprite(const char* ruta) {
  SDL_Surface* s = cargar_bmp(ruta);
  if (s == nullptr) {
    return nullptr;
  }
  const Uint32 rojo = SDL_MapRGB(s->format, 255, 0, 0);
  if (SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, rojo) != 0) {
    informar_fallo((std::string("cannot set the colour key of ") + ruta).c_str());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

}  // namespace

bool cargar_sprites(Escena& escena) {
  for (int i = 0; i < kNumSprites; ++i) {
    const char* ruta = i < 3 ? kCuerpos[i].sprite : kSpriteGota;
    escena.sprites[i] = cargar_sprite(ruta);
    if (escena.sprites[i] == nullptr) {
      liberar_sprites(escena);
      return false;
    }
  }
  return true;
}

bool poner_cuerpos(Escena& escena) {
  // Emptied so that the scene is the start-up one whatever it held before.
  escena.l1.vaciar();
  escena.lc.vaciar();
  escena.lp.vaciar();
  escena.crp_aux = Cuerpo();
  escena.bola = Cuerpo();

  escena.v_aux = Vector(0.0f, 0.0f);
  escena.v_aux_EDITOR = Vector(0.0f, 0.0f);
  escena.S = Vector(0.0f, 12000.0f);
  escena.D = Vector(500.0f, 0.0f);
  escena.f_aux = 0;
  escena.sel = 0;
  escena.mx = 0;
  escena.my = 0;
  escena.dibujando = false;
  escena.boton_libre = true;
  escena.p_libre = true;
  escena.b_libre = false;
  escena.c_libre = false;
  escena.g_libre = false;
  escena.arriba_libre = false;
  escena.tecla_espacio = false;
  escena.tecla_arriba = false;
  escena.tecla_derecha = false;
  escena.tecla_izquierda = false;
  escena.tecla_g = false;

  for (int i = 0; i < 3; ++i) {
    const Bola& b = kCuerpos[i];
    escena.crp_aux = Cuerpo(b.x, b.y, b.masa, b.friccion, b.elasticidad);
    escena.crp_aux.imagen = escena.sprites[i];
    escena.crp_aux.actualizar_rect();
    // The emptied list's cursor rests on its sentinel, so this appends.
    // The selection divides by the number of bodies: all three must be there.
    if (!escena.lc.insertar_antes(escena.crp_aux)) {
      informar_fallo("cannot store the bodies");
      escena.lc.vaciar();
      escena.crp_aux = Cuerpo();
      return false;
    }
  }

  escena.bola = Cuerpo(200, 300, 1.0f, 50);
  escena.bola.imagen = escena.sprites[3];
  escena.bola.actualizar_rect();
  return true;
}

bool crear_cuerpos(Escena& escena) {
  // No body may keep a pointer to a released sprite: the bodies go before the sprites do.
  escena.lc.vaciar();
  escena.lp.vaciar();
  escena.crp_aux = Cuerpo();
  escena.bola = Cuerpo();
  liberar_sprites(escena);
  if (!cargar_sprites(escena)) {
    escena.l1.vaciar();
    return false;
  }
  if (!poner_cuerpos(escena)) {
    liberar_sprites(escena);
    return false;
  }
  return true;
}

void crear_obstaculos_iniciales(Escena& escena, SDL_Surface* lienzo) {
  agregar_obstaculo(escena.l1, 550, 300, 200, false, lienzo, kColorAbierto);
  agregar_obstaculo(escena.l1, 400, 300, 200, true, lienzo, kColorSolido);
}

void liberar_sprites(Escena& escena) {
  for (SDL_Surface*& s : escena.sprites) {
    SDL_FreeSurface(s);  // null is allowed
    s = nullptr;
  }
}
