// grabacion - a session written down as it is played: the line of each event, the file, and
// a recorded session replayed to the last bit.
#include "formatos/grabacion.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "harness/azar.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "support/captura.h"
#include "support/carpeta_temporal.h"
#include "support/replay.h"

namespace {

// A fresh path in a folder of its own, removed with it.
class Carpeta {
 public:
  Carpeta() { ruta_ = carpeta_temporal("grabacion-test"); }
  ~Carpeta() {
    for (std::string otro = primero_otro(); !otro.empty(); otro = primero_otro()) {
      std::remove(otro.c_str());
    }
    std::remove(archivo().c_str());
    rmdir(ruta_.c_str());
  }
  std::string archivo() const { return ruta_ + "/sesion.txt"; }

  // The path of a file beside the recording, empty when there is none.
  std::string primero_otro() const {
    std::string otro;
    DIR* d = opendir(ruta_.c_str());
    for (dirent* e = d != nullptr ? readdir(d) : nullptr; e != nullptr && otro.empty();
         e = readdir(d)) {
      const std::string nombre = e->d_name;
      if (nombre != "." && nombre != ".." && nombre != "sesion.txt") {
        otro = ruta_ + "/" + nombre;
      }
    }
    if (d != nullptr) {
      closedir(d);
    }
    return otro;
  }

  // Files in the folder beside the recording.
  int otros() const {
    int n = 0;
    DIR* d = opendir(ruta_.c_str());
    for (dirent* e = d != nullptr ? readdir(d) : nullptr; e != nullptr; e = readdir(d)) {
      const std::string nombre = e->d_name;
      n += nombre != "." && nombre != ".." && nombre != "sesion.txt";
    }
    if (d != nullptr) {
      closedir(d);
    }
    return n;
  }

