// sandbox-replay --animation: the animated WebP of a stretch of a golden run, decoded by
// ImageMagick, holds every picture the program composed there, pixel for pixel, at the pace
// asked for; and the options that pick the stretch are checked before anything runs.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "harness/animacion.h"
#include "support/carpeta_temporal.h"
#include "support/replay.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGuion = fs::path(SANDBOX_EJEMPLOS) / "paseo.txt";

struct Corrida {
  int estado = -1;
  std::string errores;
};

// A fresh folder under /tmp, removed with everything in it when the test ends.
class Carpeta {
 public:
  Carpeta() { ruta_ = carpeta_temporal("sandbox-animacion"); }
  ~Carpeta() { fs::remove_all(ruta_); }
  fs::path operator/(const std::string& nombre) const { return ruta_ / nombre; }

 private:
  fs::path ruta_;
};

// Runs a shell command; its standard output goes to `salida`.
Corrida correr(const std::string& orden, const Carpeta& carpeta,
               const std::string& salida = "/dev/null") {
  const std::string errores = carpeta / "errores.txt";
  Corrida c;
  const int estado = std::system((orden + " >'" + salida + "' 2>" + errores).c_str());
  c.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  c.errores = leer_archivo(errores);
  return c;
}

Corrida replay(const std::string& opciones, const Carpeta& carpeta) {
  return correr("./sandbox-replay " + opciones + " '" + kGuion.string() + "'", carpeta);
}

// The pixels of a BMP as 8-bit R, G, B, row after row.
std::string rgb_de_bmp(const fs::path& ruta) {
  SDL_Surface* leida = SDL_LoadBMP(ruta.c_str());
  if (leida == nullptr) {
    return "";
  }
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, leida->w, leida->h, 32, 0x00FF0000u,
                                        0x0000FF00u, 0x000000FFu, 0);
  SDL_BlitSurface(leida, nullptr, s, nullptr);
  std::string rgb;
  rgb.reserve(static_cast<std::size_t>(s->w) * s->h * 3);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const Uint32* fila =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      rgb += static_cast<char>((fila[x] >> 16) & 0xFF);
      rgb += static_cast<char>((fila[x] >> 8) & 0xFF);
      rgb += static_cast<char>(fila[x] & 0xFF);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  SDL_FreeSurface(leida);
  return rgb;
}

std::vector<fs::path> bmps(const fs::path& carpeta) {
  std::vector<fs::path> todos;
  for (const fs::directory_entry& e : fs::directory_iterator(carpeta)) {
    todos.push_back(e.path());
  }
  std::sort(todos.begin(), todos.end());
  return todos;
}

struct Tramo {
  const char* nombre;
  int desde;  ///< --from; -1 for none
  int hasta;  ///< --until: the passes run
  int cada;   ///< --every; 1 leaves it out
};

class Animacion : public ::testing::TestWithParam<Tramo> {};

