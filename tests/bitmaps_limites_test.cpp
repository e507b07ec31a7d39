// bitmaps_limites_test - the real program, headless, started with bitmaps that claim more than
// it could ever show, or that are not files at all: it refuses each with one line naming the
// file, promptly, and no bitmap it accepts takes it far beyond its normal footprint.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "render/cargar_bmp.h"
#include "support/bytes_bmp.h"
#include "support/piezas.h"

namespace {

namespace fs = std::filesystem;

// The memory a hostile file may add to the program's normal peak: a few tens of megabytes.
constexpr long kMargenKb = 48 * 1024;

// Draws the pictures with every sprite (a drop and a duplicate included), then wipes the
// circles three times: each wipe makes a fresh layer from the background.
constexpr const char* kGuion =
    "at 0 motion 1399 300\n"
    "at 1 keydown c\nat 2 keyup c\nat 3 keydown c\nat 4 keyup c\n"
    "at 5 keydown b\nat 6 keyup b\nat 7 keydown b\nat 8 keyup b\n"
    "at 9 motion 1000 300\nat 10 buttondown\nat 11 motion 1000 360\nat 13 buttonup\n"
    "at 24 keydown l\nat 25 keyup l\nat 34 keydown l\nat 35 keyup l\n"
    "at 44 keydown l\nat 45 keyup l\n"
    "run 50\n";

constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;

// The file and info headers of a w by h picture, with a palette of grey levels for a depth
// of 8 bits or less; the pixels start right after.
std::string cabecera(std::int32_t w, std::int32_t h, int bits, std::uint32_t compresion = 0) {
  const int colores = bits <= 8 ? 1 << bits : 0;
  std::string info;
  u32(info, 40);
  u32(info, static_cast<std::uint32_t>(w));
  u32(info, static_cast<std::uint32_t>(h));
  u16(info, 1);
  u16(info, static_cast<std::uint32_t>(bits));
  u32(info, compresion);
  u32(info, 0);
  u32(info, 2835);
  u32(info, 2835);
  u32(info, static_cast<std::uint32_t>(colores));
  u32(info, 0);
  for (int i = 0; i < colores; ++i) {
    const char g = static_cast<char>(i * 255 / std::max(1, colores - 1));
    info += std::string{g, g, g, '\0'};
  }
  const auto desplazamiento = static_cast<std::uint32_t>(14 + info.size());
  std::string a = "BM";
  u32(a, desplazamiento);  // the file's size: nothing reads it
  u32(a, 0);
  u32(a, desplazamiento);
  return a + info;
}

// Bytes of one stored row, padded to four.
std::int64_t bytes_fila(std::int64_t w, int bits) {
  return (w * bits + 31) / 32 * 4;
}

void escribir(const fs::path& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    throw std::runtime_error("cannot write " + ruta.string());
  }
}

// The headers, then holes up to the given size: every row the header claims is there, as
// far as the file's size can tell, yet it takes no room on the disk.
void escribir_disperso(const fs::path& ruta, const std::string& cabeza, std::uintmax_t tamano) {
  escribir(ruta, cabeza);
  fs::resize_file(ruta, tamano);
}

// An uncompressed 32-bit picture whose rows are all holes.
void disperso_32(const fs::path& ruta, std::int32_t w, std::int32_t h) {
  const std::string c = cabecera(w, h, 32);
  escribir_disperso(ruta, c, c.size() + static_cast<std::uintmax_t>(bytes_fila(w, 32)) * h);
}

// A run-length picture of a single end mark: a few bytes for any claimed size.
void solo_runs(const fs::path& ruta, std::int32_t w, std::int32_t h, std::uint32_t compresion) {
  escribir(ruta, cabecera(w, h, compresion == kRle8 ? 8 : 4, compresion) + std::string("\0\1", 2));
}

// A whole sprite of pure red and its fill in alternate pixels: the colour key's worst case.
void damero(const fs::path& ruta, const Pieza& p, std::int32_t w, std::int32_t h) {
  std::string a = cabecera(w, h, 32);
  a.reserve(a.size() + static_cast<std::size_t>(w) * h * 4);
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const bool rojo = (x + y) % 2 == 0;
      a += std::string{static_cast<char>(rojo ? 0 : p.b), static_cast<char>(rojo ? 0 : p.g),
                       static_cast<char>(rojo ? 255 : p.r), '\0'};
    }
  }
  escribir(ruta, a);
}

void fifo(const fs::path& ruta) {
  if (mkfifo(ruta.c_str(), 0600) != 0) {
    throw std::runtime_error("cannot make the FIFO " + ruta.string());
  }
}