 private:
  std::string ruta_;
};

TEST(Grabacion, EveryEventTheProgramActsOnHasALineThatReadsBackAsIt) {
  struct Caso {
    SDL_Event evento;
    const char* linea;
  };
  const Caso casos[] = {
      {pulsar(SDLK_p), "at 7 keydown p"},
      {soltar(SDLK_RIGHT), "at 7 keyup right"},
      {pulsar(SDLK_ESCAPE), "at 7 keydown escape"},
      {soltar(SDLK_SPACE), "at 7 keyup space"},
      {mover(1399, 0, -4, 9, SDL_BUTTON(SDL_BUTTON_LEFT)), "at 7 motion 1399 0"},
      {mover(65535, 65535), "at 7 motion 65535 65535"},
      // The program draws with any button, the wheel's included, wherever it is pressed.
      {boton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 6), "at 7 buttondown"},
      {boton(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN), "at 7 buttonup"},
      {cierre(), "at 7 quit"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(linea_de_evento(7, c.evento), c.linea);
    Guion g;
    std::string error;
    std::istringstream texto(std::string(c.linea) + "\nrun 8\n");
    ASSERT_TRUE(leer_guion(texto, g, error)) << c.linea << ": " << error;
    ASSERT_EQ(g.eventos.size(), 1u);
    EXPECT_EQ(g.eventos[0].pasada, 7);
    const SDL_Event& leido = g.eventos[0].evento;
    EXPECT_EQ(leido.type, c.evento.type) << c.linea;
    if (leido.type == SDL_KEYDOWN || leido.type == SDL_KEYUP) {
      EXPECT_EQ(leido.key.keysym.sym, c.evento.key.keysym.sym) << c.linea;
    }
    if (leido.type == SDL_MOUSEMOTION) {
      EXPECT_EQ(leido.motion.x, c.evento.motion.x) << c.linea;
      EXPECT_EQ(leido.motion.y, c.evento.motion.y) << c.linea;
    }
  }
}

TEST(Grabacion, EventsTheProgramIgnoresHaveNoLine) {
  const SDL_Event ignorados[] = {
      pulsar(SDLK_a),          soltar(SDLK_DOWN),         pulsar(SDLK_RETURN),
      suceso(SDL_ACTIVEEVENT), suceso(SDL_VIDEOEXPOSE),   suceso(SDL_USEREVENT),
      suceso(SDL_SYSWMEVENT),  suceso(SDL_JOYBUTTONDOWN),
  };
  for (const SDL_Event& e : ignorados) {
    EXPECT_EQ(linea_de_evento(3, e), "") << int(e.type);
  }
}

TEST(Grabacion, EachLineIsOnDiskAsSoonAsItIsWritten) {
  Carpeta carpeta;
  Grabacion g;
  std::string error;
  ASSERT_TRUE(g.abrir(carpeta.archivo(), false, error)) << error;
  g.anotar(0, pulsar(SDLK_c));
  g.anotar(1, pulsar(SDLK_a));
  g.anotar(5, mover(10, 20));
  // Read through another stream while the recording is still open, as after a kill.
  EXPECT_EQ(leer_archivo(carpeta.archivo()), "recording 1\nat 0 keydown c\nat 5 motion 10 20\n");
  ASSERT_TRUE(g.terminar(9, error)) << error;
  EXPECT_EQ(leer_archivo(carpeta.archivo()),
            "recording 1\nat 0 keydown c\nat 5 motion 10 20\nrun 9\nend 4\n");
}

TEST(Grabacion, AnExistingFileIsKeptUnlessOverwritingIsAskedFor) {
  Carpeta carpeta;
  std::ofstream(carpeta.archivo()) << "run 5\n";
  std::string error;
  {
    Grabacion g;
    EXPECT_FALSE(g.abrir(carpeta.archivo(), false, error));
    EXPECT_EQ(error, "already exists (--force overwrites it)");
  }
  EXPECT_EQ(leer_archivo(carpeta.archivo()), "run 5\n");
  Grabacion g;
  ASSERT_TRUE(g.abrir(carpeta.archivo(), true, error)) << error;
  ASSERT_TRUE(g.terminar(0, error)) << error;
  EXPECT_EQ(leer_archivo(carpeta.archivo()), "recording 1\nrun 0\nend 2\n");
}

// The older recording is in place, whole, until the session ends: a session that never
// starts, or one that is still going (as after a crash), leaves it so; the one that ends
// takes its place, with its permissions, and leaves nothing beside it.
TEST(Grabacion, TheRecordingItReplacesStaysWholeUntilTheSessionEnds) {
  Carpeta carpeta;
  const std::string antigua = "at 2 keydown p\nrun 5\n";
  std::string error;
  for (const bool termina : {false, true}) {
    std::ofstream(carpeta.archivo()) << antigua;
    chmod(carpeta.archivo().c_str(), 0640);
    Grabacion g;
    ASSERT_TRUE(g.abrir(carpeta.archivo(), true, error)) << error;
    g.anotar(0, pulsar(SDLK_a));  // ignored: no line
    g.anotar(1, pulsar(SDLK_c));
    g.anotar(2, soltar(SDLK_c));
    EXPECT_EQ(leer_archivo(carpeta.archivo()), antigua);
    EXPECT_EQ(carpeta.otros(), 1) << "the session is not in a file of its own beside it";
    if (!termina) {
      g.descartar();
      EXPECT_EQ(leer_archivo(carpeta.archivo()), antigua);
      continue;
    }
    ASSERT_TRUE(g.terminar(4, error)) << error;
    EXPECT_EQ(leer_archivo(carpeta.archivo()),
              "recording 1\nat 1 keydown c\nat 2 keyup c\nrun 4\nend 4\n");
    struct stat e {};
    ASSERT_EQ(stat(carpeta.archivo().c_str(), &e), 0);
    EXPECT_EQ(e.st_mode & 0777, 0640u) << "the recording keeps the older one's permissions";
  }
  EXPECT_EQ(carpeta.otros(), 0) << "a new file was left beside the recording";
}

// A link to an older recording: the recording takes the place of the file it names, and the
// link stays a link.
TEST(Grabacion, ALinkLeadsToTheRecordingItReplaces) {
  Carpeta carpeta;
  const std::string destino = carpeta.archivo();
  const std::string enlace = destino + ".enlace";
  std::ofstream(destino) << "run 5\n";
  ASSERT_EQ(symlink(destino.c_str(), enlace.c_str()), 0);
  Grabacion g;
  std::string error;
  ASSERT_TRUE(g.abrir(enlace, true, error)) << error;
  g.anotar(0, pulsar(SDLK_p));
  ASSERT_TRUE(g.terminar(3, error)) << error;
  struct stat e {};
  EXPECT_EQ(lstat(enlace.c_str(), &e), 0);
  EXPECT_TRUE(S_ISLNK(e.st_mode));
  EXPECT_EQ(leer_archivo(destino), "recording 1\nat 0 keydown p\nrun 3\nend 3\n");
  std::remove(enlace.c_str());
}

// The file being recorded is locked: a second recording of it, overwriting or not, is refused
// and changes nothing; once the first is over, the file is free again.
TEST(Grabacion, AFileBeingRecordedIsNotTakenByAnother) {
  Carpeta carpeta;
  std::string error;
  for (const bool existia : {false, true}) {
    if (existia) {
      std::ofstream(carpeta.archivo()) << "run 5\n";
    }
    Grabacion primera;
    ASSERT_TRUE(primera.abrir(carpeta.archivo(), existia, error)) << error;
    primera.anotar(0, pulsar(SDLK_p));
    for (const bool forzar : {false, true}) {
      Grabacion segunda;
      EXPECT_FALSE(segunda.abrir(carpeta.archivo(), forzar, error));
      EXPECT_EQ(error, "in use: another program is recording to it");
    }
    primera.anotar(1, soltar(SDLK_p));
    ASSERT_TRUE(primera.terminar(2, error)) << error;
    EXPECT_NE(leer_archivo(carpeta.archivo()).find("at 0 keydown p\nat 1 keyup p\nrun 2\n"),
              std::string::npos);
    Grabacion despues;
    EXPECT_TRUE(despues.abrir(carpeta.archivo(), true, error)) << error;
    despues.descartar();
    std::remove(carpeta.archivo().c_str());
  }
}

TEST(Grabacion, FailuresNameTheirReason) {
  std::string error;
  Grabacion sin_carpeta;
  EXPECT_FALSE(sin_carpeta.abrir("/nonexistent-folder/sesion.txt", false, error));
  EXPECT_EQ(error, std::strerror(ENOENT));
  // Every write to this device fails for want of space: the format's line already.
  Grabacion llena;
  EXPECT_FALSE(llena.abrir("/dev/full", true, error));
  EXPECT_EQ(error, std::strerror(ENOSPC));
}

// A line that cannot be written (here the file may grow no further, as on a full disk): the
// failure is told once, at once; the file ends at its last whole line, which the script reader
// calls cut short; an older recording it was to replace stays whole, the session's lines
// kept beside it.
TEST(Grabacion, ALineThatCannotBeWrittenLeavesTheLastWholeLine) {
  for (const bool forzar : {false, true}) {
    SCOPED_TRACE(forzar ? "replacing an older recording" : "a new file");
    Carpeta carpeta;
    const std::string antigua = "at 2 keydown p\nrun 5\n";
    if (forzar) {
      std::ofstream(carpeta.archivo()) << antigua;
    }
    Grabacion g;
    std::string error;
    ASSERT_TRUE(g.abrir(carpeta.archivo(), forzar, error)) << error;
    g.anotar(0, pulsar(SDLK_c));
    // From here on the file may hold 40 bytes: "recording 1\nat 0 keydown c\n" is 27, the
    // next line of 20 does not fit, and the process is told by an error, not a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = 40;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    std::string aviso;
    EXPECT_FALSE(g.tomar_aviso(aviso));
    g.anotar(1, mover(1000, 500));
    const bool avisado = g.tomar_aviso(aviso);
    g.anotar(2, soltar(SDLK_c));
    std::string otro;
    const bool dos_veces = g.tomar_aviso(otro);
    const bool terminada = g.terminar(3, error);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &antes), 0);
    EXPECT_TRUE(avisado) << "the failure was not told at once";
    EXPECT_EQ(aviso.rfind(std::strerror(EFBIG), 0), 0u) << aviso;
    EXPECT_FALSE(dos_veces) << "the failure was told twice";
    EXPECT_FALSE(terminada);
    EXPECT_EQ(error, "") << "told again at the end";
    std::string sesion = carpeta.archivo();
    if (forzar) {
      EXPECT_EQ(leer_archivo(carpeta.archivo()), antigua);
      ASSERT_EQ(carpeta.otros(), 1);
      sesion = carpeta.primero_otro();
      EXPECT_NE(aviso.find(sesion), std::string::npos) << aviso;
    }
    EXPECT_EQ(leer_archivo(sesion), "recording 1\nat 0 keydown c\n");
    Guion guion;
    EXPECT_FALSE(leer_guion(sesion, guion, error));
    EXPECT_NE(error.find("line 2: the recording is cut short"), std::string::npos) << error;
  }
}

