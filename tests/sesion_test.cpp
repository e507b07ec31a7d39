// sesion - the headless session: the program's start-up, and a restart that is a fresh run
#include "harness/sesion.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "formatos/cinta.h"
#include "formatos/eventos_sdl.h"
#include "formatos/guardado.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/volcado.h"
#include "harness/reproducir.h"
#include "render/cuadro.h"
#include "render/obstaculos.h"
#include "support/captura.h"
#include "support/pixeles.h"

namespace {

// Drops, a twin, a drawn circle and a wipe: a run that reads every part of the scene.
Guion recorrido() {
  Guion g;
  g.en(0, pulsar(SDLK_c)).en(1, soltar(SDLK_c)).en(2, pulsar(SDLK_b)).en(3, soltar(SDLK_b));
  g.en(4, mover(260, 330)).en(5, pulsar(SDLK_c)).en(6, soltar(SDLK_c));
  g.en(8, pulsar(SDLK_b)).en(9, soltar(SDLK_b)).en(40, mover(1000, 200));
  g.en(41, apretar_boton()).en(45, mover(1060, 200)).en(60, soltar_boton());
  g.pasadas = 400;
  return g;
}

// Console lines and the dump of the run.
std::string correr(SesionHeadless& sesion, const Guion& guion) {
  CapturaCout consola;
  std::int64_t hechas = 0;
  EXPECT_TRUE(reproducir(sesion, guion, SalidasReplay(), hechas));
  volcar_estado(std::cout, sesion.bucle, sesion.escena);
  return consola.texto();
}

// What a fresh run finds and leaves: the layer and the screen after start-up, and the
// console and dump of recorrido.
struct CorridaNueva {
  std::vector<Uint8> lienzo;
  std::vector<Uint8> pantalla;
  std::string salida;
};

CorridaNueva corrida_nueva() {
  CorridaNueva c;
  SesionHeadless sesion;
  EXPECT_TRUE(sesion.iniciar());
  c.lienzo = pixeles(sesion.video.lienzo);
  c.pantalla = pixeles(sesion.video.pantalla);
  c.salida = correr(sesion, recorrido());
  return c;
}

// A run that leaves everything out of place: the counter off its gates, a drag under way,
// the circles wiped, keys held, the program quit, events still queued.
void desordenar(SesionHeadless& sesion) {
  Guion desorden;
  desorden.en(0, pulsar(SDLK_c)).en(1, soltar(SDLK_c)).en(2, pulsar(SDLK_p));
  desorden.en(3, pulsar(SDLK_RIGHT)).en(4, pulsar(SDLK_g)).en(5, mover(900, 100));
  desorden.en(6, apretar_boton()).en(7, pulsar(SDLK_c)).en(20, pulsar(SDLK_l));
  desorden.en(31, cierre());
  desorden.pasadas = 1000;
  correr(sesion, desorden);
  ASSERT_FALSE(sesion.bucle.corriendo);
  for (int i = 0; i < 20; ++i) {
    sesion.encolar(pulsar(SDLK_p));
  }
}

// The wiped layer shows the start-up circles and the border again.
void comprobar_lienzo(SesionHeadless& sesion, const CorridaNueva& nueva) {
  EXPECT_EQ(sesion.bucle.frame, 0);
  EXPECT_TRUE(sesion.bucle.corriendo);
  EXPECT_EQ(leer_pixel(sesion.video.lienzo, 700, 300), kColorAbierto);
  EXPECT_EQ(leer_pixel(sesion.video.lienzo, 300, 300), kColorSolido);
  EXPECT_TRUE(pixeles(sesion.video.lienzo) == nueva.lienzo);
}

TEST(Sesion, ReiniciarDejaLoQueEncuentraUnaCorridaNueva) {
  const CorridaNueva nueva = corrida_nueva();
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  desordenar(sesion);

  ASSERT_TRUE(sesion.reiniciar());
  comprobar_lienzo(sesion, nueva);
  // And the screen shows the first picture.
  EXPECT_TRUE(pixeles(sesion.video.pantalla) == nueva.pantalla);
  EXPECT_EQ(correr(sesion, recorrido()), nueva.salida);
}

// The fuzzer's way back, without reading a file, and its pictures in one pixel: the same
// scene, and the same run after it, as a fresh start (the drag's radius is measured while
// a picture is composed).
TEST(Sesion, ReponerYCuadrosEnMiniaturaDejanLaCorridaIntacta) {
  const CorridaNueva nueva = corrida_nueva();
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  ASSERT_TRUE(sesion.sin_presentar());
  sesion.en_miniatura(true);
  ASSERT_EQ(sesion.video.pantalla->w, 1);
  desordenar(sesion);

  ASSERT_TRUE(sesion.reponer());
  comprobar_lienzo(sesion, nueva);
  EXPECT_EQ(correr(sesion, recorrido()), nueva.salida);
  sesion.en_miniatura(false);
  EXPECT_EQ(sesion.video.pantalla->w, 1400);
}

// After a run that paints nothing into the layer (bodies moved, selected, launched from no
// drop), the layer is left as it is, and is still the start-up's.
TEST(Sesion, ReponerSinTocarLaCapaLaDejaComoEstaba) {
  const CorridaNueva nueva = corrida_nueva();
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  ASSERT_TRUE(sesion.sin_presentar());
  sesion.en_miniatura(true);
  Guion quieta;
  quieta.en(0, pulsar(SDLK_p)).en(1, soltar(SDLK_p)).en(2, pulsar(SDLK_RIGHT));
  quieta.en(3, pulsar(SDLK_UP)).en(90, soltar(SDLK_RIGHT)).en(91, mover(900, 100));
  quieta.pasadas = 3000;
  correr(sesion, quieta);
  ASSERT_EQ(sesion.escena.l1.cantidad(), 2);

  const SDL_Rect tocada = sesion.pintado_desde(2);
  EXPECT_EQ(tocada.w * tocada.h, 0);
  ASSERT_TRUE(sesion.reponer(&tocada));
  comprobar_lienzo(sesion, nueva);
  EXPECT_EQ(correr(sesion, recorrido()), nueva.salida);
}

// After a run that adds circles but wipes nothing, the start-up picture comes back over
// their box alone: the layer is the start-up's again, to the byte, run after run. The drawn
// circles cross the layer's corners and edges, or lie wholly off it; the last run digs a
// crater.
TEST(Sesion, ReponerDevuelveLoQuePintaronLosCirculosNuevos) {
  const CorridaNueva nueva = corrida_nueva();
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  ASSERT_TRUE(sesion.sin_presentar());
  struct Trazo {
    int x0, y0, x1, y1;
  };
  const Trazo trazos[] = {{3, 4, 40, 30},    {1390, 590, 1399, 599}, {1000, 10, 1000, 0},
                          {0, 300, 25, 300}, {1100, 300, 1160, 300}, {5000, 300, 5010, 300}};
  for (const Trazo& t : trazos) {
    Guion g;
    g.en(0, mover(t.x0, t.y0)).en(1, apretar_boton()).en(2, mover(t.x1, t.y1));
    g.en(20, soltar_boton());
    g.pasadas = 30;
    correr(sesion, g);
    ASSERT_EQ(sesion.escena.l1.cantidad(), 3) << "from " << t.x0 << ", " << t.y0;
    const SDL_Rect tocada = sesion.pintado_desde(2);
    EXPECT_LT(tocada.w * tocada.h, 1400 * 600) << "from " << t.x0 << ", " << t.y0;
    ASSERT_TRUE(sesion.reponer(&tocada));
    comprobar_lienzo(sesion, nueva);
  }

  Guion crater;
  crater.en(0, mover(260, 330)).en(1, pulsar(SDLK_c)).en(2, soltar(SDLK_c));
  crater.en(3, pulsar(SDLK_c)).en(4, soltar(SDLK_c));
  crater.pasadas = 400;
  correr(sesion, crater);
  ASSERT_EQ(sesion.escena.l1.cantidad(), 3);
  const SDL_Rect tocada = sesion.pintado_desde(2);
  EXPECT_LT(tocada.w * tocada.h, 1400 * 600);
  ASSERT_TRUE(sesion.reponer(&tocada));
  comprobar_lienzo(sesion, nueva);
  EXPECT_EQ(correr(sesion, recorrido()), nueva.salida);
}

TEST(Sesion, CadaPasoTomaUnSucesoDeLaCola) {
  SesionHeadless sesion;
  ASSERT_TRUE(sesion.iniciar());
  SDL_Event resto;
  while (SDL_PollEvent(&resto) == 1) {
  }
  CapturaCout consola;
  ASSERT_TRUE(sesion.encolar(pulsar(SDLK_p)));
  ASSERT_TRUE(sesion.encolar(soltar(SDLK_p)));
  ASSERT_TRUE(sesion.encolar(pulsar(SDLK_p)));
  sesion.pasar();
  EXPECT_EQ(sesion.escena.sel, 1);
  sesion.pasar();
  sesion.pasar();
  EXPECT_EQ(sesion.escena.sel, 2);
  EXPECT_EQ(sesion.bucle.frame, 3);
  EXPECT_EQ(consola.texto(), "Cuerpo cambiado: 1\nCuerpo cambiado: 2\n");
}

// The saved sandbox of the scene as it stands: every value a snapshot holds.
std::string guardado(SesionHeadless& sesion, std::int64_t pasada) {
  std::ostringstream o;
  escribir_guardado(o, capturar(sesion.bucle, pasada, sesion.escena, sesion.video));
  return o.str();
}

// The first line where two saved sandboxes differ, or empty when they are the same.
std::string primera_diferencia(const std::string& a, const std::string& b) {
  std::istringstream la(a);
  std::istringstream lb(b);
  std::string x;
  std::string y;
  while (std::getline(la, x) && std::getline(lb, y)) {
    if (x != y) {
      return x + "\n  instead of\n" + y;
    }
  }
  return a == b ? std::string() : "a different length";
}

// The saved sandbox after every pass of the run, its pictures composed in one pixel or in a
// surface of the window's size; in the latter, the picture is also shown now and then
// between two passes, which must change nothing the saved sandbox holds.
std::vector<std::string> guardados_de(const Guion& g, bool miniatura) {
  std::vector<std::string> v;
  SesionHeadless sesion;
  EXPECT_TRUE(sesion.iniciar());
  EXPECT_TRUE(sesion.sin_presentar());
  sesion.en_miniatura(miniatura);
  Cinta cinta(g);
  for (std::int64_t n = 0; n < g.pasadas; ++n) {
    const SDL_Event* e = cinta.pendiente(n);
    if (e != nullptr) {
      cinta.avanzar();
    }
    sesion.pasar(e);
    v.push_back(guardado(sesion, n + 1));
    if (!miniatura && n % 7 == 3) {
      pintar_vista(sesion.video, sesion.escena);
      EXPECT_EQ(primera_diferencia(guardado(sesion, n + 1), v.back()), "")
          << "showing the picture after pass " << n;
    }
  }
  return v;
}

// A picture composed where nobody sees it, or one shown between two passes, changes nothing
// a snapshot or a saved sandbox holds: the sprites' rectangles stay those the window's own
// picture gives, at every pass of a run with a ball thrown off the edges, twins and a drag.
TEST(Sesion, LoGuardadoNoDependeDeComoSeMuestraElCuadro) {
  Guion g = recorrido();
  g.en(70, pulsar(SDLK_p)).en(71, mover(5, 5)).en(72, pulsar(SDLK_l)).en(73, soltar(SDLK_l));
  g.pasadas = 1200;
  const std::vector<std::string> vistos = guardados_de(g, false);
  const std::vector<std::string> ocultos = guardados_de(g, true);
  ASSERT_EQ(vistos.size(), ocultos.size());
  for (std::size_t n = 0; n < vistos.size(); ++n) {
    ASSERT_EQ(primera_diferencia(ocultos[n], vistos[n]), "") << "composed unseen, after pass " << n;
  }
}

}  // namespace