// The one-line reasons, as far as the test needs to tell them apart.
constexpr const char* kDemasiados = "more than the";
constexpr const char* kLadoLargo = "a side longer than";
constexpr const char* kFifo = "is a FIFO, not a bitmap";
constexpr const char* kCarpeta = "is a folder, not a bitmap";
constexpr const char* kDispositivo = "is a device, not a bitmap";
constexpr const char* kCorta = "the header is cut short";
constexpr const char* kCorre = nullptr;

struct Caso {
  const char* nombre;
  const char* ruta;    // the bitmap replaced
  const char* espera;  // part of the error line, or kCorre: the program runs with it
  void (*hacer)(const fs::path& ruta, const Pieza& p);
};

const Caso kCasos[] = {
    // About a kilobyte: a full palette and one end mark for 67 million pixels.
    {"rle8_de_8192_al_cuadrado", "Fondo/fondo.bmp", kDemasiados,
     [](const fs::path& r, const Pieza&) { solo_runs(r, 8192, 8192, kRle8); }},
    {"rle4_de_8192_al_cuadrado", "vorbiko.bmp", kDemasiados,
     [](const fs::path& r, const Pieza&) { solo_runs(r, 8192, 8192, kRle4); }},
    {"rle8_mas_ancha_que_el_limite", "Fondo/norte.bmp", kLadoLargo,
     [](const fs::path& r, const Pieza&) { solo_runs(r, 8193, 1, kRle8); }},
    {"rle8_de_arriba_abajo_desmesurada", "Fondo/fondo.bmp", kLadoLargo,
     [](const fs::path& r, const Pieza&) { solo_runs(r, 100, INT32_MIN, kRle8); }},
    // A gigabyte on paper, a few kilobytes on the disk: its size is no measure of it.
    {"disperso_de_un_gigabyte", "Fondo/fondo.bmp", kLadoLargo,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 16384, 16384); }},
    {"disperso_de_256_MiB", "Fondo/fondo.bmp", kDemasiados,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 8192, 8192); }},
    {"fondo_una_fila_de_mas", "Fondo/fondo.bmp", kDemasiados,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 2800, 1201); }},
    {"pieza_una_fila_de_mas", "Fondo/sur.bmp", kDemasiados,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 1400, 601); }},
    {"sprite_una_fila_de_mas", "povorbik.bmp", kDemasiados,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 600, 1401); }},
    {"sprite_mas_ancho_que_el_limite", "drops.bmp", kLadoLargo,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 8193, 1); }},
    // The old core header's 16-bit sizes.
    {"nucleo_de_65535_al_cuadrado", "Fondo/logo.bmp", kLadoLargo,
     [](const fs::path& r, const Pieza&) {
       std::string a = "BM";
       u32(a, 26);
       u32(a, 0);
       u32(a, 26);
       u32(a, 12);
       u16(a, 65535);
       u16(a, 65535);
       u16(a, 1);
       u16(a, 24);
       escribir_disperso(r, a, a.size() + std::uintmax_t{65535} * bytes_fila(65535, 24));
     }},
    {"cabecera_cortada", "Fondo/fondo.bmp", kCorta,
     [](const fs::path& r, const Pieza&) { escribir(r, cabecera(1400, 600, 32).substr(0, 40)); }},
    {"firma_y_poco_mas", "Fondo/este.bmp", kCorta,
     [](const fs::path& r, const Pieza&) { escribir(r, std::string("BM\x10\0\0\0\0\0", 8)); }},
    {"nucleo_cortado", "vorbik.bmp", kCorta,
     [](const fs::path& r, const Pieza&) {
       std::string a = "BM";
       u32(a, 26);
       u32(a, 0);
       u32(a, 26);
       u32(a, 12);
       u16(a, 65535);
       escribir(r, a);
     }},
    {"fifo", "Fondo/fondo.bmp", kFifo, [](const fs::path& r, const Pieza&) { fifo(r); }},
    // The first file the program opens, before the window exists.
    {"fifo_en_el_primer_sprite", "povorbik.bmp", kFifo,
     [](const fs::path& r, const Pieza&) { fifo(r); }},
    {"enlace_a_un_fifo", "Fondo/se.bmp", kFifo,
     [](const fs::path& r, const Pieza&) {
       fifo(r.parent_path() / "tuberia");
       fs::create_symlink("tuberia", r);
     }},
    {"carpeta", "Fondo/fondo.bmp", kCarpeta,
     [](const fs::path& r, const Pieza&) { fs::create_directory(r); }},
    {"enlace_a_dev_zero", "Fondo/fondo.bmp", kDispositivo,
     [](const fs::path& r, const Pieza&) { fs::create_symlink("/dev/zero", r); }},
    {"enlace_a_dev_null", "drops.bmp", kDispositivo,
     [](const fs::path& r, const Pieza&) { fs::create_symlink("/dev/null", r); }},
    {"enlace_roto", "Fondo/logo2.bmp", "No such file",
     [](const fs::path& r, const Pieza&) { fs::create_symlink("no_existe.bmp", r); }},
    // Exactly at the caps: these load, and bound what any file can make the program take.
    {"fondo_de_cuatro_ventanas", "Fondo/fondo.bmp", kCorre,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 2800, 1200); }},
    {"fondo_de_ancho_maximo", "Fondo/fondo.bmp", kCorre,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 8192, 410); }},
    {"pieza_de_una_ventana", "Fondo/norte.bmp", kCorre,
     [](const fs::path& r, const Pieza&) { disperso_32(r, 1400, 600); }},
    {"sprite_de_una_ventana_en_damero", "povorbik.bmp", kCorre,
     [](const fs::path& r, const Pieza& p) { damero(r, p, 1400, 600); }},
    {"gota_de_una_ventana_en_damero", "vorbiko.bmp", kCorre,
     [](const fs::path& r, const Pieza& p) { damero(r, p, 600, 1400); }},
    // A gigabyte of holes after the rows: only the rows the header claims are read.
    {"fondo_seguido_de_un_gigabyte", "Fondo/fondo.bmp", kCorre,
     [](const fs::path& r, const Pieza&) {
       escribir_disperso(r, cabecera(1400, 600, 32), std::uintmax_t{1} << 30);
     }},
};