TEST(Grabacion, ASessionNeverStartedLeavesNoFile) {
  Carpeta carpeta;
  Grabacion g;
  std::string error;
  ASSERT_TRUE(g.abrir(carpeta.archivo(), false, error)) << error;
  g.descartar();
  EXPECT_NE(access(carpeta.archivo().c_str(), F_OK), 0);
}

// Any input at all, the kinds and keys the program ignores among it, often several events
// queued for one pass.
SDL_Event suceso_al_azar(Azar& azar) {
  static constexpr SDLKey kTeclas[] = {SDLK_SPACE, SDLK_b, SDLK_c,    SDLK_g,
                                       SDLK_l,     SDLK_p, SDLK_UP,   SDLK_LEFT,
                                       SDLK_RIGHT, SDLK_a, SDLK_DOWN, SDLK_RETURN};
  const SDLKey sym = kTeclas[azar.hasta(std::size(kTeclas))];
  const Uint8 cual = static_cast<Uint8>(azar.entero_entre(1, 6));
  switch (azar.hasta(8)) {
    case 0:
      return pulsar(sym);
    case 1:
      return soltar(sym);
    case 2:
    case 3:
      return mover(static_cast<Uint16>(azar.hasta(kAnchoVentana)),
                   static_cast<Uint16>(azar.hasta(kAltoVentana)));
    case 4:
      return boton(SDL_MOUSEBUTTONDOWN, cual);
    case 5:
      return boton(SDL_MOUSEBUTTONUP, cual);
    case 6:
      return suceso(SDL_ACTIVEEVENT);
    default:
      return suceso(SDL_VIDEOEXPOSE);
  }
}

