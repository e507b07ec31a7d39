// bitmaps_test - the generated pictures: sizes, sprite transparency, and the generator itself
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/carpeta_temporal.h"
#include "support/replay.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb&) const = default;
};

constexpr Rgb kRojo{255, 0, 0};

struct Liberar {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Superficie = std::unique_ptr<SDL_Surface, Liberar>;

// Loads a file written by the build into the working directory.
Superficie cargar(const std::string& ruta) {
  return Superficie(SDL_LoadBMP(ruta.c_str()));
}

// Reads one pixel whatever the depth the file was saved with.
Rgb leer(SDL_Surface* s, int x, int y) {
  SDL_LockSurface(s);
  const Uint8* p =
      static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 valor = 0;
  switch (s->format->BytesPerPixel) {
    case 1:
      valor = *p;
      break;
    case 2:
      valor = *reinterpret_cast<const Uint16*>(p);
      break;
    case 3:
      valor = SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16
                                              : p[2] | p[1] << 8 | p[0] << 16;
      break;
    default:
      valor = *reinterpret_cast<const Uint32*>(p);
      break;
  }
  SDL_UnlockSurface(s);
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  SDL_GetRGB(valor, s->format, &r, &g, &b);
  return {r, g, b};
}

// A colour a viewer would take for the transparent red: strongly red with little else.
bool parece_rojo(Rgb c) {
  return c.r > 200 && c.g < 60 && c.b < 60;
}

int distancia2(Rgb a, Rgb b) {
  return (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
}

const char* const kPiezas[] = {"Fondo/fondo.bmp", "Fondo/norte.bmp", "Fondo/sur.bmp",
                               "Fondo/este.bmp",  "Fondo/oeste.bmp", "Fondo/no.bmp",
                               "Fondo/ne.bmp",    "Fondo/so.bmp",    "Fondo/se.bmp",
                               "Fondo/logo.bmp",  "Fondo/logo2.bmp"};
const char* const kBolas[] = {"povorbik.bmp", "vorbik.bmp", "drops.bmp"};
const char* const kGota = "vorbiko.bmp";

TEST(Bitmaps, PiecesFitTheWindow) {
  for (const char* ruta : kPiezas) {
    SCOPED_TRACE(ruta);
    Superficie s = cargar(ruta);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_GT(s->w, 0);
    EXPECT_GT(s->h, 0);
  }
  Superficie fondo = cargar("Fondo/fondo.bmp");
  ASSERT_NE(fondo, nullptr);
  EXPECT_EQ(fondo->w, 1400);
  EXPECT_EQ(fondo->h, 600);
  for (const char* ruta : {"Fondo/norte.bmp", "Fondo/sur.bmp"}) {
    Superficie s = cargar(ruta);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->w, 1400) << ruta;
  }
  for (const char* ruta : {"Fondo/este.bmp", "Fondo/oeste.bmp"}) {
    Superficie s = cargar(ruta);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(s->h, 600) << ruta;
  }
}

// Every composed picture blits the pieces as they were loaded: in the screen's own 32-bit
// layout and without an alpha channel, each blit is a plain copy, with no conversion or blend.
TEST(Bitmaps, PiecesLoadInTheScreensPixelFormat) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Surface* pantalla = SDL_SetVideoMode(1400, 600, 32, 0x40000005);
  ASSERT_NE(pantalla, nullptr) << SDL_GetError();
  const SDL_PixelFormat f = *pantalla->format;
  for (const char* ruta : kPiezas) {
    SCOPED_TRACE(ruta);
    Superficie s = cargar(ruta);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->format->BitsPerPixel, f.BitsPerPixel);
    EXPECT_EQ(s->format->Rmask, f.Rmask);
    EXPECT_EQ(s->format->Gmask, f.Gmask);
    EXPECT_EQ(s->format->Bmask, f.Bmask);
    EXPECT_EQ(s->format->Amask, 0u);
    EXPECT_EQ(s->flags & SDL_SRCALPHA, 0u);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The open regions (0x906090) and the solid discs (0xE5E5E5) are painted straight onto the
// background, so no part of it may come close to either colour.
TEST(Bitmaps, BackgroundSetsOffTheCircles) {
  Superficie fondo = cargar("Fondo/fondo.bmp");
  ASSERT_NE(fondo, nullptr);
  const Rgb purpura{0x90, 0x60, 0x90};
  const Rgb gris{0xE5, 0xE5, 0xE5};
  int cercano = 1 << 30;
  for (int y = 0; y < fondo->h; y += 3) {
    for (int x = 0; x < fondo->w; x += 3) {
      const Rgb c = leer(fondo.get(), x, y);
      cercano = std::min({cercano, distancia2(c, purpura), distancia2(c, gris)});
    }
  }
  EXPECT_GE(cercano, 60 * 60);
}

TEST(Bitmaps, HoverBadgeIsTheSameSizeAndLighter) {
  Superficie logo = cargar("Fondo/logo.bmp");
  Superficie logo2 = cargar("Fondo/logo2.bmp");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo2, nullptr);
  ASSERT_EQ(logo->w, logo2->w);
  ASSERT_EQ(logo->h, logo2->h);
  int distintos = 0;
  long luz = 0;
  long luz2 = 0;
  for (int y = 0; y < logo->h; ++y) {
    for (int x = 0; x < logo->w; ++x) {
      const Rgb a = leer(logo.get(), x, y);
      const Rgb b = leer(logo2.get(), x, y);
      distintos += a == b ? 0 : 1;
      luz += a.r + a.g + a.b;
      luz2 += b.r + b.g + b.b;
    }
  }
  // Visibly highlighted: a good part of the badge changes, and it gets lighter.
  EXPECT_GE(distintos, logo->w * logo->h / 4);
  EXPECT_GT(luz2, luz);
}

