// eventos - keyboard and mouse: key flags, latches, commands and the obstacle editor
#include "bucle/eventos.h"

#include <iostream>

#include "base/entero.h"
#include "render/obstaculos.h"

namespace {

// Keys split in two kinds: the space, G and arrow flags stay true until tecla_arriba clears them,
// while B, C and P act once per press. Those three need an open latch, close it as they act, and
// get it back only on release, so repeated key-down events from a held key do nothing more.
void tecla_abajo(SDLKey tecla, Bucle& bucle, Escena& escena, Video& video, std::ostream* consola) {
  switch (tecla) {
    case SDLK_ESCAPE:
      bucle.corriendo = false;
      break;
    case SDLK_SPACE:
      escena.tecla_espacio = true;
      break;
    case SDLK_b:
      if (escena.b_libre) {
        bucle.modo = 2;
        escena.b_libre = false;
      }
      break;
    case SDLK_c:
      if (escena.c_libre) {
        // modo is 0 whenever an event is dispatched, so this always asks for a launch.
        bucle.modo = (bucle.modo + 1) % 2;
        escena.c_libre = false;
      }
      break;
    case SDLK_g:
      escena.tecla_g = true;
      break;
    case SDLK_l:
      // No latch: every press wipes the circles; bodies and drops stay.
      escena.l1.vaciar();
      // The circles are painted on the canvas as well as kept in l1, so both have to be reset
      // together.
      reiniciar_lienzo(video);
      break;
    case SDLK_p:
      if (escena.p_libre) {
        // The selection wraps round: with three bodies, 2 goes to (2 + 1) % 3 = 0. The list must
        // hold at least one body, or this divides by zero.
        escena.sel = (escena.sel + 1) % escena.lc.cantidad();
        if (consola != nullptr) {
          *consola << "Cuerpo cambiado: " << escena.sel << std::endl;
        }
        escena.p_libre = false;
      }
      break;
    case SDLK_UP:
      escena.tecla_arriba = true;
      break;
    case SDLK_RIGHT:
      escena.tecla_derecha = true;
      break;
    case SDLK_LEFT:
      escena.tecla_izquierda = true;
      break;
    default:
      break;
  }
}

void tecla_arriba(SDLKey tecla, Escena& escena) {
  switch (tecla) {
    case SDLK_SPACE:
      escena.tecla_espacio = false;
      break;
    case SDLK_b:
      escena.b_libre = true;
      break;
    case SDLK_c:
      escena.c_libre = true;
      break;
    case SDLK_g:
      escena.tecla_g = false;
      // Pressing G leaves this latch alone; here it is only opened, on release, and the same goes
      // for arriba_libre.
      escena.g_libre = true;
      break;
    case SDLK_p:
      escena.p_libre = true;
      break;
    case SDLK_UP:
      escena.tecla_arriba = false;
      escena.arriba_libre = true;
      break;
    case SDLK_RIGHT:
      escena.tecla_derecha = false;
      break;
    case SDLK_LEFT:
      escena.tecla_izquierda = false;
      break;
    default:
      break;
  }
}

// The button and the event's own position are ignored: the centre is the last motion's.
void boton_abajo(const Bucle& bucle, Escena& escena) {
  // A second button pressed while one is held finds boton_libre false, so it neither moves the
  // centre nor restarts the drag.
  if (escena.boton_libre && bucle.modo == 0) {
    // Clears the radius of the previous drag; otherwise a release before the next measurement
    // would place a circle of the old size.
    escena.f_aux = 0;
    escena.v_aux_EDITOR = Vector(static_cast<float>(escena.mx), static_cast<float>(escena.my));
    escena.dibujando = true;
  }
  escena.boton_libre = false;
}

// The radius is the one the last composed picture measured; 0 means none was composed.
void boton_arriba(Escena& escena, Video& video, std::ostream* consola) {
  if (!escena.boton_libre && escena.dibujando) {
    if (escena.f_aux != 0) {
      // Space counts as it stands at the release, not at the press: held gives a solid disc,
      // otherwise an open region.
      const bool solido = escena.tecla_espacio;
      // The circle is placed with whole numbers, while the console line prints the values
      // untruncated: a radius of 70.7 is placed as 70.
      agregar_obstaculo(escena.l1, entero_truncado(escena.v_aux_EDITOR.x),
                        entero_truncado(escena.v_aux_EDITOR.y), entero_truncado(escena.f_aux),
                        solido, video.lienzo, color_obstaculo(solido));
      if (consola != nullptr) {
        *consola << escena.v_aux_EDITOR.x << ' ' << escena.v_aux_EDITOR.y << ' ' << escena.f_aux
                 << std::endl;
      }
    }
    escena.dibujando = false;
  }
  escena.boton_libre = true;
}

}  // namespace

void procesar_evento(const SDL_Event& event, Bucle& bucle, Escena& escena, Video& video) {
  procesar_evento(event, bucle, escena, video, &std::cout);
}

// A null consola silences the printed lines and changes nothing else in how the event is handled.
void procesar_evento(const SDL_Event& event, Bucle& bucle, Escena& escena, Video& video,
                     std::ostream* consola) {
  switch (event.type) {
    case SDL_KEYDOWN:
      tecla_abajo(event.key.keysym.sym, bucle, escena, video, consola);
      break;
    case SDL_KEYUP:
      tecla_arriba(event.key.keysym.sym, escena);
      break;
    case SDL_MOUSEMOTION:
      escena.mx = event.motion.x;
      escena.my = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN:
      boton_abajo(bucle, escena);
      break;
    case SDL_MOUSEBUTTONUP:
      boton_arriba(escena, video, consola);
      break;
    case SDL_QUIT:
      bucle.corriendo = false;
      break;
    default:
      break;
  }
}
