// The input tables, the latches and the obstacle editor, event by event.
#include "bucle/eventos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "base/vector.h"
#include "formatos/eventos_sdl.h"
#include "harness/escenas.h"
#include "render/obstaculos.h"
#include "support/captura.h"

namespace {

struct CirculoVisto {
  float x, y, r;
  bool solido;
  // The comparison is exact on the floats, which suits radii that have already been cut to whole
  // numbers.
  bool operator==(const CirculoVisto&) const = default;
};

// Everything the dispatch may write, so that a case also catches changes it did not expect.
struct Estado {
  bool corriendo;
  std::int32_t modo, sel, mx, my;
  // estado() fills these fields by position. The neighbouring ones are bool as well, so a change
  // of order here must be repeated there: the compiler would accept a mix-up.
  bool p_libre, b_libre, c_libre, g_libre, arriba_libre, boton_libre;
  bool tecla_espacio, tecla_arriba, tecla_derecha, tecla_izquierda, tecla_g;
  bool dibujando;
  float editor_x, editor_y, f_aux;
  std::vector<CirculoVisto> l1;
  bool operator==(const Estado&) const = default;
};

// GoogleTest finds this overload by argument type and uses it in failure messages, where the
// struct would otherwise appear as raw bytes.
void PrintTo(const Estado& e, std::ostream* os) {
  *os << "{corriendo " << e.corriendo << " modo " << e.modo << " sel " << e.sel << " m (" << e.mx
      << "," << e.my << ") libres p" << e.p_libre << " b" << e.b_libre << " c" << e.c_libre << " g"
      << e.g_libre << " arriba" << e.arriba_libre << " boton" << e.boton_libre << " teclas espacio"
      << e.tecla_espacio << " arriba" << e.tecla_arriba << " derecha" << e.tecla_derecha
      << " izquierda" << e.tecla_izquierda << " g" << e.tecla_g << " dibujando " << e.dibujando
      << " editor (" << e.editor_x << "," << e.editor_y << ") f_aux " << e.f_aux << " l1";
  for (const CirculoVisto& c : e.l1) {
    *os << " (" << c.x << "," << c.y << "," << c.r << (c.solido ? ",solido)" : ",abierto)");
  }
  *os << "}";
}

/// Stands for a composed picture during a drag: it measures the radius.
struct Medida {
  float f_aux;
};
using Paso = std::variant<SDL_Event, Medida>;

struct Caso {
  const char* nombre;
  std::vector<Paso> pasos;
  // It turns the state before the steps into the one expected after them, so a case names only
  // what changes. A plain function pointer is enough because the lambdas capture nothing.
  void (*cambio)(Estado&);
  // The exact text that the steps print together; an empty string demands that nothing is printed.
  const char* consola;
};

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.nombre;
}

class Eventos : public ::testing::Test {
 protected:
  void SetUp() override {
    video.lienzo = SDL_CreateRGBSurface(SDL_SWSURFACE, kAnchoVentana, kAltoVentana, 32, 0xFF0000,
                                        0x00FF00, 0x0000FF, 0);
    // If this fails the test body is skipped but TearDown still runs, which is harmless because
    // SDL_FreeSurface accepts null.
    ASSERT_NE(video.lienzo, nullptr);
    // The selection divides by the number of bodies; three, as after start-up.
    for (const Cuerpo& c : cuerpos_iniciales()) {
      escena.lc.insertar_antes(c);
    }
  }
  void TearDown() override { SDL_FreeSurface(video.lienzo); }

  // modo is 0 whenever the loop dispatches an event; the command sections reset it.
  void dar(const Paso& paso) {
    // get_if gives null when the step is a Medida, and that sends it to the branch that sets the
    // radius.
    if (const SDL_Event* e = std::get_if<SDL_Event>(&paso)) {
      // Because modo is cleared before each event, a case sees only the command left by its last
      // one. With B armed, one press ends with modo 2; a second press without a release ends with
      // 0, since the latch is already spent.
      bucle.modo = 0;
      procesar_evento(*e, bucle, escena, video);
    } else {
      // The radius is written straight into the scene, so a case can set it without composing a
      // picture.
      escena.f_aux = std::get<Medida>(paso).f_aux;
    }
  }

