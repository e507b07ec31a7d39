// mostrado_ventana - the picture a real X window shows is the picture composed for it, tile
// by tile: after a start-up, moving balls, single pixels at the tiles' edges, a whole change
// and a window of a size the tiles do not divide. Run by mostrado_ventana_test.sh on its own
// Xvfb, from the build folder.
// Before Xlib, whose macros (None, Bool) would rewrite its names.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "harness/sesion.h"
#include "render/cuadro.h"
#include "render/mostrar_pantalla.h"
#include "render/presentacion.h"
#include "render/video.h"

namespace {

// Room for a loaded machine: a healthy run shows each picture within a frame or two.
constexpr std::chrono::seconds kPaciencia{90};

struct CerrarX {
  void operator()(Display* d) const { XCloseDisplay(d); }
};
struct LiberarImagen {
  void operator()(XImage* i) const { XDestroyImage(i); }
};

Uint32 pixel_de(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                         std::ptrdiff_t{y} * s->pitch)[x];
}

void poner(SDL_Surface* s, int x, int y, Uint32 v) {
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t{y} * s->pitch)[x] = v;
}

// The window's pixels against the surface's: empty when they agree, else the first that
// differs and how many do.
std::string diferencia(Display* x, Window w, const SDL_Surface* s) {
  std::unique_ptr<XImage, LiberarImagen> img(XGetImage(x, w, 0, 0, s->w, s->h, AllPlanes, ZPixmap));
  if (!img || img->bits_per_pixel != 32) {
    return "the window cannot be read as 32-bit pixels";
  }
  std::int64_t distintos = 0;
  std::string primero;
  for (int y = 0; y < s->h; ++y) {
    const auto* fila =
        reinterpret_cast<const Uint32*>(img->data + std::ptrdiff_t{y} * img->bytes_per_line);
    for (int xx = 0; xx < s->w; ++xx) {
      const Uint32 visto = fila[xx] & 0xFFFFFFu;
      const Uint32 compuesto = pixel_de(s, xx, y) & 0xFFFFFFu;
      if (visto != compuesto && distintos++ == 0) {
        primero = "at " + std::to_string(xx) + "," + std::to_string(y) + " the window shows " +
                  std::to_string(visto) + ", the picture holds " + std::to_string(compuesto);
      }
    }
  }
  return distintos == 0 ? "" : primero + " (" + std::to_string(distintos) + " pixels differ)";
}

class MostradoVentana : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sesion_.iniciar());
    x_.reset(XOpenDisplay(nullptr));
    ASSERT_TRUE(x_) << "no X display";
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWMInfo(&info), 1) << SDL_GetError();
    ventana_ = info.info.x11.window;
  }

  // Waits for the window to show what pantalla holds; the last difference if it never does.
  // Pumping SDL's events lets a layer that presents later do so.
  std::string esperar_igual() {
    const auto limite = std::chrono::steady_clock::now() + kPaciencia;
    std::string d;
    do {
      SDL_PumpEvents();
      XSync(x_.get(), False);
      d = diferencia(x_.get(), ventana_, sesion_.video.pantalla);
      if (d.empty()) {
        return d;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < limite);
    return d;
  }

  SesionHeadless sesion_;
  std::unique_ptr<Display, CerrarX> x_;
  Window ventana_ = 0;
};

TEST_F(MostradoVentana, ShowsEachComposedPicture) {
  EXPECT_EQ(esperar_igual(), "") << "the start-up picture";
  componer_cuadro(sesion_.video, sesion_.escena);
  EXPECT_EQ(esperar_igual(), "") << "a composed picture";
  // The balls fall and bounce: each picture differs from the last in a few tiles.
  for (int i = 0; i < 40; ++i) {
    sesion_.pasar();
    componer_cuadro(sesion_.video, sesion_.escena);
    ASSERT_EQ(esperar_igual(), "") << "the picture after pass " << i + 1;
  }
}

TEST_F(MostradoVentana, ShowsOnePixelChangedAnywhere) {
  // The corners of tiles on either side of their edges, and the window's own corners.
  struct Punto {
    int x, y;
  };
  constexpr Punto kPuntos[] = {{0, 0},      {139, 0},  {140, 0},   {1399, 0},  {0, 39},
                               {0, 40},     {139, 39}, {140, 40},  {700, 300}, {1260, 560},
                               {1399, 599}, {0, 599},  {1259, 559}};
  SDL_Surface* pantalla = sesion_.video.pantalla;
  for (const Punto& p : kPuntos) {
    pintar_cuadro(sesion_.video, sesion_.escena);
    poner(pantalla, p.x, p.y, ~pixel_de(pantalla, p.x, p.y) & 0xFFFFFFu);
    mostrar_pantalla(pantalla, sesion_.video.muestra.mostrado);
    ASSERT_EQ(esperar_igual(), "") << "one pixel changed at " << p.x << "," << p.y;
    // And back: the tile changes again.
    pintar_cuadro(sesion_.video, sesion_.escena);
    mostrar_pantalla(pantalla, sesion_.video.muestra.mostrado);
    ASSERT_EQ(esperar_igual(), "") << "the pixel at " << p.x << "," << p.y << " put back";
  }
}

TEST_F(MostradoVentana, ShowsAWholeChangeAndAnOddSize) {
  SDL_Surface* pantalla = sesion_.video.pantalla;
  SDL_FillRect(pantalla, nullptr, 0x123456);
  mostrar_pantalla(pantalla, sesion_.video.muestra.mostrado);
  EXPECT_EQ(esperar_igual(), "") << "every tile changed";

  // A mode the tiles do not divide: the last column and band are narrower.
  SDL_Surface* otra = SDL_SetVideoMode(1001, 333, 32, SDL_SWSURFACE);
  ASSERT_NE(otra, nullptr) << SDL_GetError();
  sesion_.video.pantalla = otra;
  for (int y = 0; y < otra->h; ++y) {
    for (int x = 0; x < otra->w; ++x) {
      poner(otra, x, y, static_cast<Uint32>(x * 7 + y * 131) & 0xFFFFFFu);
    }
  }
  mostrar_pantalla(otra, sesion_.video.muestra.mostrado);
  ASSERT_EQ(esperar_igual(), "") << "the first picture of another size";
  struct Punto {
    int x, y;
  };
  for (const Punto p :
       {Punto{1000, 332}, Punto{980, 320}, Punto{979, 319}, Punto{0, 332}, Punto{1000, 0}}) {
    poner(otra, p.x, p.y, ~pixel_de(otra, p.x, p.y) & 0xFFFFFFu);
    mostrar_pantalla(otra, sesion_.video.muestra.mostrado);
    ASSERT_EQ(esperar_igual(), "") << "one pixel changed at " << p.x << "," << p.y;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program's own way of showing pictures, as it chooses it before SDL starts.
  preferir_presentacion_directa();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
