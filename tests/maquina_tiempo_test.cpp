// maquina_tiempo - the time controls' decisions, without a window: what each key, press and
// drag does to where the session stands and what the loop is told to do.
#include "tiempo/maquina_tiempo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tiempo/teclas_tiempo.h"

namespace {

// A user's session that ran `newest` passes and went back to `n`.
MaquinaTiempo sesion_en(std::int64_t primera, std::int64_t newest, std::int64_t n) {
  MaquinaTiempo m(primera, primera, false);
  for (std::int64_t i = primera; i < newest; ++i) {
    m.avanzar();
  }
  m.situar(n);
  return m;
}

TEST(MaquinaTiempo, CadaTeclaDeTiempoTieneSuAccionYLasDemasNinguna) {
  const struct {
    int tecla;
    AccionTiempo accion;
  } casos[] = {
      {SDLK_k, AccionTiempo::pausa},
      {SDLK_PAUSE, AccionTiempo::pausa},
      {SDLK_n, AccionTiempo::cuadro},
      {SDLK_m, AccionTiempo::pasada},
      {SDLK_MINUS, AccionTiempo::mas_lenta},
      {SDLK_KP_MINUS, AccionTiempo::mas_lenta},
      {SDLK_EQUALS, AccionTiempo::mas_rapida},
      {SDLK_PLUS, AccionTiempo::mas_rapida},
      {SDLK_KP_PLUS, AccionTiempo::mas_rapida},
      {SDLK_0, AccionTiempo::normal},
      {SDLK_KP0, AccionTiempo::normal},
      {SDLK_j, AccionTiempo::atras},
      {SDLK_BACKSPACE, AccionTiempo::salto_atras},
      {SDLK_HOME, AccionTiempo::inicio},
      {SDLK_END, AccionTiempo::fin},
      // Keys the simulation, the help or the window take.
      {SDLK_p, AccionTiempo::ninguna},
      {SDLK_s, AccionTiempo::ninguna},
      {SDLK_ESCAPE, AccionTiempo::ninguna},
      {SDLK_F1, AccionTiempo::ninguna},
      {SDLK_1, AccionTiempo::ninguna},
      {SDLK_SPACE, AccionTiempo::ninguna},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecla);
    EXPECT_EQ(accion_de_tecla(c.tecla), c.accion);
    EXPECT_EQ(tecla_de_tiempo(static_cast<SDLKey>(c.tecla)), c.accion != AccionTiempo::ninguna);
  }
}

// K pauses and plays; playing again at the newest pass tells the simulation what the user
// holds and restarts the pacing, behind it (the kept future plays) neither.
TEST(MaquinaTiempo, PausaYVuelta) {
  for (const bool detras : {false, true}) {
    SCOPED_TRACE(detras);
    MaquinaTiempo m = sesion_en(0, 500, detras ? 200 : 500);
    ASSERT_EQ(m.detras(), detras);
    EXPECT_EQ(m.turno(true), Turno::jugar);
    EXPECT_TRUE(m.toma_pasada(true));
    Orden o = m.tecla(AccionTiempo::pausa);
    EXPECT_TRUE(m.en_pausa());
    EXPECT_FALSE(o.soltar_pausa || o.reiniciar_ritmo);
    EXPECT_EQ(o.ir_a, -1);
    EXPECT_EQ(m.turno(true), Turno::esperar);
    EXPECT_FALSE(m.toma_pasada(true));
    EXPECT_TRUE(m.espera(true));
    o = m.tecla(AccionTiempo::pausa);
    EXPECT_FALSE(m.en_pausa());
    EXPECT_EQ(o.soltar_pausa, !detras);
    EXPECT_EQ(o.reiniciar_ritmo, !detras);
    EXPECT_EQ(m.turno(true), Turno::jugar);
    // Read while paused, the input after play is the passes' (a replay's is never).
    EXPECT_TRUE(m.deja_de_leer(true));
    EXPECT_FALSE(m.deja_de_leer(false));
  }
}

