// leer_archivo_test - the one reader against what a path may name: files within and beyond
// the cap, and what must never be opened or waited on
#include "base/leer_archivo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/carpeta_temporal.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kQue = "a test file";

class Carpeta {
 public:
  Carpeta() : ruta_(carpeta_temporal("sandbox-leer-archivo")) {}
  ~Carpeta() { fs::remove_all(ruta_); }
  std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }
  const fs::path& ruta() const { return ruta_; }

 private:
  fs::path ruta_;
};

void escribir(const std::string& ruta, const std::string& texto) {
  std::ofstream(ruta, std::ios::binary) << texto;
}

struct Lectura {
  bool ok = false;
  std::string bytes;
  std::string error;
};

Lectura leer(const std::string& ruta, std::size_t tope) {
  Lectura l;
  l.ok = leer_archivo(ruta, tope, kQue, l.bytes, l.error);
  return l;
}

std::string no_es(const char* tipo) {
  return std::string("is ") + tipo + ", not " + kQue;
}

// The slave side of a new pseudo-terminal: a terminal no test run shares.
class Terminal {
 public:
  Terminal() : maestro_(posix_openpt(O_RDWR | O_NOCTTY)) {
    if (maestro_ >= 0 && grantpt(maestro_) == 0 && unlockpt(maestro_) == 0) {
      ruta_ = ptsname(maestro_);
    }
  }
  ~Terminal() {
    if (maestro_ >= 0) {
      close(maestro_);
    }
  }
  const std::string& ruta() const { return ruta_; }

 private:
  int maestro_;
  std::string ruta_;
};

// A file is read whole, up to the cap and not a byte beyond it; one that holds more is refused
// with the cap in the reason, and one whose size says so already before anything is read.
TEST(LeerArchivo, ReadsUpToTheCapAndRefusesMore) {
  Carpeta c;
  escribir(c / "vacio", "");
  escribir(c / "diez", "0123456789");
  const struct {
    const char* nombre;
    std::size_t tope;
    bool ok;
  } casos[] = {
      {"vacio", 0, true}, {"vacio", 5, true}, {"diez", 10, true},
      {"diez", 11, true}, {"diez", 9, false}, {"diez", 0, false},
  };
  for (const auto& caso : casos) {
    const Lectura l = leer(c / caso.nombre, caso.tope);
    EXPECT_EQ(l.ok, caso.ok) << caso.nombre << " " << caso.tope;
    if (caso.ok) {
      EXPECT_EQ(l.bytes, std::string(caso.nombre) == "diez" ? "0123456789" : "");
    } else {
      EXPECT_EQ(l.bytes, "");
      EXPECT_EQ(l.error,
                "larger than the " + std::to_string(caso.tope) + " bytes " + kQue + " may take");
    }
  }
  // A terabyte of holes: refused at once, by its size.
  { std::ofstream(c / "disperso"); }
  fs::resize_file(c / "disperso", std::uintmax_t{1} << 40);
  EXPECT_EQ(leer(c / "disperso", 1 << 20).error,
            "larger than the 1048576 bytes a test file may take");
}

// The start of a file may be all that is wanted: the rest is never read, and a shorter
// file is read whole.
TEST(LeerArchivo, ReadsTheStartOfAFile) {
  Carpeta c;
  escribir(c / "diez", "0123456789");
  std::string bytes;
  std::string error;
  ASSERT_TRUE(leer_principio(c / "diez", 4, kQue, bytes, error)) << error;
  EXPECT_EQ(bytes, "0123");
  ASSERT_TRUE(leer_principio(c / "diez", 40, kQue, bytes, error)) << error;
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_FALSE(leer_principio(c.ruta() / "", 4, kQue, bytes, error));
  EXPECT_EQ(error, no_es("a folder"));
}