  // The same, the lines to the output given (nowhere when null).
  void dar(const Paso& paso, std::ostream* salida) {
    // This overload passes the output explicitly; the one above leaves it to the default of
    // procesar_evento, which the table expects to reach std::cout.
    if (const SDL_Event* e = std::get_if<SDL_Event>(&paso)) {
      bucle.modo = 0;
      procesar_evento(*e, bucle, escena, video, salida);
    } else {
      escena.f_aux = std::get<Medida>(paso).f_aux;
    }
  }

  // It cannot be const: reading l1 moves that list's cursor, which is left at the end.
  Estado estado() {
    Estado e{bucle.corriendo,
             bucle.modo,
             escena.sel,
             escena.mx,
             escena.my,
             escena.p_libre,
             escena.b_libre,
             escena.c_libre,
             escena.g_libre,
             escena.arriba_libre,
             escena.boton_libre,
             escena.tecla_espacio,
             escena.tecla_arriba,
             escena.tecla_derecha,
             escena.tecla_izquierda,
             escena.tecla_g,
             escena.dibujando,
             escena.v_aux_EDITOR.x,
             escena.v_aux_EDITOR.y,
             escena.f_aux,
             {}};
    for (escena.l1.ir_primero(); !escena.l1.fin(); escena.l1.avanzar()) {
      const Circulo* c = escena.l1.actual();
      e.l1.push_back({c->centro.x, c->centro.y, c->radio, c->solido});
    }
    return e;
  }

  Uint32 pixel(int x, int y) const {
    Uint32 v;
    // The row offset uses pitch, as rows may be padded, and x * 4 because the layer has 32 bits
    // per pixel. Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&v, static_cast<Uint8*>(video.lienzo->pixels) + y * video.lienzo->pitch + x * 4, 4);
    return v;
  }

  // GoogleTest builds a new fixture for each test, so latches, lists and the painted layer do not
  // carry over from one case to the next.
  Bucle bucle;
  Escena escena;
  Video video;
};

// The length of a drag from (100, 100) to (101, 101). It has to stay above kCasos, which uses it
// while being initialised in the same file.
const float kRaiz2 = raiz(2.0f);