TEST_P(Animacion, EveryFrameIsTheComposedPictureAtItsPace) {
  const Tramo t = GetParam();
  Carpeta carpeta;
  const fs::path webp = carpeta / "a.webp";
  const fs::path cuadros = carpeta / "cuadros";
  fs::create_directory(cuadros);
  std::string opciones = "--until " + std::to_string(t.hasta);
  if (t.desde >= 0) {
    opciones += " --from " + std::to_string(t.desde);
  }
  // The same stretch twice: its pictures, and its animation.
  const Corrida con_cuadros = replay(opciones + " --frames " + cuadros.string(), carpeta);
  ASSERT_EQ(con_cuadros.estado, 0) << con_cuadros.errores;
  if (t.cada > 1) {
    opciones += " --every " + std::to_string(t.cada);
  }
  const Corrida animada = replay(opciones + " --animation " + webp.string(), carpeta);
  ASSERT_EQ(animada.estado, 0) << animada.errores;

  const std::vector<fs::path> esperados = bmps(cuadros);
  // A picture every tenth pass (those whose number ends in 2), from --from to the last run.
  const int primera = std::max(t.desde, 0);
  const std::size_t compuestos =
      static_cast<std::size_t>((t.hasta - 3) / 10 - (primera + 7) / 10 + 1);
  ASSERT_EQ(esperados.size(), compuestos);

  // ImageMagick draws each frame over the ones before as a viewer does.
  const fs::path crudo = carpeta / "a.rgb";
  const Corrida decodificada =
      correr("convert '" + webp.string() + "' -coalesce rgb:'" + crudo.string() + "'", carpeta);
  ASSERT_EQ(decodificada.estado, 0) << decodificada.errores;
  const std::string todo = leer_archivo(crudo);
  const std::size_t tamano = 1400u * 600u * 3u;
  const std::size_t n = (esperados.size() + t.cada - 1) / t.cada;
  ASSERT_EQ(todo.size(), n * tamano);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string esperado = rgb_de_bmp(esperados[i * t.cada]);
    ASSERT_EQ(esperado.size(), tamano);
    const std::string_view cuadro(todo.data() + i * tamano, tamano);
    std::size_t distintos = 0;
    for (std::size_t b = 0; b < tamano; b += 3) {
      distintos += cuadro.substr(b, 3) != std::string_view(esperado).substr(b, 3);
    }
    ASSERT_EQ(distintos, 0u) << "frame " << i << " differs from " << esperados[i * t.cada];
  }

  // Each frame lasts its share of the pictures it stands for, 30 ms each (in 1/100 s).
  const Corrida pausas =
      correr("identify -format '%T\\n' '" + webp.string() + "'", carpeta, carpeta / "pausas.txt");
  ASSERT_EQ(pausas.estado, 0) << pausas.errores;
  std::istringstream lineas(leer_archivo(carpeta / "pausas.txt"));
  std::size_t contadas = 0;
  for (int centesimas = 0; lineas >> centesimas; ++contadas) {
    EXPECT_EQ(centesimas, 3 * t.cada) << "frame " << contadas;
  }
  EXPECT_EQ(contadas, n);
}

INSTANTIATE_TEST_SUITE_P(Tramos, Animacion,
                         ::testing::Values(Tramo{"DesdeElPrincipio", -1, 300, 1},
                                           Tramo{"UnTramo", 197, 612, 1},
                                           Tramo{"UnoDeCadaTres", 150, 720, 3}),
                         [](const ::testing::TestParamInfo<Tramo>& i) {
                           return std::string(i.param.nombre);
                         });