// A ball sprite: its pure red pixels are its outside, and nothing else looks red.
void comprobar_sprite(SDL_Surface* s) {
  const int w = s->w;
  const int h = s->h;
  EXPECT_TRUE(leer(s, 0, 0) == kRojo);
  EXPECT_TRUE(leer(s, w - 1, 0) == kRojo);
  EXPECT_TRUE(leer(s, 0, h - 1) == kRojo);
  EXPECT_TRUE(leer(s, w - 1, h - 1) == kRojo);
  EXPECT_FALSE(leer(s, w / 2, h / 2) == kRojo);

  std::vector<char> rojo(static_cast<size_t>(w) * h);
  int bola = 0;
  for (int y = 0; y < h; ++y) {
    int tramos = 0;
    for (int x = 0; x < w; ++x) {
      const Rgb c = leer(s, x, y);
      rojo[y * w + x] = c == kRojo;
      if (c == kRojo) {
        continue;
      }
      ++bola;
      EXPECT_FALSE(parece_rojo(c))
          << "at " << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
      tramos += x == 0 || rojo[y * w + x - 1] ? 1 : 0;
    }
    // The ball is round: every row crosses it at most once.
    EXPECT_LE(tramos, 1) << "row " << y;
  }
  // Every red pixel is reached from the sprite's edge through red: no red holes in the ball.
  std::vector<char> visto(rojo.size());
  std::vector<int> pila;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && rojo[y * w + x]) {
        visto[y * w + x] = 1;
        pila.push_back(y * w + x);
      }
    }
  }
  while (!pila.empty()) {
    const int i = pila.back();
    pila.pop_back();
    const int x = i % w;
    const int y = i / w;
    const int vecinos[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const auto& v : vecinos) {
      if (v[0] < 0 || v[1] < 0 || v[0] >= w || v[1] >= h) {
        continue;
      }
      const int j = v[1] * w + v[0];
      if (rojo[j] && !visto[j]) {
        visto[j] = 1;
        pila.push_back(j);
      }
    }
  }
  EXPECT_EQ(visto, rojo);
  // A disc covers about pi/4 of its square.
  EXPECT_GT(bola, w * h * 6 / 10);
  EXPECT_LT(bola, w * h * 9 / 10);
}

