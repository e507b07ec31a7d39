// caja_guardada_test - the help's boxes taken back from what was kept are the boxes painted
// afresh, picture after picture, as their text, their place and what lies under them change
#include "render/caja_guardada.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "harness/sesion.h"
#include "render/ayuda.h"
#include "render/cuadro.h"
#include "support/pixeles.h"

namespace {

void poner(SDL_Surface* s, int x, int y, Uint32 v) {
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch)[x] = v;
}

void devolver(SDL_Surface* s, const std::vector<Uint8>& bytes) {
  const std::size_t fila = std::size_t(s->w) * 4;
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch, &bytes[y * fila],
                fila);
  }
}

class CajaGuardadaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.iniciar());
    ASSERT_TRUE(cargar_letras(s.video.ayuda.letras));
    s.video.ayuda.marca = false;
  }

  // The picture with its help painted through the kept boxes and painted afresh, over the
  // same picture: they must be the same.
  void comparar(const char* paso, const std::function<void(SDL_Surface*)>& debajo = {}) {
    SDL_Surface* pantalla = s.video.pantalla;
    pintar_cuadro(s.video, s.escena);
    if (debajo) {
      debajo(pantalla);
    }
    const std::vector<Uint8> sin_ayuda = pixeles(pantalla);
    pintar_ayuda(pantalla, s.video.ayuda, s.escena, &guardada);
    const std::vector<Uint8> guardado = pixeles(pantalla);
    devolver(pantalla, sin_ayuda);
    pintar_ayuda(pantalla, s.video.ayuda, s.escena);
    const std::vector<Uint8> directo = pixeles(pantalla);
    EXPECT_NE(directo, sin_ayuda) << paso << ": the help painted nothing";
    EXPECT_TRUE(guardado == directo) << paso;
  }

  SesionHeadless s;
  AyudaGuardada guardada;
};

TEST_F(CajaGuardadaTest, KeptBoxesAreTheBoxesPaintedAfresh) {
  Ayuda& ayuda = s.video.ayuda;
  const SDL_Rect panel = rectangulo_panel();
  const int abajo = panel.y + panel.h - 1;
  const int derecha = panel.x + panel.w - 1;
  struct Paso {
    const char* nombre;
    std::function<void()> antes;               // on the scene and the help
    std::function<void(SDL_Surface*)> debajo;  // on the picture under the help
  };
  const std::vector<Paso> pasos = {
      {"the first picture", {}, {}},
      {"the same picture again", {}, {}},
      {"a patch under the panel's text",
       {},
       [](SDL_Surface* p) {
         SDL_Rect r{100, 100, 30, 20};
         SDL_FillRect(p, &r, 0x00FF00);
       }},
      {"the patch gone", {}, {}},
      {"one pixel under the panel's last row",
       {},
       [&](SDL_Surface* p) { poner(p, derecha, abajo, 0x0000FF); }},
      {"one pixel under its first row",
       {},
       [&](SDL_Surface* p) { poner(p, panel.x, panel.y, 0xFFFFFF); }},
      {"a ball under the panel",
       [&] {
         s.escena.lc.ir_primero();
         s.escena.lc.actual()->posicion = Vector(200, 200);
       },
       {}},
      {"another ball selected", [&] { s.escena.sel = 1; }, {}},
      {"a notice",
       [&] {
         ayuda.aviso = "Open region at 1000 300, radius 60";
         ayuda.aviso_pasadas = 5;
       },
       {}},
      {"the notice again", {}, {}},
      {"a patch under the notice",
       {},
       [](SDL_Surface* p) {
         SDL_Rect r{1200, 40, 40, 10};
         SDL_FillRect(p, &r, 0xFF00FF);
       }},
      {"a notice of another width", [&] { ayuda.aviso = "Solid disc"; }, {}},
      {"a notice of the same width", [&] { ayuda.aviso = "Solid disk"; }, {}},
      {"the panel hidden", [&] { ayuda.panel = false; }, {}},
      {"the panel back", [&] { ayuda.panel = true; }, {}},
      {"the notice gone", [&] { ayuda.aviso_pasadas = 0; }, {}},
      {"the selection back", [&] { s.escena.sel = 0; }, {}},
  };
  for (const Paso& p : pasos) {
    if (p.antes) {
      p.antes();
    }
    comparar(p.nombre, p.debajo);
  }
}

TEST_F(CajaGuardadaTest, AStandInInBetweenChangesNothing) {
  comparar("before");
  // A pass composed for nobody paints its help on a one-pixel stand-in.
  SDL_Surface* pantalla = s.video.pantalla;
  SDL_Surface* suplente = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, pantalla->format->Rmask,
                                               pantalla->format->Gmask, pantalla->format->Bmask, 0);
  ASSERT_NE(suplente, nullptr);
  s.video.pantalla = suplente;
  pintar_cuadro(s.video, s.escena);
  pintar_ayuda(suplente, s.video.ayuda, s.escena, &guardada);
  s.video.pantalla = pantalla;
  SDL_FreeSurface(suplente);
  comparar("after a stand-in");
  // The glass over what the stand-in would have left: the panel's rows under a new picture.
  comparar("with a patch after a stand-in", [](SDL_Surface* p) {
    SDL_Rect r{40, 300, 400, 3};
    SDL_FillRect(p, &r, 0x808080);
  });
}

}  // namespace
