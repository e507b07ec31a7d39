// sandbox-replay stopped by a signal, and its error lines: a run cut short is never reported
// as a whole one, and no error line carries the script's raw bytes to the terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/replay.h"

namespace {

using Reloj = std::chrono::steady_clock;

// Room for a slow, busy machine: every wait polls for what it expects until this runs out.
constexpr auto kPaciencia = std::chrono::seconds(120);

// The tool running from the build folder, its standard output and error on pipes.
class Proceso {
 public:
  explicit Proceso(const std::string& guion) {
    int salida[2];
    int errores[2];
    if (pipe(salida) != 0 || pipe(errores) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      dup2(salida[1], STDOUT_FILENO);
      dup2(errores[1], STDERR_FILENO);
      close(salida[0]);
      close(errores[0]);
      execl("./sandbox-replay", "sandbox-replay", guion.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(salida[1]);
    close(errores[1]);
    salida_ = salida[0];
    errores_ = errores[0];
  }
  ~Proceso() {
    if (pid_ > 0 && estado_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(salida_);
    close(errores_);
  }

  bool arrancado() const { return pid_ > 0; }

  // Reads standard output until it holds the text; false if the tool ends or time runs out.
  bool esperar_salida(const std::string& texto) {
    const auto limite = Reloj::now() + kPaciencia;
    while (salida.find(texto) == std::string::npos) {
      if (Reloj::now() > limite || !leer(salida_, salida, 1000)) {
        return false;
      }
    }
    return true;
  }

  // Both pipes to their end, then the exit status: 128 + N for a death by signal N.
  int terminar() {
    const auto limite = Reloj::now() + kPaciencia;
    bool abierta_salida = true;
    bool abierta_errores = true;
    while ((abierta_salida || abierta_errores) && Reloj::now() < limite) {
      if (abierta_salida) {
        abierta_salida = leer(salida_, salida, 100);
      }
      if (abierta_errores) {
        abierta_errores = leer(errores_, errores, 100);
      }
    }
    int estado = 0;
    waitpid(pid_, &estado, 0);
    estado_ = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return estado_;
  }

  void senal(int numero) const { kill(pid_, numero); }

  std::string salida;
  std::string errores;

 private:
  // What is there within the wait, appended; false at the end of the pipe.
  static bool leer(int fd, std::string& destino, int milisegundos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, milisegundos) <= 0) {
      return true;
    }
    char bloque[4096];
    const ssize_t n = read(fd, bloque, sizeof bloque);
    if (n <= 0) {
      return false;
    }
    destino.append(bloque, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int salida_ = -1;
  int errores_ = -1;
  int estado_ = -1;
};

std::string escribir_guion(const std::string& texto) {
  char ruta[] = "/tmp/sandbox-senalesXXXXXX";
  const int fd = mkstemp(ruta);
  close(fd);
  std::ofstream(ruta) << texto;
  return ruta;
}

class Interrumpido : public ::testing::TestWithParam<int> {};

// The selection's console line shows the passes are under way; the signal then comes in the
// middle of a run of 2^31 - 1 passes.
TEST_P(Interrumpido, NoDumpAMessageAndTheSignalsStatus) {
  const std::string guion = escribir_guion("at 0 keydown p\nat 1 keyup p\nrun 2147483647\n");
  Proceso herramienta(guion);
  ASSERT_TRUE(herramienta.arrancado());
  ASSERT_TRUE(herramienta.esperar_salida("Cuerpo cambiado: 1\n")) << herramienta.salida;
  herramienta.senal(GetParam());
  EXPECT_EQ(herramienta.terminar(), 128 + GetParam());
  std::remove(guion.c_str());

  Volcado v;
  leer_volcado(herramienta.salida, v);
  EXPECT_EQ(v.frame, -1) << herramienta.salida;
  EXPECT_EQ(herramienta.salida.find("frame"), std::string::npos) << herramienta.salida;
  EXPECT_EQ(herramienta.salida, "Cuerpo cambiado: 1\n");
  EXPECT_NE(herramienta.errores.find("interrupted by signal " + std::to_string(GetParam())),
            std::string::npos)
      << herramienta.errores;
  EXPECT_NE(herramienta.errores.find("of 2147483647 passes"), std::string::npos)
      << herramienta.errores;
}

INSTANTIATE_TEST_SUITE_P(Senales, Interrumpido, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == SIGTERM ? std::string("SIGTERM")
                                                        : std::string("SIGINT");
                         });

// Only the final newline of the one error line is below a space: no escape sequence, no
// NUL, no bell reaches the terminal.
bool limpia(const std::string& linea) {
  for (std::size_t i = 0; i + 1 < linea.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(linea[i]);
    if (c < 0x20 || c >= 0x7f) {
      return false;
    }
  }
  return !linea.empty() && linea.back() == '\n';
}

TEST(ErroresDelGuion, AHugeLineGivesOneShortLine) {
  const Volcado v = reproducir_guion("at 0 " + std::string(10'000'000, 'k') + " p\nrun 5\n");
  EXPECT_EQ(v.estado, 2);
  EXPECT_EQ(v.salida, "");
  EXPECT_LT(v.errores.size(), 300u) << v.errores.substr(0, 300);
  EXPECT_TRUE(limpia(v.errores)) << v.errores.substr(0, 300);
  EXPECT_NE(v.errores.find("line 1: longer than 1024 bytes"), std::string::npos)
      << v.errores.substr(0, 300);
}

TEST(ErroresDelGuion, ControlBytesAndNulAreShownEscaped) {
  const Volcado v =
      reproducir_guion(std::string("run 3\nat 3 \x1b]0;title\x07\0x\r keydown p\n", 35));
  EXPECT_EQ(v.estado, 2);
  EXPECT_TRUE(limpia(v.errores)) << v.errores;
  EXPECT_NE(v.errores.find("line 2: unknown event '\\x1b]0;title\\x07\\x00x'"), std::string::npos)
      << v.errores;
}

// Events no pass takes are an error of the script, named by its line; nothing runs.
TEST(ErroresDelGuion, EventsThatWouldNeverArriveAreRefused) {
  const Volcado tarde = reproducir_guion("at 0 keydown p\nat 1 keyup p\nat 40 keydown p\nrun 40\n");
  EXPECT_EQ(tarde.estado, 2);
  EXPECT_EQ(tarde.salida, "");
  EXPECT_NE(tarde.errores.find("line 3: the event at pass 40 is never taken"), std::string::npos)
      << tarde.errores;
  std::string rafaga;
  for (int i = 0; i < 1000; ++i) {
    rafaga += i % 2 == 0 ? "at 0 keydown p\n" : "at 0 keyup p\n";
  }
  const Volcado cola = reproducir_guion(rafaga + "run 600\n");
  EXPECT_EQ(cola.estado, 2);
  EXPECT_EQ(cola.salida, "");
  EXPECT_NE(cola.errores.find("line 601: the event at pass 0 is never taken"), std::string::npos)
      << cola.errores;
  const Volcado justo = reproducir_guion(rafaga + "run 1000\n");
  EXPECT_EQ(justo.estado, 0) << justo.errores;
  EXPECT_EQ(justo.frame, 1000);
}

}  // namespace
