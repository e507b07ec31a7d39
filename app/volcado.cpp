// volcado - the exact state of a scene in text, every float in hexadecimal
#include "app/volcado.h"

#include <cstdio>
#include <string>

namespace {

// %a of the float widened to double: two runs compare bit for bit.
std::string hex(float v) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%a", double(v));
  return texto;
}

void volcar_cuerpos(std::ostream& salida, const char* nombre, Lista<Cuerpo>& lista) {
  int i = 0;
  for (lista.ir_primero(); !lista.fin(); lista.avanzar(), ++i) {
    const Cuerpo& c = *lista.actual();
    salida << nombre << ' ' << i << ' ' << hex(c.posicion.x) << ' ' << hex(c.posicion.y) << ' '
           << hex(c.velocidad.x) << ' ' << hex(c.velocidad.y) << '\n';
  }
}

}  // namespace

void volcar_estado(std::ostream& salida, const Bucle& bucle, Escena& escena) {
  salida << "frame " << bucle.frame << '\n' << "sel " << escena.sel << '\n';
  volcar_cuerpos(salida, "body", escena.lc);
  volcar_cuerpos(salida, "drop", escena.lp);
  Circulo c;
  int i = 0;
  for (escena.l1.ir_primero(); escena.l1.obtener(c); escena.l1.avanzar(), ++i) {
    salida << "circle " << i << ' ' << hex(c.centro.x) << ' ' << hex(c.centro.y) << ' '
           << hex(c.radio) << ' ' << (c.solido ? 1 : 0) << '\n';
  }
  salida.flush();
}