// Each row gives a name, the steps, the change expected in the state and the printed text. The
// steps start from a fresh scene with three bodies, where P and the mouse button are armed and the
// other latches are spent. B and C spend their latch when they act; G leaves its own armed.
const Caso kCasos[] = {
    // Quitting.
    {"escape", {pulsar(SDLK_ESCAPE)}, [](Estado& e) { e.corriendo = false; }, ""},
    {"cierre_de_ventana", {cierre()}, [](Estado& e) { e.corriendo = false; }, ""},
    // Keys held.
    {"espacio", {pulsar(SDLK_SPACE)}, [](Estado& e) { e.tecla_espacio = true; }, ""},
    {"espacio_soltado", {pulsar(SDLK_SPACE), soltar(SDLK_SPACE)}, [](Estado&) {}, ""},
    {"derecha", {pulsar(SDLK_RIGHT)}, [](Estado& e) { e.tecla_derecha = true; }, ""},
    {"derecha_soltada", {pulsar(SDLK_RIGHT), soltar(SDLK_RIGHT)}, [](Estado&) {}, ""},
    {"izquierda", {pulsar(SDLK_LEFT)}, [](Estado& e) { e.tecla_izquierda = true; }, ""},
    {"izquierda_soltada", {pulsar(SDLK_LEFT), soltar(SDLK_LEFT)}, [](Estado&) {}, ""},
    {"arriba", {pulsar(SDLK_UP)}, [](Estado& e) { e.tecla_arriba = true; }, ""},
    {"arriba_soltada",
     {pulsar(SDLK_UP), soltar(SDLK_UP)},
     [](Estado& e) { e.arriba_libre = true; },
     ""},
    {"g", {pulsar(SDLK_g)}, [](Estado& e) { e.tecla_g = true; }, ""},
    {"g_soltada", {pulsar(SDLK_g), soltar(SDLK_g)}, [](Estado& e) { e.g_libre = true; }, ""},
    {"g_latch_queda_armado",
     {pulsar(SDLK_g), soltar(SDLK_g), pulsar(SDLK_g)},
     [](Estado& e) { e.tecla_g = e.g_libre = true; },
     ""},
    // Commands: spent at start-up, armed by a release, spent by acting.
    {"b_primera_vez_nada", {pulsar(SDLK_b)}, [](Estado&) {}, ""},
    {"b_armada_duplica", {soltar(SDLK_b), pulsar(SDLK_b)}, [](Estado& e) { e.modo = 2; }, ""},
    {"b_sostenida_una_vez", {soltar(SDLK_b), pulsar(SDLK_b), pulsar(SDLK_b)}, [](Estado&) {}, ""},
    {"b_otra_vez_tras_soltar",
     {soltar(SDLK_b), pulsar(SDLK_b), soltar(SDLK_b), pulsar(SDLK_b)},
     [](Estado& e) { e.modo = 2; },
     ""},
    {"c_primera_vez_nada", {pulsar(SDLK_c)}, [](Estado&) {}, ""},
    {"c_armada_lanza", {soltar(SDLK_c), pulsar(SDLK_c)}, [](Estado& e) { e.modo = 1; }, ""},
    {"c_sostenida_una_vez", {soltar(SDLK_c), pulsar(SDLK_c), pulsar(SDLK_c)}, [](Estado&) {}, ""},
    {"c_otra_vez_tras_soltar",
     {soltar(SDLK_c), pulsar(SDLK_c), soltar(SDLK_c), pulsar(SDLK_c)},
     [](Estado& e) { e.modo = 1; },
     ""},
    // Selection.
    {"p_primera_vez",
     {pulsar(SDLK_p)},
     [](Estado& e) {
       // The selection starts at 0 and moves on by one, back to 0 after the last body. The case
       // with four presses therefore prints 1, 2, 0, 1.
       e.sel = 1;
       e.p_libre = false;
     },
     "Cuerpo cambiado: 1\n"},
    {"p_sostenida_una_vez",
     {pulsar(SDLK_p), pulsar(SDLK_p)},
     [](Estado& e) {
       // The second press comes without a release between, finds the latch spent and neither moves
       // the selection nor prints a second line.
       e.sel = 1;
       e.p_libre = false;
     },
     "Cuerpo cambiado: 1\n"},
    {"p_cuatro_veces_da_la_vuelta",
     {pulsar(SDLK_p), soltar(SDLK_p), pulsar(SDLK_p), soltar(SDLK_p), pulsar(SDLK_p),
      soltar(SDLK_p), pulsar(SDLK_p), soltar(SDLK_p)},
     [](Estado& e) { e.sel = 1; },
     "Cuerpo cambiado: 1\nCuerpo cambiado: 2\nCuerpo cambiado: 0\nCuerpo cambiado: 1\n"},
    // What has no entry does nothing.
    {"otras_teclas_y_sucesos",
     {pulsar(SDLK_a), soltar(SDLK_a), soltar(SDLK_ESCAPE), soltar(SDLK_l), pulsar(SDLK_DOWN),
      pulsar(SDLK_RETURN), suceso(SDL_ACTIVEEVENT)},
     [](Estado&) {},
     ""},
    // Pointer.
    {"raton",
     {mover(1399, 599)},
     [](Estado& e) {
       e.mx = 1399;
       e.my = 599;
     },
     ""},
    {"raton_sin_signo",
     {mover(65535, 40000)},
     [](Estado& e) {
       // SDL gives the pointer position as unsigned 16-bit values. Read as signed, 65535 would
       // become -1 and 40000 would become -25536.
       e.mx = 65535;
       e.my = 40000;
     },
     ""},
    // Editor: idle to drawing.
    {"pulsar_empieza_el_trazo",
     {mover(412, 230), apretar_boton()},
     [](Estado& e) {
       e.mx = 412;
       e.my = 230;
       // A press takes the pointer position as the centre of the circle, starts the drawing and
       // spends the button's latch until the release.
       e.dibujando = true;
       e.boton_libre = false;
       e.editor_x = 412;
       e.editor_y = 230;
     },
     ""},
    {"pulsar_sin_movimiento_centro_en_origen",
     {apretar_boton(SDL_BUTTON_RIGHT)},
     [](Estado& e) {
       // No motion has come yet, so mx and my are still 0 and the centre is the origin. The right
       // button starts a drag like the left one.
       e.dibujando = true;
       e.boton_libre = false;
     },
     ""},
    {"rueda_tambien_dibuja",
     {mover(5, 6), apretar_boton(SDL_BUTTON_WHEELDOWN)},
     [](Estado& e) {
       // SDL 1.2 reports the wheel as button presses, and the dispatch does not tell the buttons
       // apart.
       e.mx = e.editor_x = 5;
       e.my = e.editor_y = 6;
       e.dibujando = true;
       e.boton_libre = false;
     },
     ""},
    {"pulsar_dibujando_no_cambia_nada",
     {mover(10, 20), apretar_boton(), mover(30, 40), Medida{7}, apretar_boton(SDL_BUTTON_RIGHT)},
     [](Estado& e) {
       e.mx = 30;
       e.my = 40;
       // The pointer has moved on to (30, 40), but the centre keeps the place of the first press
       // and the measured radius of 7 is not cleared.
       e.editor_x = 10;
       e.editor_y = 20;
       e.f_aux = 7;
       e.dibujando = true;
       e.boton_libre = false;
     },
     ""},
    // Editor: drawing to idle.
    {"soltar_en_reposo_no_hace_nada",
     {mover(3, 4), soltar_boton()},
     [](Estado& e) {
       // Only the pointer changes: without a drag in progress the release adds no circle and
       // prints no line.
       e.mx = 3;
       e.my = 4;
     },
     ""},
    {"soltar_sin_cuadro_no_coloca",
     {mover(100, 100), apretar_boton(), mover(300, 100), soltar_boton()},
     [](Estado& e) {
       // The pointer moved 200 pixels, but no Medida came, so the radius is still the 0 set at the
       // press. The drag ends and nothing is placed or printed. The centre keeps its last value.
       e.mx = 300;
       e.my = 100;
       e.editor_x = e.editor_y = 100;
     },
     ""},
    {"soltar_coloca_region_abierta",
     {mover(412, 230), apretar_boton(), mover(512, 230), Medida{100}, soltar_boton()},
     [](Estado& e) {
       e.mx = 512;
       e.my = 230;
       e.editor_x = 412;
       e.editor_y = 230;
       // The radius and the centre outlive the release. dibujando and boton_libre are not named
       // because they are back at their starting values.
       e.f_aux = 100;
       e.l1 = {{412, 230, 100, false}};
     },
     "412 230 100\n"},
    {"radio_sin_truncar_en_consola",
     {mover(100, 100), apretar_boton(), mover(101, 101), Medida{kRaiz2}, soltar_boton()},
     [](Estado& e) {
       e.mx = e.my = 101;
       e.editor_x = e.editor_y = 100;
       e.f_aux = kRaiz2;
       // The circle is stored with the radius cut from 1.41421 to 1, while f_aux and the console
       // keep the fraction.
       e.l1 = {{100, 100, 1, false}};
     },
     "100 100 1.41421\n"},
    {"espacio_al_soltar_hace_solido",
     {mover(50, 60), apretar_boton(), Medida{20.5f}, pulsar(SDLK_SPACE), soltar_boton()},
     [](Estado& e) {
       e.mx = e.editor_x = 50;
       e.my = e.editor_y = 60;
       e.f_aux = 20.5f;
       // The key is pressed after the button and is still down at the release, which is the moment
       // that decides: the circle is solid, with 20.5 cut to 20.
       e.tecla_espacio = true;
       e.l1 = {{50, 60, 20, true}};
     },
     "50 60 20.5\n"},
    {"espacio_solo_al_pulsar_no_cuenta",
     {pulsar(SDLK_SPACE), mover(50, 60), apretar_boton(), Medida{20}, soltar(SDLK_SPACE),
      soltar_boton()},
     [](Estado& e) {
       e.mx = e.editor_x = 50;
       e.my = e.editor_y = 60;
       e.f_aux = 20;
       // Space was down at the press but up again before the button was released, so the circle is
       // open and tecla_espacio ends as it began.
       e.l1 = {{50, 60, 20, false}};
     },
     "50 60 20\n"},
    {"segundo_trazo_tras_soltar",
     {mover(10, 10), apretar_boton(), Medida{3}, soltar_boton(), mover(20, 20), apretar_boton()},
     [](Estado& e) {
       e.mx = e.my = e.editor_x = e.editor_y = 20;
       // The second press starts a new drag at (20, 20). f_aux is not named, so the 3 of the first
       // drag must have been cleared to its starting value.
       e.dibujando = true;
       e.boton_libre = false;
       e.l1 = {{10, 10, 3, false}};
     },
     "10 10 3\n"},
};

