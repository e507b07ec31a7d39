// guardado - saved sandboxes: a session saved at any pass and opened goes on to the state and
// the picture of the whole session, bit for bit and byte for byte; what the reader takes
// writes back the same; every malformed, lying or hostile file is refused, before anything
// runs, with one line naming the file and the line at fault.
#include "formatos/guardado.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/citar.h"
#include "bucle/pasada.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "harness/reproducir.h"
#include "harness/sesion.h"
#include "support/captura.h"
#include "support/carpeta_temporal.h"
#include "support/replay.h"

namespace {

namespace fs = std::filesystem;

const fs::path kEjemplos = SANDBOX_EJEMPLOS;

// A fresh folder under /tmp, removed with everything in it when the test ends.
class Carpeta {
 public:
  Carpeta() { ruta_ = carpeta_temporal("sandbox-guardado"); }
  ~Carpeta() { fs::remove_all(ruta_); }
  std::string operator/(const std::string& nombre) const { return (ruta_ / nombre).string(); }

 private:
  fs::path ruta_;
};

struct Corrida {
  int estado = -1;
  std::string salida;
  std::string errores;
};

// A command from the build folder; a stuck one is ended by timeout, so a test never hangs.
Corrida correr(const std::string& orden, const Carpeta& carpeta) {
  const std::string salida = carpeta / "salida.txt";
  const std::string errores = carpeta / "errores.txt";
  Corrida c;
  const int estado =
      std::system(("timeout 120 " + orden + " >'" + salida + "' 2>'" + errores + "'").c_str());
  c.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  c.salida = leer_archivo(salida);
  c.errores = leer_archivo(errores);
  return c;
}

// The state lines of what the tool printed, without the console lines before them.
std::string estado(const std::string& salida) {
  const std::size_t en = salida.rfind("frame ");
  return en == std::string::npos ? "" : salida.substr(en);
}

std::string guion(const char* nombre) {
  return (kEjemplos / (std::string(nombre) + ".txt")).string();
}

struct Corte {
  const char* nombre;
  const char* guion;
  int pasada;  ///< passes run before the save
};

class Exactitud : public ::testing::TestWithParam<Corte> {};

// Saved after k passes and opened, then the rest of the same script: the same state, the
// same screen and the same saved end as the whole session.
TEST_P(Exactitud, TheSavedMiddleAndTheRestGiveTheWholeSession) {
  const Corte c = GetParam();
  Carpeta carpeta;
  const std::string script = guion(c.guion);
  const Corrida entera = correr("./sandbox-replay --bmp " + carpeta / "entera.bmp" + " --save " +
                                    carpeta / "entera.txt" + " " + script,
                                carpeta);
  ASSERT_EQ(entera.estado, 0) << entera.errores;
  const Corrida mitad = correr("./sandbox-replay --until " + std::to_string(c.pasada) + " --save " +
                                   carpeta / "mitad.txt" + " " + script,
                               carpeta);
  ASSERT_EQ(mitad.estado, 0) << mitad.errores;
  const std::string guardado = leer_archivo(carpeta / "mitad.txt");
  EXPECT_NE(guardado.find("\npass " + std::to_string(c.pasada) + "\n"), std::string::npos);
  const Corrida resto =
      correr("./sandbox-replay --open " + carpeta / "mitad.txt" + " --bmp " +
                 carpeta / "resto.bmp" + " --save " + carpeta / "resto.txt" + " " + script,
             carpeta);
  ASSERT_EQ(resto.estado, 0) << resto.errores;
  EXPECT_EQ(estado(resto.salida), estado(entera.salida));
  EXPECT_FALSE(estado(entera.salida).empty());
  // The layer rebuilt from the circles shows in the last picture, composed after the save.
  const std::string bmp = leer_archivo(carpeta / "entera.bmp");
  EXPECT_FALSE(bmp.empty());
  EXPECT_TRUE(bmp == leer_archivo(carpeta / "resto.bmp")) << "the screens differ";
  // Every field, not only what the dump shows.
  EXPECT_EQ(leer_archivo(carpeta / "resto.txt"), leer_archivo(carpeta / "entera.txt"));
}

INSTANTIATE_TEST_SUITE_P(Cortes, Exactitud,
                         ::testing::Values(Corte{"AlPrimerPaso", "jornada", 1},
                                           Corte{"JornadaAMitad", "jornada", 5000},
                                           Corte{"EnMedioDeUnaRafaga", "rafaga", 25},
                                           Corte{"ConGotasYEventosEnCola", "rafaga", 73},
                                           Corte{"ArrastrandoUnCirculo", "paseo", 430}),
                         [](const ::testing::TestParamInfo<Corte>& i) {
                           return std::string(i.param.nombre);
                         });

// ---- Pass numbers past 32 bits

// The saved paseo at pass 1003 moved to `pasada`, which must end in the same digit: the
// passes read their counter only modulo 10, so the two states go on alike.
std::string trasladado(const std::string& guardado, std::int64_t pasada) {
  std::string texto = guardado;
  const auto poner = [&](const std::string& de, const std::string& a) {
    const std::size_t en = texto.find("\n" + de + "\n");
    EXPECT_NE(en, std::string::npos) << de;
    texto.replace(en + 1, de.size(), a);
  };
  poner("pass 1003", "pass " + std::to_string(pasada));
  poner("frame 1003", "frame " + std::to_string(pasada % kFrameVuelta));
  return texto;
}

// A drop launched, a solid disc drawn and a ball duplicated, at passes counted on from
// `desde`, and the passes run to desde + 600.
std::string eventos_desde(std::int64_t desde) {
  std::string texto;
  const auto at = [&](int k, const char* resto) {
    texto += "at " + std::to_string(desde + k) + " " + resto + "\n";
  };
  at(4, "motion 300 200");
  at(5, "keydown c");
  at(6, "keyup c");
  at(100, "motion 900 300");
  at(101, "buttondown");
  at(120, "motion 960 300");
  at(140, "keydown space");
  at(141, "buttonup");
  at(142, "keyup space");
  at(200, "keydown b");
  at(201, "keyup b");
  return texto + "run " + std::to_string(desde + 600) + "\n";
}

// The lines that name the pass left out, and the window's timing line: what two sessions
// at different passes but the same state share.
std::string sin_pasada(const std::string& texto) {
  std::string resto;
  std::istringstream entrada(texto);
  for (std::string l; std::getline(entrada, l);) {
    if (l.rfind("pass ", 0) != 0 && l.rfind("frame ", 0) != 0 &&
        l.find(" passes in ") == std::string::npos) {
      resto += l + '\n';
    }
  }
  return resto;
}

void escribir(const std::string& ruta, const std::string& texto) {
  std::ofstream(ruta, std::ios::binary) << texto;
}

// A session saved at pass 2^31 + 5 opens, plays, records, saves and replays in both programs
// exactly as the same session at pass 1003: only the pass numbers differ.
TEST(Guardado, ASessionPastTwoToTheThirtyOneGoesOnAsAnyOther) {
  constexpr std::int64_t kAlto = (std::int64_t{1} << 31) + 5;
  Carpeta carpeta;
  ASSERT_EQ(
      correr("./sandbox-replay --until 1003 --save " + carpeta / "bajo.txt" + " " + guion("paseo"),
             carpeta)
          .estado,
      0);
  const std::string bajo = leer_archivo(carpeta / "bajo.txt");
  escribir(carpeta / "alto.txt", trasladado(bajo, kAlto));
  escribir(carpeta / "eventos_bajo.txt", eventos_desde(1003));
  escribir(carpeta / "eventos_alto.txt", eventos_desde(kAlto));
  const Corrida b = correr("./sandbox-replay --open " + carpeta / "bajo.txt" + " --save " +
                               carpeta / "fin_bajo.txt " + carpeta / "eventos_bajo.txt",
                           carpeta);
  ASSERT_EQ(b.estado, 0) << b.errores;
  const Corrida a = correr("./sandbox-replay --open " + carpeta / "alto.txt" + " --save " +
                               carpeta / "fin_alto.txt " + carpeta / "eventos_alto.txt",
                           carpeta);
  ASSERT_EQ(a.estado, 0) << a.errores;
  EXPECT_EQ(sin_pasada(estado(a.salida)), sin_pasada(estado(b.salida)));
  const std::string fin_alto = leer_archivo(carpeta / "fin_alto.txt");
  EXPECT_EQ(sin_pasada(fin_alto), sin_pasada(leer_archivo(carpeta / "fin_bajo.txt")));
  EXPECT_NE(fin_alto.find("\npass " + std::to_string(kAlto + 600) + "\n"), std::string::npos);
  // The events placed circles: a state worth comparing.
  const auto circulos = [](const std::string& t) {
    std::size_t n = 0;
    for (std::size_t en = t.find("\ncircle "); en != std::string::npos;
         en = t.find("\ncircle ", en + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_GT(circulos(fin_alto), circulos(bajo)) << fin_alto;

  // The window replays the same events from the same state at its head to the same state.
  escribir(carpeta / "con_estado.txt",
           leer_archivo(carpeta / "alto.txt") + leer_archivo(carpeta / "eventos_alto.txt"));
  const Corrida v = correr(
      "env SDL_VIDEODRIVER=dummy ./sandbox --dump --replay " + carpeta / "con_estado.txt", carpeta);
  ASSERT_EQ(v.estado, 0) << v.errores;
  EXPECT_EQ(estado(v.salida), estado(a.salida));

  // The saved end opens in the window, whose recording replays to the window's state and
  // saves a file that opens again.
  const Corrida w = correr("env SDL_VIDEODRIVER=dummy ./sandbox --passes 50 --dump --open " +
                               carpeta / "fin_alto.txt --record " + carpeta / "grabada.txt",
                           carpeta);
  ASSERT_EQ(w.estado, 0) << w.errores;
  const std::string grabada = leer_archivo(carpeta / "grabada.txt");
  EXPECT_NE(grabada.find("\nrun " + std::to_string(kAlto + 650) + "\n"), std::string::npos)
      << grabada;
  const Corrida r =
      correr("./sandbox-replay --save " + carpeta / "otra.txt " + carpeta / "grabada.txt", carpeta);
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(sin_pasada(estado(r.salida)), sin_pasada(estado(w.salida)));
  EXPECT_EQ(estado(r.salida).substr(0, 16), "frame 147484303\n");
  const Corrida o = correr(
      "env SDL_VIDEODRIVER=dummy ./sandbox --passes 1 --open " + carpeta / "otra.txt", carpeta);
  EXPECT_EQ(o.estado, 0) << o.errores;
}

// The last pass a count holds: a session opened just before it stops there, as at the end
// of its --passes, and its recording and its save are read back.
TEST(Guardado, ASessionStopsAtTheLastPassACountHolds) {
  constexpr std::int64_t kUltima = INT64_MAX;
  Carpeta carpeta;
  ASSERT_EQ(
      correr("./sandbox-replay --until 1003 --save " + carpeta / "bajo.txt" + " " + guion("paseo"),
             carpeta)
          .estado,
      0);
  escribir(carpeta / "tope.txt", trasladado(leer_archivo(carpeta / "bajo.txt"), kUltima - 4));
  const Corrida w = correr("env SDL_VIDEODRIVER=dummy ./sandbox --passes 100 --dump --open " +
                               carpeta / "tope.txt --record " + carpeta / "grabada.txt",
                           carpeta);
  ASSERT_EQ(w.estado, 0) << w.errores;
  EXPECT_NE(w.salida.find("\n4 passes in "), std::string::npos) << w.salida;
  const std::string grabada = leer_archivo(carpeta / "grabada.txt");
  EXPECT_NE(grabada.find("\nrun " + std::to_string(kUltima) + "\nend "), std::string::npos)
      << grabada;
  const Corrida r = correr(
      "./sandbox-replay --save " + carpeta / "ultima.txt " + carpeta / "grabada.txt", carpeta);
  ASSERT_EQ(r.estado, 0) << r.errores;
  EXPECT_EQ(estado(r.salida), estado(w.salida.substr(0, w.salida.find("\n4 passes in ") + 1)));
  escribir(carpeta / "nada.txt", "run " + std::to_string(kUltima) + "\n");
  const Corrida o = correr("./sandbox-replay --open " + carpeta / "ultima.txt --until " +
                               std::to_string(kUltima) + " " + carpeta / "nada.txt",
                           carpeta);
  EXPECT_EQ(o.estado, 0) << o.errores;
  EXPECT_EQ(estado(o.salida), estado(r.salida));
}

// States from several moments of a long session, in the process: written, read and written
// again, the text is the same; opened into a fresh session, the capture writes it again.
TEST(Guardado, WhatIsReadWritesBackAndRestoresToTheSameCapture) {
  Guion jornada;
  std::string error;
  ASSERT_TRUE(leer_guion(guion("jornada"), jornada, error)) << error;
  for (std::int64_t k : {0, 2, 777, 3002, 7857}) {
    std::string texto;
    {
      CapturaCout silencio;
      SesionHeadless sesion;
      ASSERT_TRUE(sesion.iniciar());
      Guion corto = jornada;
      corto.pasadas = k;
      std::int64_t hechas = 0;
      ASSERT_TRUE(reproducir(sesion, corto, SalidasReplay(), hechas));
      std::ostringstream escrito;
      escribir_guardado(escrito, capturar(sesion.bucle, k, sesion.escena, sesion.video));
      texto = escrito.str();
    }
    Instantanea leida;
    ASSERT_TRUE(leer_texto_guardado(texto, leida, error)) << "pass " << k << ": " << error;
    std::ostringstream otra_vez;
    escribir_guardado(otra_vez, leida);
    EXPECT_EQ(otra_vez.str(), texto) << "pass " << k;

    SesionHeadless abierta;
    ASSERT_TRUE(abierta.iniciar());
    std::int64_t pasada = -1;
    ASSERT_TRUE(restaurar(leida, abierta.bucle, pasada, abierta.escena, abierta.video));
    EXPECT_EQ(pasada, k);
    std::ostringstream recapturada;
    escribir_guardado(recapturada, capturar(abierta.bucle, pasada, abierta.escena, abierta.video));
    EXPECT_EQ(recapturada.str(), texto) << "pass " << k;
  }
}

// ---- Bad files

std::vector<std::string> lineas_de(const std::string& texto) {
  std::vector<std::string> lineas;
  std::istringstream entrada(texto);
  for (std::string l; std::getline(entrada, l);) {
    lineas.push_back(l);
  }
  return lineas;
}

std::string unir(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) {
    texto += l + '\n';
  }
  return texto;
}

// The number (from 1) of the first line that begins with the prefix.
int numero(const std::vector<std::string>& lineas, const std::string& prefijo) {
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (lineas[i].rfind(prefijo, 0) == 0) {
      return static_cast<int>(i) + 1;
    }
  }
  ADD_FAILURE() << "no line begins with " << prefijo;
  return 0;
}

// The first word after `tras` on the line becomes `por`.
void cambiar(std::vector<std::string>& lineas, int n, const std::string& tras,
             const std::string& por) {
  std::string& l = lineas[static_cast<std::size_t>(n - 1)];
  const std::size_t en = l.find(tras);
  ASSERT_NE(en, std::string::npos) << l;
  const std::size_t desde = en + tras.size();
  const std::size_t hasta = l.find(' ', desde);
  l.replace(desde, hasta == std::string::npos ? std::string::npos : hasta - desde, por);
}

// A bad file and the line the refusal must name.
struct Malo {
  std::string texto;
  int linea;
};

struct CasoMalo {
  const char* nombre;
  std::function<Malo(std::vector<std::string>)> hacer;
};

// The file the cases spoil: a drag under way, a drop's crater, four circles, four bodies.
std::string base() {
  static const std::string texto = [] {
    Carpeta carpeta;
    correr("./sandbox-replay --until 460 --save " + carpeta / "base.txt" + " " + guion("paseo"),
           carpeta);
    return leer_archivo(carpeta / "base.txt");
  }();
  return texto;
}

Malo en(std::vector<std::string> l, const std::string& prefijo, const std::string& tras,
        const std::string& por) {
  const int n = numero(l, prefijo);
  cambiar(l, n, tras, por);
  return {unir(l), n};
}

const CasoMalo kMalos[] = {
    {"Vacio",
     [](auto) {
       return Malo{"", 1};
     }},
    {"OtraVersion", [](auto l) { return en(l, "sandbox-state", "sandbox-state ", "2"); }},
    {"OtroFormato", [](auto l) { return en(l, "sandbox-state", "", "sandbox-estado"); }},
    {"NaN", [](auto l) { return en(l, "body 1 ", "position ", "nan"); }},
    {"NaNNegativo", [](auto l) { return en(l, "scratch ", "velocity ", "-nan"); }},
    {"Infinito", [](auto l) { return en(l, "launch ", "launch ", "inf"); }},
    {"MenosInfinito", [](auto l) { return en(l, "circle 2 ", "circle 2 ", "-inf"); }},
    {"DecimalEnVezDeHex", [](auto l) { return en(l, "jump ", "jump ", "1.5"); }},
    {"HexNoCanonico", [](auto l) { return en(l, "push ", "push ", "0x1.f40p+8"); }},
    {"FueraDeUnFloat", [](auto l) { return en(l, "body 0 ", "mass ", "0x1p+200"); }},
    {"NoEsUnFloat", [](auto l) { return en(l, "body 0 ", "friction ", "0x1.000001p+0"); }},
    {"MasCirculosQueLineas",
     [](auto l) {
       const int n = numero(l, "circles ");
       const std::string cuenta = l[static_cast<std::size_t>(n - 1)].substr(8);
       cambiar(l, n, "circles ", std::to_string(std::stoi(cuenta) + 1));
       return Malo{unir(l), numero(l, "end")};
     }},
    {"MenosCirculosQueLineas",
     [](auto l) {
       const int n = numero(l, "circles ");
       const std::string cuenta = l[static_cast<std::size_t>(n - 1)].substr(8);
       cambiar(l, n, "circles ", std::to_string(std::stoi(cuenta) - 1));
       return Malo{unir(l), numero(l, "end") - 1};
     }},
    {"CuerposQueMienten",
     [](auto l) {
       cambiar(l, numero(l, "bodies "), "bodies ", "40");
       return Malo{unir(l), numero(l, "drops ")};
     }},
    {"NumeroFueraDeOrden", [](auto l) { return en(l, "body 2 ", "body ", "3"); }},
    {"UnMillonDeCirculos",
     [](auto l) {
       const int n = numero(l, "circles ");
       std::vector<std::string> resto(l.begin(), l.begin() + n - 1);
       std::string texto = unir(resto) + "circles 1000000\n";
       for (int i = 0; i < 1'000'000; ++i) {
         texto += "circle " + std::to_string(i) + " 0x1.9p+6 0x1.9p+6 0x1.9p+5 0\n";
       }
       return Malo{texto + "end\n", n};
     }},
    {"LineaDeDiezMegas",
     [](auto l) {
       const int n = numero(l, "pointer ");
       l[static_cast<std::size_t>(n - 1)] = "pointer " + std::string(10 << 20, '7');
       return Malo{unir(l), n};
     }},
    {"SeleccionSinCuerpo", [](auto l) { return en(l, "selected ", "selected ", "3"); }},
    {"FrameQueNoSigue", [](auto l) { return en(l, "frame ", "frame ", "3"); }},
    {"PasadaNegativa", [](auto l) { return en(l, "pass ", "pass ", "-1"); }},
    {"PasadaConCeros", [](auto l) { return en(l, "pass ", "pass ", "0460"); }},
    {"PasadaMasAllaDelAncho",
     [](auto l) { return en(l, "pass ", "pass ", "9223372036854775808"); }},
    {"PunteroFuera", [](auto l) { return en(l, "pointer ", "pointer ", "70000"); }},
    {"SpriteQueNoHay", [](auto l) { return en(l, "body 0 ", "sprite ", "4"); }},
    {"BooleanoDos", [](auto l) { return en(l, "latches ", "latches ", "2"); }},
    {"CirculoNoEntero", [](auto l) { return en(l, "circle 1 ", "circle 1 ", "0x1.8p+0"); }},
    {"RadioNegativo",
     [](auto l) {
       const int n = numero(l, "circle 0 ");
       std::string& c = l[static_cast<std::size_t>(n - 1)];
       const std::size_t r = c.rfind(' ', c.rfind(' ') - 1);
       c.replace(r + 1, c.rfind(' ') - r - 1, "-0x1p+4");
       return Malo{unir(l), n};
     }},
    {"EspacioDoble", [](auto l) { return en(l, "held ", "held", " "); }},
    {"CampoDeMas", [](auto l) { return en(l, "border ", "border ", "1 1"); }},
    {"EtiquetaCambiada",
     [](auto l) { return en(l, "scratch ", "", "scratch position velocidad"); }},
    {"CortadoEnUnaLinea",
     [](auto l) {
       const int n = numero(l, "body 2 ");
       std::string texto = unir(std::vector<std::string>(l.begin(), l.begin() + n - 1));
       return Malo{texto + l[static_cast<std::size_t>(n - 1)].substr(0, 40), n};
     }},
    {"SinLineaDeFin",
     [](auto l) {
       l.pop_back();
       return Malo{unir(l), static_cast<int>(l.size()) + 1};
     }},
    {"AlgoTrasElFin",
     [](auto l) {
       l.push_back("circle 9 0x0p+0 0x0p+0 0x0p+0 0");
       return Malo{unir(l), static_cast<int>(l.size())};
     }},
    {"FinesDeLineaDeWindows",
     [](auto l) {
       std::string texto;
       for (const std::string& x : l) {
         texto += x + "\r\n";
       }
       return Malo{texto, 1};
     }},
    {"Binario",
     [](auto) {
       std::string basura;
       for (int i = 0; i < 4096; ++i) {
         basura += static_cast<char>((i * 7919 + 13) % 256);
       }
       return Malo{basura, 1};
     }},
};

class Malos : public ::testing::TestWithParam<CasoMalo> {};

// The reader refuses it, naming the line, and leaves the state it was given as it was.
TEST_P(Malos, TheReaderRefusesItNamingTheLine) {
  const Malo m = GetParam().hacer(lineas_de(base()));
  Instantanea antes;
  std::string error;
  ASSERT_TRUE(leer_texto_guardado(base(), antes, error)) << error;
  Instantanea despues = antes;
  EXPECT_FALSE(leer_texto_guardado(m.texto, despues, error));
  EXPECT_EQ(error.rfind("line " + std::to_string(m.linea) + ": ", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_LE(error.size(), 200u) << error;
  std::ostringstream a;
  std::ostringstream d;
  escribir_guardado(a, antes);
  escribir_guardado(d, despues);
  EXPECT_EQ(a.str(), d.str()) << "half loaded";
}

// Both programs stop before anything runs: one line naming the file and the line, status 2,
// nothing on standard output.
TEST_P(Malos, BothProgramsStopWithOneLine) {
  const Malo m = GetParam().hacer(lineas_de(base()));
  Carpeta carpeta;
  const std::string ruta = carpeta / "malo.txt";
  std::ofstream(ruta, std::ios::binary) << m.texto;
  const std::string dicho = citar(ruta) + ": line " + std::to_string(m.linea) + ": ";
  for (const std::string& orden :
       {"./sandbox-replay --open " + ruta + " " + guion("paseo"),
        "env SDL_VIDEODRIVER=dummy ./sandbox --passes 100 --dump --open " + ruta}) {
    const Corrida c = correr(orden, carpeta);
    EXPECT_EQ(c.estado, 2) << orden;
    EXPECT_EQ(c.salida, "") << orden;
    EXPECT_EQ(std::count(c.errores.begin(), c.errores.end(), '\n'), 1) << c.errores;
    EXPECT_NE(c.errores.find(dicho), std::string::npos) << c.errores;
  }
}

INSTANTIATE_TEST_SUITE_P(Archivos, Malos, ::testing::ValuesIn(kMalos),
                         [](const ::testing::TestParamInfo<CasoMalo>& i) {
                           return std::string(i.param.nombre);
                         });

// What is not a regular file is refused without being read, and says what it is: a FIFO with
// no writer must not hold the program up, and a terminal is never opened (it could become the
// program's own).
TEST(Guardado, NoFileOfAnotherKindIsRead) {
  Carpeta carpeta;
  const std::string fifo = carpeta / "tubo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string carpeta_adentro = carpeta / "adentro";
  fs::create_directory(carpeta_adentro);
  const int maestro = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(maestro, 0);
  ASSERT_EQ(grantpt(maestro), 0);
  ASSERT_EQ(unlockpt(maestro), 0);
  const std::string terminal = ptsname(maestro);
  const struct {
    std::string ruta;
    std::string motivo;
  } casos[] = {
      {fifo, "is a FIFO, not a saved sandbox"},
      {carpeta_adentro, "is a folder, not a saved sandbox"},
      {carpeta / "no-esta.txt", "No such file or directory"},
      {"/dev/zero", "is a device, not a saved sandbox"},
      {terminal, "is a device, not a saved sandbox"},
  };
  for (const auto& caso : casos) {
    for (const std::string& orden :
         {"./sandbox-replay --open " + caso.ruta + " " + guion("paseo"),
          "env SDL_VIDEODRIVER=dummy ./sandbox --passes 100 --open " + caso.ruta}) {
      const Corrida c = correr(orden, carpeta);
      EXPECT_EQ(c.estado, 2) << orden;
      EXPECT_EQ(std::count(c.errores.begin(), c.errores.end(), '\n'), 1) << c.errores;
      EXPECT_NE(c.errores.find(citar(caso.ruta) + ": " + caso.motivo + "\n"), std::string::npos)
          << c.errores;
    }
  }
  close(maestro);
}

}  // namespace