std::string leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct Ejecucion {
  bool terminada = false;  // false: still running after the limit, then killed
  int codigo = -1;         // exit status; 128 + n for signal n
  long pico_kb = 0;        // peak resident memory
  double cpu_s = 0;        // user and system time
};

double segundos(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs the replay tool on the script in the working folder, its output into salida and
// errores, and measures its CPU time and peak memory. GNU time measures the peak: a child
// forked from this process would count the tester's own peak as its own. A healthy run,
// refused or not, takes a small fraction of the limit, which only stops a hang.
Ejecucion ejecutar() {
  Ejecucion e;
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);  // the tool and its timer are stopped together
    const int salida = open("salida", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int errores = open("errores", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (salida < 0 || errores < 0 || dup2(salida, 1) < 0 || dup2(errores, 2) < 0) {
      _exit(126);
    }
    execl("/usr/bin/time", "time", "-f", "%M", "-o", "medida", SANDBOX_REPLAY, "guion",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "cannot start the program";
    return e;
  }
  setpgid(pid, pid);  // also here, so that no kill can come before the child's own call
  int estado = 0;
  rusage uso{};
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (true) {
    const pid_t r = wait4(pid, &estado, WNOHANG, &uso);
    if (r == pid) {
      e.terminada = true;
      break;
    }
    if (r < 0 || std::chrono::steady_clock::now() > limite) {
      kill(-pid, SIGKILL);
      waitpid(pid, &estado, 0);
      return e;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  e.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
  // Its last line; a line before it tells a failed status or a signal.
  std::istringstream medida(leer("medida"));
  std::string linea;
  std::string ultima;
  while (std::getline(medida, linea)) {
    ultima = linea;
  }
  std::istringstream(ultima) >> e.pico_kb;
  e.cpu_s = segundos(uso.ru_utime) + segundos(uso.ru_stime);
  EXPECT_NE(e.codigo, 127) << "cannot run /usr/bin/time";
  EXPECT_GT(e.pico_kb, 0) << "no measure from /usr/bin/time: " << leer("medida");
  return e;
}

// The sanitizers keep freed memory aside and map shadow memory: peaks say nothing there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPicosFiables = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPicosFiables = false;
#else
constexpr bool kPicosFiables = true;
#endif
#else
constexpr bool kPicosFiables = true;
#endif

class BitmapLimite : public ::testing::TestWithParam<Caso> {
 protected:
  // The normal footprint: the same script with the fifteen bitmaps as they are.
  static void SetUpTestSuite() {
    CarpetaPiezas carpeta;
    carpeta.escribir("guion", kGuion);
    normal_ = ejecutar();
    ASSERT_TRUE(normal_.terminada && normal_.codigo == 0) << leer("errores");
    std::printf("normal: peak %ld KiB, %.3f s of CPU\n", normal_.pico_kb, normal_.cpu_s);
  }

  static Ejecucion normal_;
};

Ejecucion BitmapLimite::normal_;

TEST_P(BitmapLimite, SeRechazaConUnaLineaOCorreSinExcederse) {
  ASSERT_GT(normal_.pico_kb, 0) << "no normal run to compare with";
  const Caso& c = GetParam();
  CarpetaPiezas carpeta;
  const fs::path ruta = fs::path(carpeta.ruta()) / c.ruta;
  carpeta.quitar(c.ruta);
  c.hacer(ruta, pieza(c.ruta));
  carpeta.escribir("guion", kGuion);

  const Ejecucion e = ejecutar();
  ASSERT_TRUE(e.terminada) << "still running after the limit: killed";
  // A shell says 128 + n for a signal, and so does the timer.
  ASSERT_LT(e.codigo, 126) << "exit status " << e.codigo << "\n" << leer("errores");
  const int codigo = e.codigo;
  const std::string errores = leer("errores");
  std::printf("%s: peak %ld KiB (%+ld KiB), %.3f s of CPU (%.2f x normal)\n", c.nombre, e.pico_kb,
              e.pico_kb - normal_.pico_kb, e.cpu_s, e.cpu_s / std::max(normal_.cpu_s, 1e-3));
  if (kPicosFiables) {
    EXPECT_LE(e.pico_kb, normal_.pico_kb + kMargenKb) << "normal peak " << normal_.pico_kb;
  }

  if (c.espera == kCorre) {
    EXPECT_EQ(codigo, 0) << errores;
    EXPECT_EQ(errores, "");
    EXPECT_NE(leer("salida").find("frame 50\n"), std::string::npos) << leer("salida");
  } else {
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(leer("salida"), "");
    ASSERT_FALSE(errores.empty());
    EXPECT_EQ(errores.find('\n'), errores.size() - 1) << "not one line:\n" << errores;
    // Read from the data folder the test named, not from beside the program.
    EXPECT_EQ(errores.rfind("sandbox-replay: cannot load " + ruta.string() + ": ", 0), 0u)
        << errores;
    EXPECT_NE(errores.find(c.espera), std::string::npos) << errores;
  }
}

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.ruta << ' ' << c.nombre;
}

std::string nombre(const ::testing::TestParamInfo<Caso>& info) {
  return info.param.nombre;
}

INSTANTIATE_TEST_SUITE_P(Archivos, BitmapLimite, ::testing::ValuesIn(kCasos), nombre);

// A header rewritten in place, over and over, while the loader runs: between a picture of
// 8 x 8 and one that claims 16384 x 16384, both in runs of 8 bits that end at once. Whatever
// moment each load catches, the picture decoded is the one whose header passed the caps.
TEST(BitmapReescrito, LoQueSeDecodificaEsLoQueSeComprobo) {
  const std::string pequena = cabecera(8, 8, 8, kRle8) + std::string("\0\1", 2);
  std::string campos;
  u32(campos, 16384);
  u32(campos, 16384);
  std::string enorme = pequena;
  enorme.replace(18, 8, campos);
  char ruta[] = "/tmp/bitmap-reescrito-XXXXXX";
  const int fd = mkstemp(ruta);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, pequena.data(), pequena.size()), static_cast<ssize_t>(pequena.size()));

  std::atomic<bool> seguir{true};
  std::thread escritor([&] {
    for (bool grande = true; seguir; grande = !grande) {
      const std::string& de = grande ? enorme : pequena;
      if (pwrite(fd, de.data() + 18, 8, 18) != 8) {
        return;
      }
    }
  });
  // Each refusal prints its line: kept off the test's output.
  std::fflush(stderr);
  const int errores = dup(STDERR_FILENO);
  const int nulo = open("/dev/null", O_WRONLY);
  dup2(nulo, STDERR_FILENO);
  constexpr int kIntentos = 2000;
  int cargadas = 0;
  int desmedidas = 0;
  std::map<std::string, int> motivos;
  for (int i = 0; i < kIntentos; ++i) {
    SDL_Surface* s = cargar_bmp(ruta, kPixelesPieza);
    if (s != nullptr) {
      ++cargadas;
      desmedidas += s->w != 8 || s->h != 8;
      SDL_FreeSurface(s);
    } else {
      ++motivos[SDL_GetError()];
    }
  }
  seguir = false;
  escritor.join();
  std::fflush(stderr);
  dup2(errores, STDERR_FILENO);
  close(errores);
  close(nulo);
  close(fd);
  std::remove(ruta);
  std::printf("%d of %d loads read the small picture\n", cargadas, kIntentos);
  for (const auto& [motivo, veces] : motivos) {
    std::printf("%d refused: %s\n", veces, motivo.c_str());
  }
  EXPECT_EQ(desmedidas, 0) << "pictures larger than the caps decoded, of " << kIntentos;
}

}  // namespace