// Plays random input through the passes as the program's own loop takes it, recording what
// each pass takes; the console lines and the dump at the end.
std::string jugar_grabando(SesionHeadless& sesion, std::uint64_t semilla, int pasadas,
                           const std::string& ruta) {
  CapturaCout consola;
  Grabacion grabacion;
  std::string error;
  EXPECT_TRUE(grabacion.abrir(ruta, false, error)) << error;
  Azar azar(semilla);
  int n = 0;
  for (; n < pasadas && sesion.bucle.corriendo; ++n) {
    if (azar.una_de(6)) {
      for (int k = azar.entero_entre(1, 6); k > 0; --k) {
        sesion.encolar(suceso_al_azar(azar));
      }
    }
    SDL_Event evento;
    const bool tomado = SDL_PollEvent(&evento) == 1;
    if (tomado) {
      grabacion.anotar(n, evento);
    }
    dar_pasada(sesion.bucle, sesion.escena, sesion.video, tomado ? &evento : nullptr);
  }
  EXPECT_TRUE(grabacion.terminar(n, error)) << error;
  volcar_estado(std::cout, sesion.bucle, sesion.escena);
  return consola.texto();
}

TEST(Grabacion, ARecordedSessionReplaysToTheLastBit) {
  for (std::uint64_t semilla : {1u, 2u, 3u}) {
    Carpeta carpeta;
    SesionHeadless sesion;
    ASSERT_TRUE(sesion.iniciar());
    const std::string jugada = jugar_grabando(sesion, semilla, 2500, carpeta.archivo());

    Guion guion;
    std::string error;
    ASSERT_TRUE(leer_guion(carpeta.archivo(), guion, error)) << error;
    // The session was busy: drops, drawn circles and selections among what it took.
    const std::string texto = leer_archivo(carpeta.archivo());
    EXPECT_GT(guion.eventos.size(), 500u) << semilla;
    EXPECT_NE(texto.find("keydown c"), std::string::npos) << semilla;
    EXPECT_NE(texto.find("buttonup"), std::string::npos) << semilla;

    ASSERT_TRUE(sesion.reiniciar());
    CapturaCout consola;
    std::int64_t hechas = 0;
    ASSERT_TRUE(reproducir(sesion, guion, SalidasReplay(), hechas));
    volcar_estado(std::cout, sesion.bucle, sesion.escena);
    EXPECT_EQ(consola.texto(), jugada) << "seed " << semilla;
  }
}

}  // namespace

