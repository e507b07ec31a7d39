// listar_abribles_test - the list the window opens files from, over a real folder: the kinds
// told by the files' heads as the program writes them, the order, and what is left out
#include "formatos/listar_abribles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formatos/eventos_sdl.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/instantanea.h"
#include "support/carpeta_temporal.h"

namespace {

namespace fs = std::filesystem;

class Carpeta {
 public:
  Carpeta() : ruta_(carpeta_temporal("sandbox-listar")) {}
  ~Carpeta() {
    fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(ruta_);
  }
  std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
  std::string ruta() const { return ruta_.string(); }

 private:
  fs::path ruta_;
};

void escribir(const std::string& ruta, const std::string& texto) {
  std::ofstream(ruta, std::ios::binary) << texto;
}

// A saved sandbox as the program writes one, of the scene a fresh state holds.
std::string texto_guardado() {
  std::ostringstream s;
  escribir_guardado(s, Instantanea());
  return s.str();
}

// A recording made by the program's own recorder: one key, then its end.
void grabar(const std::string& ruta) {
  Grabacion g;
  std::string error;
  ASSERT_TRUE(g.abrir(ruta, false, error)) << error;
  g.anotar(3, pulsar(SDLK_c));
  ASSERT_TRUE(g.terminar(10, error)) << error;
}

std::string leer(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct Caso {
  const char* que;
  std::string cabeza;
  std::optional<ClaseAbrible> clase;
};

TEST(ListarAbribles, TellsTheKindByTheHead) {
  const std::string comentarios(kBytesCabeza, '#');
  const std::vector<Caso> casos = {
      {"saved sandbox", texto_guardado(), ClaseAbrible::guardado},
      {"saved sandbox, other editor", "\xEF\xBB\xBFsandbox-state 1\r\npass 0\r\n",
       ClaseAbrible::guardado},
      {"saved sandbox of another version", "sandbox-state 2\npass 0\n", std::nullopt},
      {"recording", "recording 1\nrun 10\nend 1\n", ClaseAbrible::grabacion},
      {"recording, other editor", "recording 1\r\nrun 10\r\n", ClaseAbrible::grabacion},
      {"script of one line, no end", "run 10", ClaseAbrible::guion},
      {"script after comments", "# a walk\n\n  # more\n\tat 0 keydown c # arm\n",
       ClaseAbrible::guion},
      {"script from a saved state", "sandbox-state 1\n", ClaseAbrible::guardado},
      {"text", "hello world\nrun 10\n", std::nullopt},
      {"a word that starts like one", "attic 3\n", std::nullopt},
      {"comments only", "# nothing\n\n# here\n", std::nullopt},
      {"empty", "", std::nullopt},
      {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), std::nullopt},
      {"comments past the head", comentarios + "\nrun 10\n", std::nullopt},
  };
  for (const Caso& c : casos) {
    const std::string_view cabeza =
        std::string_view(c.cabeza).substr(0, std::min(c.cabeza.size(), kBytesCabeza));
    EXPECT_EQ(clase_por_cabeza(cabeza), c.clase) << c.que;
  }
}

// Every kind the program writes or ships, each found through the reader, sorted byte by byte
// whatever order the folder gives them in; folders, FIFOs, hidden files, dangling links and
// anything else are left out, and nothing waits on the FIFO.
TEST(ListarAbribles, ListsWhatOpensSortedByName) {
  Carpeta c;
  escribir(c / "b-estado.txt", texto_guardado());
  grabar(c / "B-grabada.txt");
  escribir(c / "paseo.txt", leer(fs::path(SANDBOX_FUENTES) / "examples" / "paseo.txt"));
  escribir(c / "10.txt", "run 5\n");
  escribir(c / "9.txt", "run 5\n");
  escribir(c / "notas.txt", "shopping: milk\n");
  escribir(c / "paseo.volcado", leer(fs::path(SANDBOX_FUENTES) / "examples" / "paseo.volcado"));
  escribir(c / ".oculto.txt", "run 5\n");
  fs::create_directory(c / "carpeta.txt");
  escribir(c / "carpeta.txt/dentro.txt", "run 5\n");
  ASSERT_EQ(mkfifo((c / "tubo.txt").c_str(), 0600), 0);
  fs::create_symlink("b-estado.txt", c / "enlace.txt");
  fs::create_symlink("no-existe.txt", c / "roto.txt");
  std::string error;
  const std::vector<Abrible> lista = listar_abribles(c.ruta(), error);
  EXPECT_EQ(error, "");
  struct Visto {
    std::string nombre;
    ClaseAbrible clase;
    bool operator==(const Visto&) const = default;
  };
  std::vector<Visto> vistos;
  for (const Abrible& a : lista) {
    EXPECT_EQ(a.ruta, c / a.nombre);
    vistos.push_back({a.nombre, a.clase});
  }
  const std::vector<Visto> esperados = {
      {"10.txt", ClaseAbrible::guion},
      {"9.txt", ClaseAbrible::guion},
      {"B-grabada.txt", ClaseAbrible::grabacion},
      {"b-estado.txt", ClaseAbrible::guardado},
      {"enlace.txt", ClaseAbrible::guardado},
      {"paseo.txt", ClaseAbrible::guion},
  };
  ASSERT_EQ(vistos.size(), esperados.size());
  for (std::size_t i = 0; i < esperados.size(); ++i) {
    EXPECT_EQ(vistos[i].nombre, esperados[i].nombre) << i;
    EXPECT_EQ(vistos[i].clase, esperados[i].clase) << esperados[i].nombre;
  }
}

// The working folder is named by an empty path, and its files by their names alone, as the
// command line would name them.
TEST(ListarAbribles, TheWorkingFolderNamesFilesAlone) {
  Carpeta c;
  escribir(c / "uno.txt", "run 5\n");
  const fs::path antes = fs::current_path();
  fs::current_path(c.ruta());
  std::string error;
  const std::vector<Abrible> lista = listar_abribles("", error);
  fs::current_path(antes);
  ASSERT_EQ(lista.size(), 1U) << error;
  EXPECT_EQ(lista[0].ruta, "uno.txt");
}

// A file or a folder its reader may not read is left out, or says why. The superuser reads
// anything, so as root the listing is made by a child that has become nobody.
TEST(ListarAbribles, LeavesOutWhatCannotBeRead) {
  Carpeta c;
  escribir(c / "cerrado.txt", "run 5\n");
  escribir(c / "abierto.txt", "run 5\n");
  fs::create_directory(c / "sub");
  escribir(c / "sub/uno.txt", "run 5\n");
  ASSERT_EQ(chmod((c / "cerrado.txt").c_str(), 0), 0);
  ASSERT_EQ(chmod((c / "sub").c_str(), 0), 0);
  ASSERT_EQ(chmod(c.ruta().c_str(), 0755), 0);
  const auto comprobar = [&] {
    std::string error;
    const std::vector<Abrible> lista = listar_abribles(c.ruta(), error);
    bool ok = error.empty() && lista.size() == 1 && lista[0].nombre == "abierto.txt";
    const std::vector<Abrible> sub = listar_abribles(c / "sub", error);
    ok = ok && sub.empty() && error == std::strerror(EACCES);
    const std::vector<Abrible> falta = listar_abribles(c / "falta", error);
    return ok && falta.empty() && error == std::strerror(ENOENT);
  };
  if (geteuid() != 0) {
    EXPECT_TRUE(comprobar());
    return;
  }
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    constexpr uid_t kNadie = 65534;
    if (setgid(kNadie) != 0 || setuid(kNadie) != 0) {
      _exit(3);
    }
    _exit(comprobar() ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "3: cannot become nobody; 1: the listing was wrong";
}

}  // namespace