// N and M step only while paused; M's step is one pass, N's ends at the pass that composes.
TEST(MaquinaTiempo, PasosSoloEnPausa) {
  const struct {
    AccionTiempo accion;
    bool en_pausa;
    bool pide;
    bool acaba_sin_cuadro;
  } casos[] = {
      {AccionTiempo::pasada, true, true, true},
      {AccionTiempo::cuadro, true, true, false},
      {AccionTiempo::pasada, false, false, false},
      {AccionTiempo::cuadro, false, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.accion) * 2 + c.en_pausa);
    MaquinaTiempo m = sesion_en(0, 100, 100);
    if (c.en_pausa) {
      m.tecla(AccionTiempo::pausa);
    }
    m.tecla(c.accion);
    EXPECT_EQ(m.pide_paso(), c.pide);
    if (!c.pide) {
      continue;
    }
    // A step asked for: the pass is taken, no wait, and the input typed after it waits.
    EXPECT_TRUE(m.toma_pasada(true));
    EXPECT_FALSE(m.espera(true));
    EXPECT_TRUE(m.deja_de_leer(true));
    EXPECT_EQ(m.paso_acaba(false), c.acaba_sin_cuadro);
    EXPECT_TRUE(m.paso_acaba(true));
    m.olvidar_pasos();
    EXPECT_FALSE(m.toma_pasada(true));
  }
}

// + and - walk the speeds and stop at either end; 0 is the designed rate. Every change
// restarts the pacing; the bar names the speed.
TEST(MaquinaTiempo, VelocidadEntreSusLimites) {
  MaquinaTiempo m(0, 0, false);
  const int ultima = static_cast<int>(std::size(kVelocidades)) - 1;
  for (int i = 0; i < ultima + 3; ++i) {
    EXPECT_TRUE(m.tecla(AccionTiempo::mas_rapida).reiniciar_ritmo);
  }
  EXPECT_EQ(m.velocidad(), ultima);
  EXPECT_EQ(m.ritmo(), 0);
  EXPECT_NE(m.texto_barra(true).find("  max  "), std::string::npos);
  for (int i = 0; i < ultima + 3; ++i) {
    EXPECT_TRUE(m.tecla(AccionTiempo::mas_lenta).reiniciar_ritmo);
  }
  EXPECT_EQ(m.velocidad(), 0);
  EXPECT_NE(m.texto_barra(true).find("  1/8x  "), std::string::npos);
  EXPECT_TRUE(m.tecla(AccionTiempo::normal).reiniciar_ritmo);
  EXPECT_EQ(m.velocidad(), kVelocidadNormal);
  EXPECT_EQ(m.ritmo(), 1);
  EXPECT_NE(m.texto_barra(true).find("  1x  "), std::string::npos);
}

// Backspace goes 5 seconds back, never before the first pass; Home to the first; End to the
// newest, paused there.
TEST(MaquinaTiempo, DestinosDeLosSaltos) {
  const struct {
    std::int64_t primera, fin, n;
    AccionTiempo accion;
    std::int64_t destino;
    bool pausa;
  } casos[] = {
      {0, 5000, 5000, AccionTiempo::salto_atras, 5000 - kPasadasSalto, false},
      {0, 5000, 1000, AccionTiempo::salto_atras, 0, false},
      {700, 5000, 1200, AccionTiempo::salto_atras, 700, false},
      {700, 5000, 3000, AccionTiempo::inicio, 700, false},
      {0, 5000, 3000, AccionTiempo::inicio, 0, false},
      {0, 5000, 3000, AccionTiempo::fin, 5000, true},
      {700, 700, 700, AccionTiempo::fin, 700, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.accion) * 100000 + c.n);
    MaquinaTiempo m = sesion_en(c.primera, c.fin, c.n);
    const Orden o = m.tecla(c.accion);
    EXPECT_EQ(o.ir_a, c.destino);
    EXPECT_EQ(o.pausar_al_llegar, c.pausa);
    // The machine stands where it was until the history takes it there.
    EXPECT_EQ(m.pasada(), c.n);
    EXPECT_TRUE(m.usada());
  }
}