namespace {

// Going back cuts the file in place: the events of the passes from there on go, those before
// stay, what follows is written after them and flushed as ever, and the whole reads back as a
// recording of the branch kept, its end line counting every line, a saved state at its head
// (a session gone on from a saved sandbox) included.
TEST(Grabacion, CutBackToAPassTheFileHoldsOnlyTheBranchKept) {
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  std::ostringstream guardado;
  escribir_guardado(guardado, capturar(sesion.bucle, 0, sesion.escena, sesion.video));
  for (const std::string& cabeza : {std::string(), guardado.str()}) {
    SCOPED_TRACE(cabeza.empty() ? "from the start-up" : "from a saved state");
    Carpeta carpeta;
    Grabacion g;
    std::string error;
    ASSERT_TRUE(g.abrir(carpeta.archivo(), false, error)) << error;
    if (!cabeza.empty()) {
      ASSERT_TRUE(g.anotar_inicio(cabeza, error)) << error;
    }
    const std::string inicio = "recording 1\n" + cabeza;
    g.anotar(0, pulsar(SDLK_c));
    g.anotar(4, soltar(SDLK_c));
    g.anotar(7, mover(10, 20));
    g.anotar(9, pulsar(SDLK_p));
    g.cortar(7);
    EXPECT_EQ(leer_archivo(carpeta.archivo()), inicio + "at 0 keydown c\nat 4 keyup c\n");
    g.cortar(50);  // nothing at or after it
    g.anotar(7, pulsar(SDLK_b));
    EXPECT_EQ(leer_archivo(carpeta.archivo()),
              inicio + "at 0 keydown c\nat 4 keyup c\nat 7 keydown b\n");
    g.cortar(0);
    g.anotar(2, pulsar(SDLK_l));
    ASSERT_TRUE(g.terminar(12, error)) << error;
    const std::string texto = leer_archivo(carpeta.archivo());
    const std::string cuerpo = inicio + "at 2 keydown l\nrun 12\n";
    const auto lineas = std::count(cuerpo.begin(), cuerpo.end(), '\n');
    EXPECT_EQ(texto, cuerpo + "end " + std::to_string(lineas) + "\n");
    std::istringstream entrada(texto);
    Guion leido;
    EXPECT_TRUE(leer_guion(entrada, leido, error)) << error;
    EXPECT_EQ(leido.inicio != nullptr, !cabeza.empty());
    ASSERT_EQ(leido.eventos.size(), 1u);
    EXPECT_EQ(leido.eventos[0].pasada, 2);
  }
}

// A recording into a pipe cannot be cut back: it stops and the program says so at the end,
// rather than leave a file that replays a session that never was.
TEST(Grabacion, AFileThatCannotBeCutEndsTheRecordingWithAReason) {
  int tubo[2];
  ASSERT_EQ(pipe(tubo), 0);
  Grabacion g;
  std::string error;
  const std::string ruta = "/proc/self/fd/" + std::to_string(tubo[1]);
  ASSERT_TRUE(g.abrir(ruta, true, error)) << error;
  g.anotar(3, pulsar(SDLK_c));
  g.cortar(0);
  EXPECT_FALSE(g.terminar(10, error));
  EXPECT_FALSE(error.empty());
  close(tubo[0]);
  close(tubo[1]);
}

}  // namespace
