// volcado - the exact state of a scene in text, every float in hexadecimal
#include "formatos/volcado.h"

#include <cstdio>
#include <string>

std::string flotante_exacto(float v) {
  char texto[64];
  std::snprintf(texto, sizeof texto, "%a", double(v));
  return texto;
}

namespace {

void volcar_cuerpos(std::ostream& salida, const char* nombre, Lista<Cuerpo>& lista) {
  int i = 0;
  for (lista.ir_primero(); !lista.fin(); lista.avanzar(), ++i) {
    const Cuerpo& c = *lista.actual();
    salida << nombre << ' ' << i << ' ' << flotante_exacto(c.posicion.x) << ' '
           << flotante_exacto(c.posicion.y) << ' ' << flotante_exacto(c.velocidad.x) << ' '
           << flotante_exacto(c.velocidad.y) << '\n';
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
    salida << "circle " << i << ' ' << flotante_exacto(c.centro.x) << ' '
           << flotante_exacto(c.centro.y) << ' ' << flotante_exacto(c.radio) << ' '
           << (c.solido ? 1 : 0) << '\n';
  }
  salida.flush();
}