// Pictures that do not change across the stretches the encoder is given at a time: their
// time goes to the frame they repeat, so the animation lasts as long as its pictures, and it
// still shows each one.
TEST(AnimacionQuieta, PicturesThatRepeatKeepTheirTimeAcrossStretches) {
  Carpeta carpeta;
  const fs::path webp = carpeta / "quieta.webp";
  SDL_Surface* s =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 48, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0);
  ASSERT_NE(s, nullptr);
  ::Animacion a;
  std::string error;
  ASSERT_TRUE(a.abrir(webp.string(), 64, 48, kMsPorCuadro, error)) << error;
  // One picture, the same one 2.5 stretches long, then another.
  const int iguales = kCuadrosPorTramo * 5 / 2;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 10, 10));
  ASSERT_TRUE(a.agregar(s, error)) << error;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 10, 200, 10));
  for (int i = 0; i < iguales; ++i) {
    ASSERT_TRUE(a.agregar(s, error)) << error;
  }
  SDL_Rect mancha{5, 5, 10, 10};
  SDL_FillRect(s, &mancha, SDL_MapRGB(s->format, 10, 10, 200));
  ASSERT_TRUE(a.agregar(s, error)) << error;
  ASSERT_TRUE(a.terminar(error)) << error;
  SDL_FreeSurface(s);
  const Corrida pausas =
      correr("identify -format '%T\\n' '" + webp.string() + "'", carpeta, carpeta / "pausas.txt");
  ASSERT_EQ(pausas.estado, 0) << pausas.errores;
  std::istringstream lineas(leer_archivo(carpeta / "pausas.txt"));
  std::vector<int> centesimas;
  for (int c = 0; lineas >> c;) {
    centesimas.push_back(c);
  }
  ASSERT_EQ(centesimas.size(), 3u) << leer_archivo(carpeta / "pausas.txt");
  EXPECT_EQ(centesimas[0], 3);
  EXPECT_EQ(centesimas[1], 3 * iguales);
  EXPECT_EQ(centesimas[2], 3);
  const fs::path crudo = carpeta / "quieta.rgb";
  ASSERT_EQ(
      correr("convert '" + webp.string() + "' -coalesce rgb:'" + crudo.string() + "'", carpeta)
          .estado,
      0);
  const std::string todo = leer_archivo(crudo);
  ASSERT_EQ(todo.size(), 3u * 64 * 48 * 3);
  const std::size_t cuadro = 64 * 48 * 3;
  EXPECT_EQ(todo.substr(0, 3), std::string("\xC8\x0A\x0A"));
  EXPECT_EQ(todo.substr(cuadro, 3), std::string("\x0A\xC8\x0A"));
  EXPECT_EQ(todo.substr(2 * cuadro + (6 * 64 + 6) * 3, 3), std::string("\x0A\x0A\xC8"));
  EXPECT_EQ(todo.substr(2 * cuadro + (30 * 64 + 30) * 3, 3), std::string("\x0A\xC8\x0A"));
}

struct Rechazo {
  const char* nombre;
  const char* opciones;  ///< {} stands for the test's folder
  int estado;
  const char* nombra;    ///< what the first line names
  bool con_uso = false;  ///< a command line refused: the usage line follows
};

class AnimacionRechazada : public ::testing::TestWithParam<Rechazo> {};

// A request that cannot be met ends with one line that names the fault (and, for a command
// line refused, the usage line after it) and leaves no file behind.
TEST_P(AnimacionRechazada, EndsWithOneLineAndNoFile) {
  const Rechazo r = GetParam();
  Carpeta carpeta;
  std::string opciones = r.opciones;
  const std::string aqui = (carpeta / "").string();
  for (std::size_t at = opciones.find("{}"); at != std::string::npos; at = opciones.find("{}")) {
    opciones.replace(at, 2, aqui);
  }
  const Corrida c = replay(opciones, carpeta);
  EXPECT_EQ(c.estado, r.estado) << c.errores;
  EXPECT_EQ(std::count(c.errores.begin(), c.errores.end(), '\n'), r.con_uso ? 2 : 1) << c.errores;
  const std::string primera = c.errores.substr(0, c.errores.find('\n'));
  EXPECT_NE(primera.find(r.nombra), std::string::npos) << c.errores;
  if (r.con_uso) {
    EXPECT_NE(c.errores.find("\nusage: sandbox-replay "), std::string::npos) << c.errores;
  }
  EXPECT_FALSE(fs::exists(carpeta / "a.webp"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AnimacionRechazada,
    ::testing::Values(Rechazo{"CarpetaQueNoExiste", "--animation {}no/a.webp", 1, "a.webp"},
                      Rechazo{"NingunCuadroEnElTramo",
                              "--animation {}a.webp --from 503 --until 509", 1, "a.webp"},
                      Rechazo{"DesdeSinCuadros", "--from 10 --until 100", 2, "--from", true},
                      Rechazo{"CadaSinAnimacion", "--every 2 --frames {}", 2, "--every", true},
                      Rechazo{"CadaCero", "--animation {}a.webp --every 0", 2, "--every"},
                      Rechazo{"HastaNegativo", "--animation {}a.webp --until -1", 2, "--until"}),
    [](const ::testing::TestParamInfo<Rechazo>& i) { return std::string(i.param.nombre); });

}  // namespace