// Mean colour of the ball itself, leaving out the transparent red.
Rgb color_medio(SDL_Surface* s) {
  long r = 0;
  long g = 0;
  long b = 0;
  long n = 0;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Rgb c = leer(s, x, y);
      if (c == kRojo) {
        continue;
      }
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  return n == 0 ? kRojo : Rgb{int(r / n), int(g / n), int(b / n)};
}

TEST(Bitmaps, SpritesAreBallsOnPureRed) {
  Superficie gota = cargar(kGota);
  ASSERT_NE(gota, nullptr);
  std::vector<Rgb> colores;
  for (const char* ruta : kBolas) {
    SCOPED_TRACE(ruta);
    Superficie s = cargar(ruta);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_GE(s->w, 16);
    EXPECT_LE(s->w, 32);
    EXPECT_GE(s->h, 16);
    EXPECT_LE(s->h, 32);
    // The drop is smaller than every ball.
    EXPECT_LT(gota->w, s->w);
    EXPECT_LT(gota->h, s->h);
    comprobar_sprite(s.get());
    colores.push_back(color_medio(s.get()));
  }
  {
    SCOPED_TRACE(kGota);
    EXPECT_GE(gota->w, 16);
    EXPECT_GE(gota->h, 16);
    comprobar_sprite(gota.get());
    colores.push_back(color_medio(gota.get()));
  }
  // Four distinct colours: any two differ plainly.
  for (size_t i = 0; i < colores.size(); ++i) {
    for (size_t j = i + 1; j < colores.size(); ++j) {
      EXPECT_GE(distancia2(colores[i], colores[j]), 50 * 50) << i << " and " << j;
    }
  }
}

// Runs the generator from the build folder; gives its exit status and its standard error.
// The errors go to a folder of this run's own: two runs at once never read each other's.
int generar(const std::string& argumentos, std::string& errores) {
  const std::string plantilla = carpeta_temporal("generar_bitmaps_test");
  const fs::path registro = fs::path(plantilla) / "errores";
  const std::string orden = "./generar_bitmaps " + argumentos + " 2>" + registro.string();
  const int estado = std::system(orden.c_str());
  std::ifstream f(registro);
  errores.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  fs::remove_all(plantilla);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

// No hidden source of chance: a second run writes the very same files.
TEST(Bitmaps, GeneratorRepeatsItselfExactly) {
  const fs::path carpeta = carpeta_temporal("bitmaps_test");
  std::string errores;
  ASSERT_EQ(generar(carpeta.string(), errores), 0) << errores;
  EXPECT_EQ(errores, "");
  std::vector<std::string> archivos(std::begin(kPiezas), std::end(kPiezas));
  archivos.insert(archivos.end(), std::begin(kBolas), std::end(kBolas));
  archivos.push_back(kGota);
  for (const std::string& a : archivos) {
    const std::string nuevo = leer_archivo(carpeta / a);
    EXPECT_FALSE(nuevo.empty()) << a;
    EXPECT_TRUE(nuevo == leer_archivo(a)) << a;
  }
  fs::remove_all(carpeta);
}

TEST(Bitmaps, GeneratorFailureIsOneLineAndNonZero) {
  const fs::path carpeta = carpeta_temporal("bitmaps_test");
  // A plain file where the output folder should be: nothing can be created under it.
  const fs::path archivo = carpeta / "archivo";
  std::ofstream(archivo) << "x";
  const std::string destino = (archivo / "salida").string();
  std::string errores;
  EXPECT_NE(generar(destino, errores), 0);
  EXPECT_NE(errores.find(destino), std::string::npos) << errores;
  EXPECT_EQ(std::count(errores.begin(), errores.end(), '\n'), 1) << errores;

  EXPECT_NE(generar("", errores), 0);
  EXPECT_EQ(std::count(errores.begin(), errores.end(), '\n'), 1) << errores;
  fs::remove_all(carpeta);
}

}  // namespace