// J held rewinds, each picture as far back as the speed says; let go, the session stays
// paused there. Let go as an event a pass takes, it only stops rewinding.
TEST(MaquinaTiempo, AtrasMientrasSeSostiene) {
  MaquinaTiempo m = sesion_en(0, 3000, 3000);
  m.tecla(AccionTiempo::atras);
  EXPECT_EQ(m.turno(true), Turno::rebobinar);
  EXPECT_FALSE(m.toma_pasada(true));
  EXPECT_NE(m.texto_barra(true).find("REWIND"), std::string::npos);
  EXPECT_TRUE(m.soltar_atras());
  EXPECT_TRUE(m.en_pausa());
  EXPECT_EQ(m.turno(true), Turno::esperar);
  EXPECT_FALSE(m.soltar_atras());

  m.tecla(AccionTiempo::pausa);
  m.tecla(AccionTiempo::atras);
  m.dejar_de_rebobinar();
  EXPECT_FALSE(m.en_pausa());
  EXPECT_EQ(m.turno(true), Turno::jugar);

  // Passes back a picture, slowest speed first: a tenth of a second at the designed rate.
  const std::int64_t pasos[] = {1, 2, 5, 10, 20, 40, 80, 300};
  static_assert(std::size(pasos) == std::size(kVelocidades));
  for (int i = 0; i < static_cast<int>(std::size(kVelocidades)); ++i) {
    m.tecla(AccionTiempo::mas_lenta);
  }
  for (const std::int64_t paso : pasos) {
    SCOPED_TRACE(m.velocidad());
    EXPECT_EQ(m.paso_atras(), paso);
    m.tecla(AccionTiempo::mas_rapida);
  }
}

