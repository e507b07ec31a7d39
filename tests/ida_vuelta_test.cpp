// ida_vuelta - every saved sandbox and script the project keeps, read and written back: the
// bytes come out as they went in, and the event words of both directions are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formatos/eventos_sdl.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/vocabulario.h"

namespace {

namespace fs = std::filesystem;

std::string contenido(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every file of the folders, sorted, so that a failure names the same file each time.
std::vector<fs::path> archivos(std::initializer_list<fs::path> carpetas, const char* extension) {
  std::vector<fs::path> todos;
  for (const fs::path& carpeta : carpetas) {
    for (const auto& entrada : fs::directory_iterator(carpeta)) {
      if (entrada.is_regular_file() &&
          (extension == nullptr || entrada.path().extension() == extension)) {
        todos.push_back(entrada.path());
      }
    }
  }
  std::sort(todos.begin(), todos.end());
  return todos;
}

std::string texto_guardado(const Instantanea& i) {
  std::ostringstream o;
  escribir_guardado(o, i);
  return o.str();
}

// The script as the recorder writes it: its format line, the state it goes on from, a line
// per event, the run line and the end line.
std::string como_grabacion(const Guion& g) {
  std::vector<std::string> lineas{kCabeceraGrabacion};
  if (g.inicio != nullptr) {
    std::istringstream estado(texto_guardado(*g.inicio));
    for (std::string l; std::getline(estado, l);) {
      lineas.push_back(l);
    }
  }
  for (const EventoGuion& e : g.eventos) {
    lineas.push_back(linea_de_evento(e.pasada, e.evento));
  }
  lineas.push_back("run " + std::to_string(g.pasadas));
  std::string texto;
  for (const std::string& l : lineas) {
    texto += l + '\n';
  }
  return texto + kFinGrabacion + ' ' + std::to_string(lineas.size()) + '\n';
}

// What the passes read of an event.
void mismo_evento(const SDL_Event& a, const SDL_Event& b, const std::string& donde) {
  ASSERT_EQ(a.type, b.type) << donde;
  if (a.type == SDL_KEYDOWN || a.type == SDL_KEYUP) {
    EXPECT_EQ(a.key.keysym.sym, b.key.keysym.sym) << donde;
  } else if (a.type == SDL_MOUSEMOTION) {
    EXPECT_EQ(a.motion.x, b.motion.x) << donde;
    EXPECT_EQ(a.motion.y, b.motion.y) << donde;
    EXPECT_EQ(a.motion.xrel, b.motion.xrel) << donde;
    EXPECT_EQ(a.motion.yrel, b.motion.yrel) << donde;
    EXPECT_EQ(a.motion.state, b.motion.state) << donde;
  } else if (a.type == SDL_MOUSEBUTTONDOWN || a.type == SDL_MOUSEBUTTONUP) {
    EXPECT_EQ(a.button.button, b.button.button) << donde;
    EXPECT_EQ(a.button.x, b.button.x) << donde;
    EXPECT_EQ(a.button.y, b.button.y) << donde;
  }
}

const fs::path kFuzz = fs::path(SANDBOX_FUENTES) / "tests" / "fuzz";

TEST(IdaVuelta, EverySavedSandboxTakenWritesBackToTheSameBytes) {
  int tomados = 0;
  for (const fs::path& ruta : archivos({kFuzz / "guardado" / "corpus"}, nullptr)) {
    const std::string texto = contenido(ruta);
    Instantanea i;
    std::string error;
    if (!leer_texto_guardado(texto, i, error)) {
      continue;
    }
    ++tomados;
    EXPECT_EQ(texto_guardado(i), texto) << ruta;
  }
  // The corpus keeps whole saved sandboxes: a reader that took none would prove nothing.
  EXPECT_GE(tomados, 3);
}

// A script written by hand keeps its comments and spacing, which no writer gives back; what
// it means does come back: its state byte for byte, its events and its passes.
TEST(IdaVuelta, EveryScriptTakenWritesBackToTheSameMeaningAndARecordingToTheSameBytes) {
  int tomados = 0;
  int con_estado = 0;
  int grabaciones = 0;
  std::vector<fs::path> guiones = archivos({fs::path(SANDBOX_FUENTES) / "examples"}, ".txt");
  for (const fs::path& ruta : archivos({kFuzz / "guion" / "corpus"}, nullptr)) {
    guiones.push_back(ruta);
  }
  for (const fs::path& ruta : guiones) {
    const std::string texto = contenido(ruta);
    std::istringstream entrada(texto);
    Guion g;
    std::string error;
    if (!leer_guion(entrada, g, error)) {
      continue;
    }
    ++tomados;
    const std::string donde = ruta.string();
    if (g.inicio != nullptr) {
      ++con_estado;
      const std::string estado = texto_guardado(*g.inicio);
      EXPECT_NE(texto.find(estado), std::string::npos) << donde << ": the state is not as read";
    }
    const std::string grabada = como_grabacion(g);
    if (texto.starts_with(std::string(kCabeceraGrabacion) + '\n')) {
      ++grabaciones;
      EXPECT_EQ(grabada, texto) << donde;
    }
    std::istringstream otra(grabada);
    Guion h;
    ASSERT_TRUE(leer_guion(otra, h, error)) << donde << ": " << error;
    EXPECT_EQ(h.pasadas, g.pasadas) << donde;
    ASSERT_EQ(h.eventos.size(), g.eventos.size()) << donde;
    for (std::size_t k = 0; k < g.eventos.size(); ++k) {
      EXPECT_EQ(h.eventos[k].pasada, g.eventos[k].pasada) << donde << " event " << k;
      mismo_evento(h.eventos[k].evento, g.eventos[k].evento, donde + " event " + std::to_string(k));
    }
    ASSERT_EQ(h.inicio != nullptr, g.inicio != nullptr) << donde;
    if (g.inicio != nullptr) {
      EXPECT_EQ(texto_guardado(*h.inicio), texto_guardado(*g.inicio)) << donde;
    }
    EXPECT_EQ(como_grabacion(h), grabada) << donde;
  }
  EXPECT_GE(tomados, 3);
  EXPECT_GE(con_estado, 1);
  EXPECT_GE(grabaciones, 1);
}

// Each event word and key name, built as SDL gives it, recorded and read back, is the same
// event: the recorder and the reader agree on every row of the vocabulary.
TEST(IdaVuelta, EveryEventWordReadsBackAsTheEventItWasWrittenFrom) {
  std::vector<SDL_Event> eventos;
  for (const PalabraEvento& p : kPalabrasEvento) {
    switch (p.carga) {
      case Carga::tecla:
        for (const NombreTecla& t : kTeclas) {
          eventos.push_back(tecla(p.tipo, t.tecla));
        }
        break;
      case Carga::posicion:
        eventos.push_back(mover(0, 0));
        eventos.push_back(mover(65535, 65535, 0, 0));
        eventos.push_back(
            mover(12, 34, static_cast<Sint16>(12 - 65535), static_cast<Sint16>(34 - 65535)));
        break;
      case Carga::boton:
        eventos.push_back(boton(p.tipo, SDL_BUTTON_LEFT, 12, 34));
        break;
      case Carga::nada:
        eventos.push_back(suceso(p.tipo));
        break;
    }
  }
  std::string texto;
  for (std::size_t k = 0; k < eventos.size(); ++k) {
    const std::string linea = linea_de_evento(static_cast<std::int64_t>(k), eventos[k]);
    ASSERT_FALSE(linea.empty()) << "event " << k << " of type " << int(eventos[k].type);
    texto += linea + '\n';
  }
  texto += "run " + std::to_string(eventos.size()) + '\n';
  std::istringstream entrada(texto);
  Guion g;
  std::string error;
  ASSERT_TRUE(leer_guion(entrada, g, error)) << error << "\n" << texto;
  ASSERT_EQ(g.eventos.size(), eventos.size());
  // Buttons act at the last motion's position and motions carry the button held: built as the
  // reader builds them, the events read compare whole.
  for (std::size_t k = 0; k < eventos.size(); ++k) {
    EXPECT_EQ(linea_de_evento(g.eventos[k].pasada, g.eventos[k].evento),
              linea_de_evento(static_cast<std::int64_t>(k), eventos[k]));
    EXPECT_EQ(g.eventos[k].evento.type, eventos[k].type);
  }
}

// The fuzzers' dictionary spells every event word, so that it cannot lag behind the table.
TEST(IdaVuelta, TheScriptFuzzersDictionaryHoldsEveryEventWord) {
  const std::string dict = contenido(kFuzz / "guion.dict");
  for (const PalabraEvento& p : kPalabrasEvento) {
    const std::string palabra = std::string("\"") + p.palabra;
    EXPECT_NE(dict.find(palabra), std::string::npos) << p.palabra;
  }
  for (const NombreTecla& t : kTeclas) {
    // One letter a fuzzer finds by itself.
    if (std::string(t.nombre).size() > 1) {
      EXPECT_NE(dict.find(std::string("\"") + t.nombre + '"'), std::string::npos) << t.nombre;
    }
  }
}

}  // namespace
