// sin_ver - pictures composed where nobody sees them: the window keeps its picture, and the
// scene holds after them just what it holds after pictures shown.
#include "render/sin_ver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bucle/bucle.h"
#include "formatos/volcado.h"
#include "harness/sesion.h"

namespace {

SDL_Event raton(Uint8 tipo, int x, int y) {
  SDL_Event e{};
  e.type = tipo;
  if (tipo == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
  }
  return e;
}

SDL_Event tecla(SDLKey k) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = k;
  return e;
}

// A drag that places a circle (its radius measured by the pictures of the drag), a ball
// launched and another selected, among passes that compose pictures.
const SDL_Event* evento_de(std::int64_t n, SDL_Event& e) {
  switch (n) {
    case 5:
      e = raton(SDL_MOUSEMOTION, 700, 300);
      break;
    case 6:
      e = raton(SDL_MOUSEBUTTONDOWN, 700, 300);
      break;
    case 7:
    case 40:
      e = raton(SDL_MOUSEMOTION, 700 + static_cast<int>(n), 330);
      break;
    case 61:
      e = raton(SDL_MOUSEBUTTONUP, 740, 330);
      break;
    case 90:
      e = tecla(SDLK_b);
      break;
    case 150:
      e = tecla(SDLK_p);
      break;
    default:
      return nullptr;
  }
  return &e;
}

std::vector<Uint8> pixeles(const SDL_Surface* s) {
  const auto* p = static_cast<const Uint8*>(s->pixels);
  return std::vector<Uint8>(p, p + static_cast<std::size_t>(s->pitch) * s->h);
}

// The dump after 400 passes, their pictures composed on the window or unseen.
std::string volcado_tras_pasadas(bool sin_ver) {
  SesionHeadless s;
  EXPECT_TRUE(s.iniciar());
  Suplente suplente;
  EXPECT_TRUE(suplente.preparar(s.video.pantalla));
  SDL_Surface* ventana = s.video.pantalla;
  const std::vector<Uint8> antes = pixeles(ventana);
  int compuestas = 0;
  for (std::int64_t n = 0; n < 400; ++n) {
    compuestas += compone(s.bucle) ? 1 : 0;
    SDL_Event e;
    const SinVer guarda(s.video, suplente, sin_ver);
    EXPECT_EQ(s.video.pantalla, sin_ver ? suplente.superficie() : ventana);
    s.pasar(evento_de(n, e));
  }
  EXPECT_EQ(s.video.pantalla, ventana);
  EXPECT_GT(compuestas, 30);
  // Unseen, the window's picture stays as it was; shown, it changed.
  EXPECT_EQ(pixeles(ventana) == antes, sin_ver);
  std::ostringstream volcado;
  volcar_estado(volcado, s.bucle, s.escena);
  return volcado.str();
}

TEST(SinVer, ElSuplenteTieneElFormatoDeLaPantallaYUnPixel) {
  SesionHeadless s;
  ASSERT_TRUE(s.iniciar());
  Suplente suplente;
  EXPECT_EQ(suplente.superficie(), nullptr);
  ASSERT_TRUE(suplente.preparar(s.video.pantalla));
  SDL_Surface* hecho = suplente.superficie();
  ASSERT_NE(hecho, nullptr);
  EXPECT_EQ(hecho->w, 1);
  EXPECT_EQ(hecho->h, 1);
  const SDL_PixelFormat* a = hecho->format;
  const SDL_PixelFormat* b = s.video.pantalla->format;
  EXPECT_EQ(a->BitsPerPixel, b->BitsPerPixel);
  EXPECT_EQ(a->Rmask, b->Rmask);
  EXPECT_EQ(a->Gmask, b->Gmask);
  EXPECT_EQ(a->Bmask, b->Bmask);
  // Made once.
  ASSERT_TRUE(suplente.preparar(s.video.pantalla));
  EXPECT_EQ(suplente.superficie(), hecho);
  suplente.soltar();
  EXPECT_EQ(suplente.superficie(), nullptr);
}

TEST(SinVer, LaEscenaQuedaComoTrasCuadrosVistos) {
  const std::string vistos = volcado_tras_pasadas(false);
  const std::string sin_ver = volcado_tras_pasadas(true);
  ASSERT_FALSE(vistos.empty());
  EXPECT_EQ(sin_ver, vistos);
}

}  // namespace
