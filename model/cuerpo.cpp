// cuerpo - a ball: a circle with the state of a moving mass and its sprite
#include "model/cuerpo.h"

#include "base/entero.h"

namespace {

// Friction and restitution of every drop.
constexpr float kFriccionGota = 0.1f;
constexpr float kElasticidadGota = 0.8f;

// The result is stored once, at construction, so a later change of friccion or masa leaves v_freno
// as it was. masa divides and must not be 0; friction 0.1 with mass 5 gives the root of 0.04, 0.2.
float calcular_v_freno(float friccion, float masa) {
  return raiz(static_cast<float>(double(friccion) * 2.0 / masa));
}

}  // namespace

Cuerpo::Cuerpo(std::int32_t x, std::int32_t y, float masa, float friccion, float elasticidad)
    : posicion(static_cast<float>(x), static_cast<float>(y)),
      velocidad(0.0f, 0.0f),
      friccion(friccion),
      elasticidad(elasticidad),
      masa(masa),
      v_freno(calcular_v_freno(friccion, masa)),
      r_imagen{bajo_16(x), bajo_16(y), 0, 0} {}

Cuerpo::Cuerpo(std::int32_t x, std::int32_t y, float masa, std::int32_t potencia)
    : Cuerpo(x, y, masa, kFriccionGota, kElasticidadGota) {
  this->potencia = potencia;
}

bool Cuerpo::actualizar_rect() {
  if (imagen == nullptr) {
    return false;
  }
  r_imagen.h = bajo_16u(imagen->h);
  r_imagen.w = bajo_16u(imagen->w);
  // Integer halves: a sprite 21 wide gives 10, so with posicion.x at 100.7 the left edge is 90.7,
  // cut to 90.
  const int hw = r_imagen.w / 2;
  const int hh = r_imagen.h / 2;
  r_imagen.x = bajo_16(entero_truncado(double(posicion.x) - hw));
  r_imagen.y = bajo_16(entero_truncado(double(posicion.y) - hh));
  set_centro_x(static_cast<float>(r_imagen.x));
  set_centro_y(static_cast<float>(r_imagen.y));
  // Height alone sets the radius; width plays no part.
  set_radio(static_cast<float>(hh));
  return true;
}

// Undoes the centre that actualizar_rect leaves at the rectangle's corner, so it belongs after
// that call.
void Cuerpo::actualizar_centro() {
  set_centro_x(posicion.x);
  set_centro_y(posicion.y);
}
