// elegir_archivo_test - the O key's list on SDL's dummy driver, over a real folder: the keys
// that move, open and close it, what a file that fails leaves, what is put back on the queue,
// and the scrolling of a list longer than its box
#include "tiempo/elegir_archivo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/citar.h"
#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "formatos/grabacion.h"
#include "formatos/guardado.h"
#include "harness/sesion.h"
#include "render/ayuda.h"
#include "support/carpeta_temporal.h"

namespace {

namespace fs = std::filesystem;

std::vector<Uint32> pixeles(SDL_Surface* s) {
  std::vector<Uint32> v(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
  for (int y = 0; y < s->h; ++y) {
    std::memcpy(&v[static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w)],
                static_cast<Uint8*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(s->w) * 4);
  }
  return v;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] & 0xFFFFFFu;
}

void vaciar_cola() {
  for (SDL_Event e; SDL_PollEvent(&e) == 1;) {
  }
}

// The program's start-up on the dummy driver, with the font, and a folder of files to open:
// a saved sandbox of that scene at a later pass, a broken one, a recording.
class ElegirArchivo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.iniciar());
    ASSERT_TRUE(cargar_letras(s_.video.ayuda.letras));
    carpeta_ = carpeta_temporal("sandbox-elegir");
    for (int i = 0; i < 40; ++i) {
      dar_pasada(s_.bucle, s_.escena, s_.video);
    }
    std::string error;
    ASSERT_TRUE(
        guardar(ruta("a-estado.txt"), capturar(s_.bucle, 40, s_.escena, s_.video), false, error))
        << error;
    std::ofstream(ruta("b-roto.txt")) << "sandbox-state 1\npass x\n";
    Grabacion g;
    ASSERT_TRUE(g.abrir(ruta("c-grabada.txt"), false, error)) << error;
    g.anotar(3, pulsar(SDLK_p));
    ASSERT_TRUE(g.terminar(50, error)) << error;
    pedido_.carpetas = {carpeta_};
    vaciar_cola();
  }
  void TearDown() override {
    vaciar_cola();
    fs::remove_all(carpeta_);
  }
  std::string ruta(const std::string& nombre) const { return carpeta_ + "/" + nombre; }

  // The list over the picture with the events already queued.
  FinLista elegir(const std::vector<SDL_Event>& eventos) {
    for (SDL_Event e : eventos) {
      EXPECT_EQ(SDL_PushEvent(&e), 0);
    }
    return elegir_archivo(s_.video, pedido_, nullptr);
  }

  SesionHeadless s_;
  std::string carpeta_;
  PedidoAbrir pedido_;
};

// Each way the keys end the list: what it ends with and the file opened, the picture left as
// it was under the list.
TEST_F(ElegirArchivo, KeysChooseOpenAndClose) {
  SDL_Event salir{};
  salir.type = SDL_QUIT;
  struct Caso {
    const char* que;
    std::vector<SDL_Event> eventos;
    FinLista fin;
    const char* abierto;  // the file's name, or null
  } casos[] = {
      {"Escape", {pulsar(SDLK_ESCAPE)}, FinLista::cerrada, nullptr},
      {"O", {pulsar(SDLK_o)}, FinLista::cerrada, nullptr},
      {"the window closed", {salir}, FinLista::salir, nullptr},
      {"Enter on the first", {pulsar(SDLK_RETURN)}, FinLista::abierta, "a-estado.txt"},
      {"Up at the top",
       {pulsar(SDLK_UP), pulsar(SDLK_KP_ENTER)},
       FinLista::abierta,
       "a-estado.txt"},
      {"two down",
       {pulsar(SDLK_DOWN), pulsar(SDLK_DOWN), pulsar(SDLK_RETURN)},
       FinLista::abierta,
       "c-grabada.txt"},
      {"past the end",
       {pulsar(SDLK_PAGEDOWN), pulsar(SDLK_DOWN), pulsar(SDLK_RETURN)},
       FinLista::abierta,
       "c-grabada.txt"},
      {"down and up",
       {pulsar(SDLK_DOWN), pulsar(SDLK_DOWN), pulsar(SDLK_UP), pulsar(SDLK_UP),
        pulsar(SDLK_RETURN)},
       FinLista::abierta,
       "a-estado.txt"},
      {"other keys do nothing",
       {pulsar(SDLK_c), pulsar(SDLK_s), pulsar(SDLK_ESCAPE)},
       FinLista::cerrada,
       nullptr},
  };
  const std::vector<Uint32> antes = pixeles(s_.video.pantalla);
  for (const Caso& c : casos) {
    pedido_.abierta.reset();
    EXPECT_EQ(elegir(c.eventos), c.fin) << c.que;
    EXPECT_EQ(pedido_.abierta.has_value(), c.abierto != nullptr) << c.que;
    if (c.abierto != nullptr && pedido_.abierta) {
      EXPECT_EQ(pedido_.abierta->ruta, ruta(c.abierto)) << c.que;
    }
    EXPECT_TRUE(pixeles(s_.video.pantalla) == antes) << c.que << ": the list stayed on screen";
    vaciar_cola();
  }
}