// The parameter comes through WithParamInterface, so the plain tests further down can use the same
// fixture without one.
class TablaDeEventos : public Eventos, public ::testing::WithParamInterface<Caso> {};

TEST_P(TablaDeEventos, CambiaSoloLoQueDiceLaTabla) {
  const Caso& caso = GetParam();
  // The state is taken before the first step, and cambio edits that copy. A field the case does
  // not mention must therefore end as it started.
  Estado esperado = estado();
  caso.cambio(esperado);
  // The capture has to exist before the steps run, or their lines would go to the real console and
  // be missed by the check.
  CapturaCout consola;
  for (const Paso& paso : caso.pasos) {
    dar(paso);
  }
  EXPECT_EQ(estado(), esperado);
  EXPECT_EQ(consola.texto(), caso.consola);
}

// Given an output of its own, or none, the dispatch writes its lines there and only there,
// and does to the scene just what it does printing them.
TEST_P(TablaDeEventos, LasLineasVanALaSalidaDada) {
  const Caso& caso = GetParam();
  Estado esperado = estado();
  caso.cambio(esperado);
  std::ostringstream salida;
  CapturaCout consola;
  for (const Paso& paso : caso.pasos) {
    dar(paso, &salida);
  }
  EXPECT_EQ(estado(), esperado);
  // The console is captured as well, so a line sent to both places would be caught.
  EXPECT_EQ(consola.texto(), "");
  EXPECT_EQ(salida.str(), caso.consola);
}

