// escena_inicial - the start-up scene: bodies, sprites, drop template and first circles
#include "bucle/escena_inicial.h"

#include <cstdint>
#include <string>

#include "render/cargar_bmp.h"
#include "render/informar_fallo.h"
#include "render/obstaculos.h"

namespace {

struct Bola {
  std::int32_t x, y;
  float masa, friccion, elasticidad;
};

// The three bodies of lc, in their order, and their sprites; the drop's sprite last.
constexpr Bola kCuerpos[kNumCuerposIniciales] = {
    {600, 300, 5.0f, 0.05f, 0.4f},
    {650, 300, 5.0f, 0.03f, 0.6f},
    {700, 300, 3.0f, 0.0f, 1.0f},
};
constexpr const char* kSprites[kNumSprites] = {"povorbik.bmp", "vorbik.bmp", "drops.bmp",
                                               "vorbiko.bmp"};

struct CirculoInicial {
  std::int32_t x, y, radio;
  bool solido;
};

constexpr CirculoInicial kCirculos[kNumCirculosIniciales] = {
    {550, 300, 200, false},
    {400, 300, 200, true},
};

// Loads a sprite and makes its pure red transparent; null after printing the error line.
SDL_Surface* cargar_sprite(const char* ruta) {
  SDL_Surface* s = cargar_bmp(ruta, kPixelesPieza);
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

Cuerpo cuerpo_inicial(int i) {
  const Bola& b = kCuerpos[i];
  return Cuerpo(b.x, b.y, b.masa, b.friccion, b.elasticidad);
}

Cuerpo gota_inicial() {
  return Cuerpo(200, 300, 1.0f, 50);
}

Circulo circulo_inicial(int i) {
  const CirculoInicial& c = kCirculos[i];
  return Circulo(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.radio),
                 c.solido);
}

bool cargar_sprites(Escena& escena, const std::string& datos) {
  for (int i = 0; i < kNumSprites; ++i) {
    escena.sprites[i] = cargar_sprite(en_datos(datos, kSprites[i]).c_str());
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
  static_cast<EstadoEscena&>(escena) = EstadoEscena();

  for (int i = 0; i < kNumCuerposIniciales; ++i) {
    escena.crp_aux = cuerpo_inicial(i);
    escena.crp_aux.imagen = escena.sprites[i];
    escena.crp_aux.actualizar_rect();
    // The emptied list's cursor rests on its sentinel, so this appends.
    // The selection divides by the number of bodies: all three must be there.
    if (!escena.lc.insertar_antes(escena.crp_aux)) {
      informar_fallo("cannot store the bodies");
      escena.lc.vaciar();
      static_cast<EstadoEscena&>(escena) = EstadoEscena();
      return false;
    }
  }

  escena.bola = gota_inicial();
  escena.bola.imagen = escena.sprites[3];
  escena.bola.actualizar_rect();
  return true;
}

bool crear_cuerpos(Escena& escena, const std::string& datos) {
  // No body may keep a pointer to a released sprite: the bodies go before the sprites do.
  escena.l1.vaciar();
  escena.lc.vaciar();
  escena.lp.vaciar();
  static_cast<EstadoEscena&>(escena) = EstadoEscena();
  liberar_sprites(escena);
  if (!cargar_sprites(escena, datos)) {
    return false;
  }
  if (!poner_cuerpos(escena)) {
    liberar_sprites(escena);
    return false;
  }
  return true;
}

void crear_obstaculos_iniciales(Escena& escena, SDL_Surface* lienzo) {
  for (const CirculoInicial& c : kCirculos) {
    agregar_obstaculo(escena.l1, c.x, c.y, c.radio, c.solido, lienzo, color_obstaculo(c.solido));
  }
}

void liberar_sprites(Escena& escena) {
  for (SDL_Surface*& s : escena.sprites) {
    SDL_FreeSurface(s);  // null is allowed
    s = nullptr;
  }
}