// What is not a regular file is refused by what it is, at once: a FIFO with no writer does
// not hold the reader, a device (a terminal among them) is never opened, and a link is
// judged by what it leads to.
TEST(LeerArchivo, RefusesWhatIsNoFileWithoutWaiting) {
  Carpeta c;
  ASSERT_EQ(mkfifo((c / "tubo").c_str(), 0600), 0);
  fs::create_symlink(c / "tubo", c / "enlace_al_tubo");
  fs::create_directory(c / "adentro");
  fs::create_symlink("/dev/zero", c / "enlace_a_cero");
  fs::create_symlink(c / "no-esta", c / "enlace_roto");
  const int enchufe = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(enchufe, 0);
  sockaddr_un direccion{};
  direccion.sun_family = AF_UNIX;
  const std::string ruta_enchufe = c / "enchufe";
  ASSERT_LT(ruta_enchufe.size(), sizeof direccion.sun_path);
  std::strcpy(direccion.sun_path, ruta_enchufe.c_str());
  ASSERT_EQ(bind(enchufe, reinterpret_cast<const sockaddr*>(&direccion), sizeof direccion), 0);
  const Terminal terminal;
  ASSERT_FALSE(terminal.ruta().empty()) << "no pseudo-terminal to be had";

  const std::string no_hay = std::strerror(ENOENT);
  const struct {
    std::string ruta;
    std::string error;
  } casos[] = {
      {c / "tubo", no_es("a FIFO")},
      {c / "enlace_al_tubo", no_es("a FIFO")},
      {c / "adentro", no_es("a folder")},
      {"/dev/zero", no_es("a device")},
      {"/dev/null", no_es("a device")},
      {c / "enlace_a_cero", no_es("a device")},
      {terminal.ruta(), no_es("a device")},
      {ruta_enchufe, no_es("a socket")},
      {c / "no-esta", no_hay},
      {c / "enlace_roto", no_hay},
  };
  for (const auto& caso : casos) {
    const Lectura l = leer(caso.ruta, 1 << 20);
    EXPECT_FALSE(l.ok) << caso.ruta;
    EXPECT_EQ(l.error, caso.error) << caso.ruta;
    std::string bytes;
    std::string error;
    EXPECT_FALSE(leer_principio(caso.ruta, 1 << 20, kQue, bytes, error));
    EXPECT_EQ(error, caso.error) << caso.ruta;
  }
  close(enchufe);
}

// Where the caller waits on a stream itself, a FIFO is opened at once, writer or none, and
// said to be one; the rest is refused as before.
TEST(LeerArchivo, OpensAFifoForACallerThatWaits) {
  Carpeta c;
  ASSERT_EQ(mkfifo((c / "tubo").c_str(), 0600), 0);
  escribir(c / "archivo", "x");
  bool espera = false;
  std::string error;
  const int fd = abrir_para_leer(c / "tubo", kQue, true, espera, error);
  ASSERT_GE(fd, 0) << error;
  EXPECT_TRUE(espera);
  EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  close(fd);
  const int archivo = abrir_para_leer(c / "archivo", kQue, true, espera, error);
  ASSERT_GE(archivo, 0) << error;
  EXPECT_FALSE(espera);
  close(archivo);
  EXPECT_EQ(abrir_para_leer("/dev/zero", kQue, true, espera, error), -1);
  EXPECT_EQ(error, no_es("a device"));
  EXPECT_EQ(abrir_para_leer(c.ruta(), kQue, true, espera, error), -1);
  EXPECT_EQ(error, no_es("a folder"));
}

// A file its reader may not read gives the system's reason. The superuser reads anything, so
// as root the reading is done by a child that has become nobody.
TEST(LeerArchivo, SaysWhyAFileCannotBeRead) {
  Carpeta c;
  const std::string ruta = c / "cerrado";
  escribir(ruta, "secreto");
  ASSERT_EQ(chmod(ruta.c_str(), 0), 0);
  ASSERT_EQ(chmod(c.ruta().c_str(), 0755), 0);
  const std::string esperado = std::strerror(EACCES);
  if (geteuid() != 0) {
    const Lectura l = leer(ruta, 100);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.error, esperado);
    return;
  }
  const pid_t hijo = fork();
  ASSERT_GE(hijo, 0);
  if (hijo == 0) {
    constexpr uid_t kNadie = 65534;
    if (setgid(kNadie) != 0 || setuid(kNadie) != 0) {
      _exit(3);
    }
    const Lectura l = leer(ruta, 100);
    _exit(!l.ok && l.error == esperado ? 0 : 1);
  }
  int estado = 0;
  ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << "3: cannot become nobody; 1: the file was read, or "
                                       "refused with another reason";
}

}  // namespace