// What is opened is what --open and --replay read: the saved state at its pass, a
// recording's script with its events.
TEST_F(ElegirArchivo, OpensWhatTheCommandLineReads) {
  ASSERT_EQ(elegir({pulsar(SDLK_RETURN)}), FinLista::abierta);
  ASSERT_TRUE(pedido_.abierta && pedido_.abierta->inicio);
  EXPECT_EQ(pedido_.abierta->clase, ClaseAbrible::guardado);
  EXPECT_EQ(pedido_.abierta->inicio->pasada, 40);
  Instantanea leida;
  std::string error;
  ASSERT_TRUE(leer_guardado(ruta("a-estado.txt"), leida, error)) << error;
  std::ostringstream a, b;
  escribir_guardado(a, leida);
  escribir_guardado(b, *pedido_.abierta->inicio);
  EXPECT_EQ(a.str(), b.str());
  pedido_.abierta.reset();
  ASSERT_EQ(elegir({pulsar(SDLK_DOWN), pulsar(SDLK_DOWN), pulsar(SDLK_RETURN)}), FinLista::abierta);
  ASSERT_TRUE(pedido_.abierta);
  EXPECT_EQ(pedido_.abierta->clase, ClaseAbrible::grabacion);
  EXPECT_EQ(pedido_.abierta->inicio, nullptr);
  EXPECT_EQ(pedido_.abierta->guion.pasadas, 50);
  ASSERT_EQ(pedido_.abierta->guion.eventos.size(), 1U);
  EXPECT_EQ(pedido_.abierta->guion.eventos[0].pasada, 3);
}

// A script that carries its saved state at its head starts as a saved sandbox and replays.
TEST_F(ElegirArchivo, AScriptFromASavedStateReplays) {
  {
    std::ifstream estado(ruta("a-estado.txt"));
    std::ofstream guion(ruta("d-desde-estado.txt"));
    guion << estado.rdbuf() << "at 45 keydown p\nrun 60\n";
  }
  ASSERT_EQ(elegir({pulsar(SDLK_PAGEDOWN), pulsar(SDLK_RETURN)}), FinLista::abierta);
  ASSERT_TRUE(pedido_.abierta);
  EXPECT_EQ(pedido_.abierta->ruta, ruta("d-desde-estado.txt"));
  EXPECT_EQ(pedido_.abierta->clase, ClaseAbrible::guion);
  ASSERT_NE(pedido_.abierta->inicio, nullptr);
  EXPECT_EQ(pedido_.abierta->inicio->pasada, 40);
  EXPECT_EQ(pedido_.abierta->guion.pasadas, 60);
  EXPECT_EQ(pedido_.abierta->guion.eventos.size(), 1U);
}

// A file that fails closes the list with a notice of the command line's reason; nothing is
// opened and the session goes on.
TEST_F(ElegirArchivo, AFileThatFailsSaysWhy) {
  Instantanea nada;
  std::string motivo;
  ASSERT_FALSE(leer_guardado(ruta("b-roto.txt"), nada, motivo));
  EXPECT_EQ(elegir({pulsar(SDLK_DOWN), pulsar(SDLK_RETURN)}), FinLista::cerrada);
  EXPECT_FALSE(pedido_.abierta.has_value());
  EXPECT_EQ(s_.video.ayuda.aviso, "Not opened: " + citar(ruta("b-roto.txt")) + ": " + motivo);
  EXPECT_GT(s_.video.ayuda.aviso_pasadas, 0);
}

