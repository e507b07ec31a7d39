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

// What a dump shows of a body, in line order: where it is and how fast it goes. The golden
// dumps pin this list; a field added here changes every one of them.
struct CampoVolcado {
  Vector Cuerpo::*vector;
  float Vector::*componente;
};

constexpr CampoVolcado kCamposVolcado[] = {
    {&Cuerpo::posicion, &Vector::x},
    {&Cuerpo::posicion, &Vector::y},
    {&Cuerpo::velocidad, &Vector::x},
    {&Cuerpo::velocidad, &Vector::y},
};

void volcar_cuerpos(std::ostream& salida, const char* nombre, Lista<Cuerpo>& lista) {
  int i = 0;
  for (lista.ir_primero(); !lista.fin(); lista.avanzar(), ++i) {
    const Cuerpo& c = *lista.actual();
    salida << nombre << ' ' << i;
    for (const CampoVolcado& campo : kCamposVolcado) {
      salida << ' ' << flotante_exacto(c.*campo.vector.*campo.componente);
    }
    salida << '\n';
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
