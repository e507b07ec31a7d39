// Where a script comes from, with the real programs: what can hold no script is refused with
// its reason, and a wait for a writer that never comes ends with a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "support/carpeta_temporal.h"

namespace {

using Reloj = std::chrono::steady_clock;

// Room for a slow, busy machine: every wait polls for what it expects until this runs out.
constexpr auto kPaciencia = std::chrono::seconds(120);

// A program that reads without bound is stopped long before it takes the machine's memory.
constexpr long kMemoriaMaximaKb = 512 * 1024;

// A line of /proc/PID/status, as a number (kB or a hexadecimal mask); -1 when it is not there.
long long estado_proc(pid_t pid, const std::string& clave, int base) {
  std::ifstream archivo("/proc/" + std::to_string(pid) + "/status");
  std::string linea;
  while (std::getline(archivo, linea)) {
    if (linea.rfind(clave + ":", 0) == 0) {
      return std::stoll(linea.substr(clave.size() + 1), nullptr, base);
    }
  }
  return -1;
}

// One of the programs, from the build folder, its standard error on a file and its standard
// input given; the three stopping signals at their default action, whatever the runner set.
class Programa {
 public:
  Programa(const std::vector<std::string>& argumentos, int entrada) {
    char plantilla[] = "/tmp/guion-fuentes-XXXXXX";
    const int errores = mkstemp(plantilla);
    errores_ = plantilla;
    pid_ = fork();
    if (pid_ == 0) {
      for (int s : {SIGINT, SIGTERM, SIGHUP}) {
        signal(s, SIG_DFL);
      }
      sigset_t ninguna;
      sigemptyset(&ninguna);
      sigprocmask(SIG_SETMASK, &ninguna, nullptr);
      const int nulo = open("/dev/null", O_RDWR);
      dup2(entrada >= 0 ? entrada : nulo, STDIN_FILENO);
      dup2(nulo, STDOUT_FILENO);
      dup2(errores, STDERR_FILENO);
      setenv("SDL_VIDEODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (const std::string& a : argumentos) {
        argv.push_back(const_cast<char*>(a.c_str()));
      }
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(errores);
  }
  ~Programa() {
    if (pid_ > 0 && !terminado_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::remove(errores_.c_str());
  }

  // Polls until the program has its own handlers for all three signals in place.
  bool atrapa_senales() const {
    const long long todas = (1LL << (SIGINT - 1)) | (1LL << (SIGTERM - 1)) | (1LL << (SIGHUP - 1));
    const auto limite = Reloj::now() + kPaciencia;
    while (Reloj::now() < limite) {
      if ((estado_proc(pid_, "SigCgt", 16) & todas) == todas) {
        return true;
      }
      usleep(20'000);
    }
    return false;
  }

  void senal(int numero) const { kill(pid_, numero); }

  // The exit status, 128 + N for a death by signal N; -1 when it runs out of time or grows
  // past kMemoriaMaximaKb, and is killed.
  int terminar() {
    const auto limite = Reloj::now() + kPaciencia;
    while (Reloj::now() < limite) {
      int estado = 0;
      if (waitpid(pid_, &estado, WNOHANG) == pid_) {
        terminado_ = true;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
      }
      if (estado_proc(pid_, "VmRSS", 10) > kMemoriaMaximaKb) {
        break;
      }
      usleep(20'000);
    }
    return -1;
  }

  std::string errores() const {
    std::ifstream archivo(errores_);
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
  }

 private:
  pid_t pid_ = -1;
  bool terminado_ = false;
  std::string errores_;
};

// A folder of the test's own, removed with what it holds.
class Carpeta {
 public:
  Carpeta() { ruta = carpeta_temporal("guion-fuentes-carpeta"); }
  ~Carpeta() {
    std::remove((ruta + "/fifo").c_str());
    rmdir(ruta.c_str());
  }
  std::string ruta;
};

struct Herramienta {
  const char* nombre;
  std::vector<std::string> argumentos;  // the script's path follows
};

const Herramienta kHerramientas[] = {
    {"sandbox-replay", {"./sandbox-replay"}},
    {"sandbox", {"./sandbox", "--replay"}},
};

std::vector<std::string> con(const Herramienta& h, const std::string& guion) {
  std::vector<std::string> a = h.argumentos;
  a.push_back(guion);
  return a;
}

// A device streams without end, a folder reads as nothing: neither is read, and the one line
// says why, with the status of a bad script.
TEST(FuentesDelGuion, WhatHoldsNoScriptIsRefusedWithItsReason) {
  Carpeta carpeta;
  struct Caso {
    std::string ruta;
    std::string motivo;
  };
  const Caso casos[] = {
      {"/dev/zero", "is a device, not a script"},
      {"/dev/urandom", "is a device, not a script"},
      {carpeta.ruta, "is a folder, not a script"},
  };
  for (const Herramienta& h : kHerramientas) {
    for (const Caso& c : casos) {
      Programa p(con(h, c.ruta), -1);
      EXPECT_EQ(p.terminar(), 2) << h.nombre << " " << c.ruta;
      EXPECT_EQ(p.errores(), std::string(h.nombre) + ": " + c.ruta + ": " + c.motivo + "\n");
    }
  }
  // The same through standard input.
  const int cero = open("/dev/zero", O_RDONLY);
  Programa p({"./sandbox-replay", "-"}, cero);
  close(cero);
  EXPECT_EQ(p.terminar(), 2);
  EXPECT_EQ(p.errores(), "sandbox-replay: -: standard input is a device, not a script\n");
}

// Waiting for a writer that never comes: a FIFO nobody opens, a pipe whose writer sends
// nothing. The signal ends the wait, with the status of a death by it.
class Espera : public ::testing::TestWithParam<int> {};

TEST_P(Espera, ASignalEndsTheWaitForTheScript) {
  const int numero = GetParam();
  Carpeta carpeta;
  const std::string fifo = carpeta.ruta + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  struct Caso {
    std::vector<std::string> argumentos;
    int entrada;
    bool propias;  // the program catches the signal itself, and says so
  };
  const Caso casos[] = {
      {{"./sandbox-replay", fifo}, -1, true},
      {{"./sandbox-replay", "-"}, tubo[0], true},
      {{"./sandbox", "--replay", fifo}, -1, false},
  };
  for (const Caso& c : casos) {
    Programa p(c.argumentos, c.entrada);
    if (c.propias) {
      ASSERT_TRUE(p.atrapa_senales()) << c.argumentos[1];
    }
    p.senal(numero);
    EXPECT_EQ(p.terminar(), 128 + numero) << c.argumentos[0] << " " << c.argumentos[1];
    if (c.propias) {
      EXPECT_EQ(p.errores(), "sandbox-replay: interrupted by signal " + std::to_string(numero) +
                                 " (" + strsignal(numero) +
                                 ") while reading the script; no state printed\n");
    }
  }
  close(tubo[0]);
  close(tubo[1]);
}

INSTANTIATE_TEST_SUITE_P(Senales, Espera, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

// A writer that comes late is waited for: the FIFO's script is played whole.
TEST(FuentesDelGuion, AFifoIsReadOnceItsWriterComes) {
  Carpeta carpeta;
  const std::string fifo = carpeta.ruta + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Programa p({"./sandbox-replay", fifo}, -1);
  ASSERT_TRUE(p.atrapa_senales());
  {
    std::ofstream escritor(fifo);
    escritor << "at 1 keydown p\nrun 5\n";
  }
  EXPECT_EQ(p.terminar(), 0) << p.errores();
  EXPECT_EQ(p.errores(), "");
}

}  // namespace