// Letting go of a key or a button held before the list is the session's, in the order it
// came, before what the list left queued; letting go of the list's own keys is nobody's.
TEST_F(ElegirArchivo, PutsBackWhatWasLetGoOf) {
  SDL_Event arriba = boton(SDL_MOUSEBUTTONUP);
  ASSERT_EQ(elegir({soltar(SDLK_RIGHT), pulsar(SDLK_DOWN), soltar(SDLK_DOWN), arriba,
                    pulsar(SDLK_ESCAPE), soltar(SDLK_ESCAPE), pulsar(SDLK_p)}),
            FinLista::cerrada);
  std::vector<SDL_Event> cola;
  for (SDL_Event e; SDL_PollEvent(&e) == 1;) {
    cola.push_back(e);
  }
  ASSERT_EQ(cola.size(), 3U);
  EXPECT_EQ(cola[0].type, SDL_KEYUP);
  EXPECT_EQ(cola[0].key.keysym.sym, SDLK_RIGHT);
  EXPECT_EQ(cola[1].type, SDL_MOUSEBUTTONUP);
  EXPECT_EQ(cola[2].type, SDL_KEYDOWN);
  EXPECT_EQ(cola[2].key.keysym.sym, SDLK_p);
}

// The list shows over the picture while it waits: its frame is in the panel's colour.
TEST_F(ElegirArchivo, PaintsTheListOverThePicture) {
  std::vector<std::optional<Abrible>> entradas;
  const VistaLista vista = vista_de(pedido_.carpetas, entradas);
  const SDL_Rect r = rectangulo_lista();
  const int x = r.x + r.w - 1;
  const int y = r.y + r.h / 2;
  ASSERT_NE(pixel(s_.video.pantalla, x, y), kColorAyuda);
  pintar_lista(s_.video.pantalla, s_.video.ayuda.letras, vista);
  EXPECT_EQ(pixel(s_.video.pantalla, x, y), kColorAyuda);
}

// A list longer than its box scrolls: the chosen row is always in sight, the headings are
// never chosen, and at the top the first folder's heading shows.
TEST(ListaLarga, ScrollsToKeepTheChoiceInSight) {
  const std::string a = carpeta_temporal("sandbox-lista-a");
  const std::string b = carpeta_temporal("sandbox-lista-b");
  for (int i = 0; i < 30; ++i) {
    std::ofstream(a + "/" + std::to_string(100 + i) + ".txt") << "run 5\n";
  }
  std::ofstream(b + "/uno.txt") << "run 5\n";
  std::vector<std::optional<Abrible>> entradas;
  VistaLista vista = vista_de({a, b, b + "/falta"}, entradas);
  fs::remove_all(a);
  fs::remove_all(b);
  // Two headings, 31 files, a heading and its line for the folder that is missing.
  ASSERT_EQ(vista.filas.size(), 35U);
  ASSERT_EQ(entradas.size(), vista.filas.size());
  EXPECT_EQ(vista.elegida, 1);
  EXPECT_EQ(vista.filas[33].texto, titulo_de_carpeta(b + "/falta"));
  EXPECT_TRUE(vista.filas[34].titulo);
  const int alto = filas_a_la_vista();
  ASSERT_LT(alto, 35);
  const struct {
    int paso;
    int elegida;
  } pasos[] = {{0, 1},   {-1, 1},   {29, 30},  {1, 32},   {1, 32},
               {-1, 30}, {-10, 20}, {-100, 1}, {100, 32}, {-31, 1}};
  for (const auto& p : pasos) {
    mover_eleccion(vista, entradas, p.paso);
    EXPECT_EQ(vista.elegida, p.elegida) << p.paso;
    EXPECT_TRUE(entradas[static_cast<std::size_t>(vista.elegida)].has_value());
    EXPECT_GE(vista.elegida, vista.primera) << p.paso;
    EXPECT_LT(vista.elegida, vista.primera + alto) << p.paso;
    EXPECT_LE(vista.primera, static_cast<int>(vista.filas.size()) - alto);
    if (vista.elegida == 1) {
      EXPECT_EQ(vista.primera, 0) << "the heading above the first file is hidden";
    }
  }
}

}  // namespace