// A rewind's pictures are due a picture apart from when the one before was due: one that went
// up late leaves the next no later. The first of a rewind, and one late by half a picture or
// more, count from when they went up. The ticks wrap at 2^32.
TEST(MaquinaTiempo, CuadrosAtrasAlRitmoDisenado) {
  struct Cuadro {
    bool primero;
    std::uint32_t mostrado;
    std::uint32_t debido;  // the next one's
  };
  const std::uint32_t cerca_del_fin = 0xFFFFFFF0u;
  const struct {
    const char* caso;
    std::vector<Cuadro> cuadros;
  } casos[] = {
      {"on time", {{true, 1000, 1030}, {false, 1030, 1060}, {false, 1060, 1090}}},
      {"late by 4, then on time again",
       {{true, 1000, 1030}, {false, 1034, 1060}, {false, 1060, 1090}}},
      {"late by 14", {{true, 1000, 1030}, {false, 1044, 1060}}},
      {"late by half a picture", {{true, 1000, 1030}, {false, 1045, 1075}, {false, 1075, 1105}}},
      {"late by more than a picture", {{true, 1000, 1030}, {false, 1061, 1091}}},
      {"early", {{true, 1000, 1030}, {false, 1025, 1060}}},
      {"a new rewind", {{true, 1000, 1030}, {false, 1030, 1060}, {true, 5000, 5030}}},
      {"across the wrap",
       {{true, cerca_del_fin, cerca_del_fin + 30},
        {false, cerca_del_fin + 33, cerca_del_fin + 60},
        {false, cerca_del_fin + 60, cerca_del_fin + 90}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    MaquinaTiempo m = sesion_en(0, 3000, 3000);
    for (const Cuadro& q : c.cuadros) {
      EXPECT_EQ(m.cuadro_atras_mostrado(q.primero, q.mostrado), q.debido) << q.mostrado;
    }
  }
  EXPECT_TRUE(antes_que(0xFFFFFFFFu, 0));
  EXPECT_FALSE(antes_que(0, 0xFFFFFFFFu));
  EXPECT_FALSE(antes_que(7, 7));
}

// The bar spans the session, its left edge the first pass and its right the newest: a press
// on it pauses (and stops a rewind) and aims at the pass under the pointer; the drag after
// it aims again, clamped to the bar; the release aims a last time and ends the drag.
TEST(MaquinaTiempo, PulsarYArrastrarLaBarra) {
  const RectBarra barra{100, 560, 801, 20};
  MaquinaTiempo m = sesion_en(400, 2000, 2000);
  m.tecla(AccionTiempo::atras);
  const struct {
    Entrada entrada;
    int x, y;
    bool visible;
    bool de_la_barra;
    std::int64_t objetivo;  // below 0: none waits
  } pasos[] = {
      // Motion and letting go before any press are not the bar's.
      {Entrada::movimiento, 500, 570, true, false, -1},
      {Entrada::boton_soltado, 500, 570, true, false, -1},
      // A press off the bar, or while it does not show, is not the bar's.
      {Entrada::boton_pulsado, 500, 559, true, false, -1},
      {Entrada::boton_pulsado, 500, 580, true, false, -1},
      {Entrada::boton_pulsado, 99, 570, true, false, -1},
      {Entrada::boton_pulsado, 500, 570, false, false, -1},
      // On the bar: its left edge, its right edge, its middle.
      {Entrada::boton_pulsado, 100, 560, true, true, 400},
      {Entrada::movimiento, 900, 0, true, true, 2000},
      {Entrada::movimiento, 500, 0, true, true, 1200},
      // Dragged past either end, the ends.
      {Entrada::movimiento, -50, 0, true, true, 400},
      {Entrada::movimiento, 5000, 0, true, true, 2000},
      {Entrada::boton_soltado, 300, 0, true, true, 800},
      // The drag is over.
      {Entrada::movimiento, 600, 570, true, false, -1},
      {Entrada::boton_soltado, 600, 570, true, false, -1},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(std::to_string(static_cast<int>(p.entrada)) + " at " + std::to_string(p.x));
    EXPECT_EQ(m.puntero(p.entrada, p.x, p.y, barra, p.visible), p.de_la_barra);
    EXPECT_EQ(m.tomar_objetivo(), p.objetivo);
    EXPECT_EQ(m.tomar_objetivo(), -1);
    if (p.de_la_barra) {
      EXPECT_TRUE(m.en_pausa());
      EXPECT_FALSE(m.rebobinando());
    }
  }
}

// Behind the newest pass, a key the simulation takes or a button pressed takes the user's
// hands there; pointer motion, letting go, time keys and unknown keys never, nor anything at
// the newest pass or while rewinding.
TEST(MaquinaTiempo, QuienTomaElMando) {
  const struct {
    Entrada entrada;
    int tecla;
    bool de_la_simulacion;
    bool detras;
    bool rebobinando;
    bool toma;
  } casos[] = {
      {Entrada::tecla_pulsada, SDLK_p, true, true, false, true},
      {Entrada::boton_pulsado, 0, false, true, false, true},
      {Entrada::tecla_pulsada, SDLK_p, true, false, false, false},
      {Entrada::boton_pulsado, 0, false, false, false, false},
      {Entrada::tecla_pulsada, SDLK_p, true, true, true, false},
      {Entrada::boton_pulsado, 0, false, true, true, false},
      {Entrada::movimiento, 0, false, true, false, false},
      {Entrada::boton_soltado, 0, false, true, false, false},
      {Entrada::tecla_soltada, SDLK_p, true, true, false, false},
      {Entrada::tecla_pulsada, SDLK_k, true, true, false, false},
      {Entrada::tecla_pulsada, SDLK_HOME, true, true, false, false},
      {Entrada::tecla_pulsada, SDLK_F5, false, true, false, false},
      {Entrada::otra, 0, false, true, false, false},
  };
  int i = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(i++);
    MaquinaTiempo m = sesion_en(0, 900, c.detras ? 300 : 900);
    if (c.rebobinando) {
      m.tecla(AccionTiempo::atras);
    }
    EXPECT_EQ(m.toma_el_mando(c.entrada, c.tecla, c.de_la_simulacion), c.toma);
  }
}

// Taking over drops what came after: the newest pass is where the session stands, and
// passes from there on are new.
TEST(MaquinaTiempo, TomarElMandoCortaElFuturo) {
  MaquinaTiempo m = sesion_en(0, 900, 300);
  EXPECT_EQ(m.tomar_mando(), 600);
  EXPECT_EQ(m.fin(), 300);
  EXPECT_FALSE(m.detras());
  m.avanzar();
  EXPECT_EQ(m.fin(), 301);
  // Played again, the kept passes leave the newest where it was.
  MaquinaTiempo r = sesion_en(0, 900, 300);
  r.avanzar();
  EXPECT_EQ(r.pasada(), 301);
  EXPECT_EQ(r.fin(), 900);
}

// The bar's line: nothing until the controls are used, then the pass, its time, the speed,
// the state and the span, padded to one width; the mark's place along it.
TEST(MaquinaTiempo, ElTextoDeLaBarra) {
  MaquinaTiempo m = sesion_en(0, 2000, 1000);
  EXPECT_EQ(m.texto_barra(true), "");
  EXPECT_LT(m.parte_barra(), 0);
  m.usar();
  const std::string jugando = m.texto_barra(true);
  EXPECT_EQ(jugando.size(), kColumnasBarra);
  EXPECT_EQ(jugando.rfind("pass 1000  0:03.0  1x  PLAYING  back to 0:00.0  ahead to 0:06.0", 0),
            0u);
  EXPECT_DOUBLE_EQ(m.parte_barra(), 0.5);
  m.tecla(AccionTiempo::pausa);
  EXPECT_NE(m.texto_barra(true).find("  PAUSED  "), std::string::npos);

  // A replay at its end, or whose simulation ended, says so.
  MaquinaTiempo r(0, 600, true);
  r.usar();
  EXPECT_NE(r.texto_barra(false).find("  END  "), std::string::npos);
  EXPECT_NE(r.texto_barra(true).find("  PLAYING  "), std::string::npos);
  EXPECT_DOUBLE_EQ(r.parte_barra(), 0.0);
  // A session with no span yet stands at its right edge.
  MaquinaTiempo vacia(50, 50, false);
  vacia.usar();
  EXPECT_DOUBLE_EQ(vacia.parte_barra(), 1.0);
}

// When the loop ends: quitting, a signal, the limit, a failed history; a replay at its end
// while playing, but not paused there; the user's session when its simulation ends.
TEST(MaquinaTiempo, CuandoSigueElBucle) {
  MaquinaTiempo m = sesion_en(100, 150, 150);
  EXPECT_TRUE(m.sigue(true, false, 0, true));
  EXPECT_TRUE(m.sigue(true, false, 51, true));
  EXPECT_FALSE(m.sigue(true, false, 50, true));
  EXPECT_FALSE(m.sigue(true, true, 0, true));
  EXPECT_FALSE(m.sigue(true, false, 0, false));
  EXPECT_FALSE(m.sigue(false, false, 0, true));
  m.quitar();
  EXPECT_FALSE(m.sigue(true, false, 0, true));

  MaquinaTiempo r(0, 10, true);
  EXPECT_TRUE(r.sigue(true, false, 0, true));
  for (int i = 0; i < 10; ++i) {
    r.avanzar();
  }
  EXPECT_EQ(r.fin(), 10);
  EXPECT_TRUE(r.al_final(true));
  EXPECT_FALSE(r.sigue(true, false, 0, true));
  EXPECT_EQ(r.turno(true), Turno::esperar);
  r.tecla(AccionTiempo::pausa);
  EXPECT_TRUE(r.sigue(true, false, 0, true));
  EXPECT_FALSE(r.toma_pasada(true));
  // Rewinding from the end goes on.
  r.tecla(AccionTiempo::pausa);
  r.tecla(AccionTiempo::atras);
  EXPECT_TRUE(r.sigue(true, false, 0, true));
}

}  // namespace