TEST_P(TablaDeEventos, SinSalidaNoEscribeNada) {
  const Caso& caso = GetParam();
  Estado esperado = estado();
  caso.cambio(esperado);
  CapturaCout consola;
  for (const Paso& paso : caso.pasos) {
    // With a null output the state must still change in full: printing is optional, the effect on
    // the scene is not.
    dar(paso, nullptr);
  }
  EXPECT_EQ(estado(), esperado);
  EXPECT_EQ(consola.texto(), "");
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, TablaDeEventos, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The kind decided at the release is also the colour painted into the layer.
TEST_F(Eventos, ElColorPintadoSigueAlEspacioDelMomentoDeSoltar) {
  CapturaCout consola;
  for (const Paso& p :
       std::vector<Paso>{mover(700, 300), apretar_boton(), Medida{10}, soltar_boton(),
                         pulsar(SDLK_SPACE), apretar_boton(), Medida{5.9f}, soltar_boton()}) {
    dar(p);
  }
  EXPECT_EQ(pixel(700, 300), kColorSolido);
  // A disc of radius r fills the columns cx - r + 1 to cx + r - 1; 5.9 is placed as 5.
  EXPECT_EQ(pixel(704, 300), kColorSolido);
  // Both discs share the centre, as the pointer does not move between them. The solid one of
  // radius 5 ends at column 704 and the open one of radius 10 at 709, so 705 shows the open colour
  // and 710 was never painted.
  EXPECT_EQ(pixel(705, 300), kColorAbierto);
  EXPECT_EQ(pixel(709, 300), kColorAbierto);
  EXPECT_EQ(pixel(710, 300), 0u);
  EXPECT_EQ(consola.texto(), "700 300 10\n700 300 5.9\n");
}

// A placement reuses no stale radius: each drag starts from 0.
TEST_F(Eventos, CadaTrazoEmpiezaConRadioCero) {
  CapturaCout consola;
  for (const Paso& p : std::vector<Paso>{mover(10, 10), apretar_boton(), Medida{4}, soltar_boton(),
                                         apretar_boton(), soltar_boton()}) {
    dar(p);
  }
  // The second drag gets no Medida. If the 4 of the first were still there, its release would add
  // a second circle and print a second line.
  EXPECT_EQ(escena.l1.cantidad(), 1);
  EXPECT_EQ(consola.texto(), "10 10 4\n");
}

}  // namespace
