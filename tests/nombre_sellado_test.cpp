// The names of screenshots and saved sandboxes: their form, and that a listing shows them
// in the order they were made, the files of one second and of the next alike.
#include "formatos/nombre_sellado.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "formatos/guardado.h"
#include "formatos/instantanea.h"
#include "harness/sesion.h"
#include "tiempo/captura.h"

namespace {

namespace fs = std::filesystem;

// The names are in local time: the tests read them in UTC.
class NombreSellado : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* antes = std::getenv("TZ");
    habia_ = antes != nullptr;
    if (habia_) {
      antes_ = antes;
    }
    setenv("TZ", "UTC0", 1);
    tzset();
  }
  void TearDown() override {
    if (habia_) {
      setenv("TZ", antes_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool habia_ = false;
  std::string antes_;
};

struct Caso {
  std::time_t momento;
  int n;
  const char* extension;
  const char* nombre;
};

constexpr Caso kCasos[] = {
    {0, 1, ".png", "sandbox-19700101-000000-01.png"},
    {1797499800, 1, ".txt", "sandbox-20261217-093000-01.txt"},
    {1797499800, 2, ".txt", "sandbox-20261217-093000-02.txt"},
    {1798761599, kSelladosPorSegundo, ".png", "sandbox-20261231-235959-99.png"},
    {1797499800, 0, ".txt", ""},
    {1797499800, kSelladosPorSegundo + 1, ".txt", ""},
    {1797499800, -1, ".png", ""},
};

TEST_F(NombreSellado, NamesHaveTheDocumentedForm) {
  for (const Caso& c : kCasos) {
    EXPECT_EQ(nombre_sellado(c.momento, c.n, c.extension), c.nombre) << c.momento << " #" << c.n;
  }
  EXPECT_EQ(nombre_captura(1797499800, 3), "sandbox-20261217-093000-03.png");
}

// A listing that sorts by letters and digits alone, as a locale's collation does at first.
std::string sin_puntuacion(const std::string& s) {
  std::string r;
  std::copy_if(s.begin(), s.end(), std::back_inserter(r),
               [](unsigned char c) { return std::isalnum(c) != 0; });
  return r;
}

// Every count a second holds, over the ends of a second, a minute, an hour, a day and a year:
// byte order and a punctuation-blind order both give the order taken.
TEST_F(NombreSellado, ListingsShowTheOrderTaken) {
  std::vector<std::string> tomados;
  for (std::time_t momento : {1797499799L, 1797499800L, 1797499859L, 1797499860L, 1797503399L,
                              1797503400L, 1798761599L, 1798761600L}) {
    for (int n = 1; n <= kSelladosPorSegundo; ++n) {
      tomados.push_back(nombre_sellado(momento, n, ".png"));
      ASSERT_FALSE(tomados.back().empty());
    }
  }
  EXPECT_TRUE(std::is_sorted(tomados.begin(), tomados.end()));
  EXPECT_TRUE(std::is_sorted(tomados.begin(), tomados.end(),
                             [](const std::string& a, const std::string& b) {
                               return sin_puntuacion(a) < sin_puntuacion(b);
                             }));
}

// S within one second, in a folder of the test's own: each save a new file, the names in
// the order written, none overwritten, and a clear refusal once the second's names are used.
TEST_F(NombreSellado, SavesWithinOneSecondListInTheOrderWritten) {
  std::string plantilla = (fs::temp_directory_path() / "sandbox-sellado-XXXXXX").string();
  ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
  const fs::path carpeta = plantilla;
  const fs::path antes = fs::current_path();
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  const Instantanea estado = capturar(sesion.bucle, 0, sesion.escena, sesion.video);
  fs::current_path(carpeta);
  std::vector<std::string> escritos;
  std::string ruta, error;
  for (int n = 1; n <= kSelladosPorSegundo; ++n) {
    ASSERT_TRUE(guardar_nuevo(estado, 1797499800, ruta, error)) << n << ": " << error;
    escritos.push_back(ruta);
  }
  EXPECT_FALSE(guardar_nuevo(estado, 1797499800, ruta, error));
  EXPECT_EQ(error, "already exists");
  ASSERT_TRUE(guardar_nuevo(estado, 1797499801, ruta, error)) << error;
  escritos.push_back(ruta);
  fs::current_path(antes);

  std::vector<std::string> listados;
  for (const auto& e : fs::directory_iterator(carpeta)) {
    listados.push_back(e.path().filename().string());
  }
  std::sort(listados.begin(), listados.end());
  EXPECT_EQ(listados, escritos);
  EXPECT_EQ(escritos.front(), "sandbox-20261217-093000-01.txt");
  EXPECT_EQ(escritos.back(), "sandbox-20261217-093001-01.txt");
  fs::remove_all(carpeta);
}

}  // namespace
