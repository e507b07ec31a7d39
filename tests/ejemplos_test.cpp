// ejemplos - every script in examples/ played by sandbox-replay, its output compared byte for
// byte with the dump kept next to it: the simulation is pinned to the last bit of every float;
// and the same state whether its pictures are seen or not.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/carpeta_temporal.h"

namespace {

namespace fs = std::filesystem;

const fs::path kEjemplos = SANDBOX_EJEMPLOS;

// The stems of examples/*.txt, sorted so that the test names are stable.
std::vector<std::string> guiones() {
  std::vector<std::string> nombres;
  for (const fs::directory_entry& e : fs::directory_iterator(kEjemplos)) {
    if (e.path().extension() == ".txt") {
      nombres.push_back(e.path().stem().string());
    }
  }
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Corrida {
  int estado = -1;     ///< exit status, -1 when it did not exit
  std::string salida;  ///< all of standard output
};

// The tool on guion, with the options given before it (paths without quotes in them).
Corrida reproducir(const fs::path& guion, const std::string& opciones = "") {
  Corrida c;
  const std::string orden =
      std::string(SANDBOX_REPLAY) + ' ' + opciones + " '" + guion.string() + "'";
  FILE* tubo = popen(orden.c_str(), "r");
  if (tubo == nullptr) {
    return c;
  }
  char bloque[4096];
  std::size_t n = 0;
  while ((n = std::fread(bloque, 1, sizeof bloque, tubo)) > 0) {
    c.salida.append(bloque, n);
  }
  const int estado = pclose(tubo);
  c.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return c;
}

std::vector<std::string> lineas(const std::string& texto) {
  std::vector<std::string> v;
  std::istringstream s(texto);
  std::string linea;
  while (std::getline(s, linea)) {
    v.push_back(linea);
  }
  return v;
}

// One hunk in the manner of diff -u: the span between the common head and the common tail,
// with two lines of context before it; long spans are cut, the first lines tell the story.
std::string diferencia(const std::string& esperado, const std::string& obtenido) {
  const std::vector<std::string> a = lineas(esperado);
  const std::vector<std::string> b = lineas(obtenido);
  std::size_t cabeza = 0;
  while (cabeza < a.size() && cabeza < b.size() && a[cabeza] == b[cabeza]) {
    ++cabeza;
  }
  std::size_t cola = 0;
  while (cola < a.size() - cabeza && cola < b.size() - cabeza &&
         a[a.size() - 1 - cola] == b[b.size() - 1 - cola]) {
    ++cola;
  }
  if (cabeza == a.size() && cabeza == b.size()) {
    return "the lines agree; the texts differ in their last line break\n";
  }
  constexpr std::size_t kContexto = 2;
  constexpr std::size_t kMaximo = 12;
  const std::size_t desde = cabeza > kContexto ? cabeza - kContexto : 0;
  std::ostringstream s;
  s << "--- expected\n+++ replayed\n@@ -" << desde + 1 << ',' << a.size() - cola - desde << " +"
    << desde + 1 << ',' << b.size() - cola - desde << " @@\n";
  for (std::size_t i = desde; i < cabeza; ++i) {
    s << ' ' << a[i] << '\n';
  }
  const auto tramo = [&](const std::vector<std::string>& v, std::size_t fin, char signo) {
    for (std::size_t i = cabeza; i < fin && i < cabeza + kMaximo; ++i) {
      s << signo << v[i] << '\n';
    }
    if (fin > cabeza + kMaximo) {
      s << signo << " ... " << fin - cabeza - kMaximo << " more lines\n";
    }
  };
  tramo(a, a.size() - cola, '-');
  tramo(b, b.size() - cola, '+');
  return s.str();
}

class Ejemplo : public ::testing::TestWithParam<std::string> {};

TEST_P(Ejemplo, ReplaysToItsDumpByteForByte) {
  const fs::path guion = kEjemplos / (GetParam() + ".txt");
  const fs::path volcado = kEjemplos / (GetParam() + ".volcado");
  ASSERT_TRUE(fs::exists(volcado)) << volcado << " is missing: every example keeps its dump";
  const std::string esperado = leer(volcado);
  const Corrida corrida = reproducir(guion);
  ASSERT_EQ(corrida.estado, 0) << "sandbox-replay " << guion;
  EXPECT_TRUE(corrida.salida == esperado)
      << "sandbox-replay " << guion << " no longer gives " << volcado << ":\n"
      << diferencia(esperado, corrida.salida);
}

// A run that keeps no picture composes them where nobody sees them; one that keeps the last
// one composes them all on the screen. Both print the same dump and save the same sandbox,
// the bodies' rectangles included, as a run composed for a window would.
TEST_P(Ejemplo, TheStateIsTheSameWhetherThePicturesAreSeenOrNot) {
  const fs::path guion = kEjemplos / (GetParam() + ".txt");
  const fs::path carpeta = carpeta_temporal("ejemplos-vistos");
  const fs::path sin_ver = carpeta / "sin_ver.txt";
  const fs::path vistos = carpeta / "vistos.txt";
  const Corrida a = reproducir(guion, "--save '" + sin_ver.string() + "'");
  const Corrida b = reproducir(
      guion, "--save '" + vistos.string() + "' --bmp '" + (carpeta / "ultimo.bmp").string() + "'");
  ASSERT_EQ(a.estado, 0) << guion;
  ASSERT_EQ(b.estado, 0) << guion;
  EXPECT_TRUE(a.salida == b.salida) << diferencia(b.salida, a.salida);
  const std::string guardado = leer(vistos);
  EXPECT_FALSE(guardado.empty());
  EXPECT_TRUE(leer(sin_ver) == guardado) << diferencia(guardado, leer(sin_ver));
  fs::remove_all(carpeta);
}

INSTANTIATE_TEST_SUITE_P(Ejemplos, Ejemplo, ::testing::ValuesIn(guiones()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(Ejemplos, TheReadmeWalkAndTheLongSessionAreAmongThem) {
  const std::vector<std::string> v = guiones();
  for (const char* nombre : {"paseo", "jornada", "rafaga"}) {
    EXPECT_NE(std::find(v.begin(), v.end(), nombre), v.end()) << nombre;
  }
}

// The message on a mismatch must point at the lines that changed.
TEST(Ejemplos, AMismatchShowsTheChangedLinesInContext) {
  struct Caso {
    const char* esperado;
    const char* obtenido;
    const char* muestra;
  };
  const Caso casos[] = {
      {"a\nb\nc\nd\ne\n", "a\nb\nc\nX\ne\n", "@@ -2,3 +2,3 @@\n b\n c\n-d\n+X\n"},
      {"frame 1\nsel 0\n", "frame 1\nsel 0\nbody 0\n",
       "@@ -1,2 +1,3 @@\n frame 1\n sel 0\n+body 0\n"},
      {"x\ny\n", "y\n", "@@ -1,1 +1,0 @@\n-x\n"},
      {"x\n", "x", "last line break"},
  };
  for (const Caso& c : casos) {
    EXPECT_NE(diferencia(c.esperado, c.obtenido).find(c.muestra), std::string::npos)
        << diferencia(c.esperado, c.obtenido);
  }
}

}  // namespace
