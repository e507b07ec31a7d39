// sesion_gotas_test - a long drop session, stepped through the index and by the full scan
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "formatos/guion.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "harness/sesion.h"
#include "support/captura.h"

namespace {

// Drops enough to dig thousands of craters in chains below the window, as a long game does.
constexpr int kGotas = 2000;

/// FNV-1a over raw bytes: a pass's state folds into one number.
class Huella {
 public:
  void agregar(const void* datos, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(datos);
    for (std::size_t i = 0; i < n; ++i) {
      h_ = (h_ ^ b[i]) * 0x100000001B3ull;
    }
  }
  void agregar(const Vector& v) {
    for (const float f : {v.x, v.y, v.modulo}) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      agregar(&bits, sizeof bits);
    }
  }
  std::uint64_t valor() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

/// Every bit of every body and drop, and the circles dug so far.
std::uint64_t huella_de(Escena& e) {
  Huella h;
  for (Lista<Cuerpo>* lista : {&e.lc, &e.lp}) {
    const std::int32_t n = lista->cantidad();
    h.agregar(&n, sizeof n);
    for (lista->ir_primero(); !lista->fin(); lista->avanzar()) {
      const Cuerpo& c = *lista->actual();
      for (const Vector& v : {c.posicion, c.velocidad, c.aceleracion, c.fuerza, c.gravedad}) {
        h.agregar(v);
      }
      const bool marcas[] = {c.contacto, c.apoyado};
      h.agregar(marcas, sizeof marcas);
    }
  }
  const std::int32_t circulos = e.l1.cantidad();
  h.agregar(&circulos, sizeof circulos);
  return h.valor();
}

struct Trayecto {
  std::vector<std::uint64_t> huellas;  ///< one per pass
  std::int32_t circulos = 0;           ///< at the end
  std::int32_t max_gotas = 0;          ///< most drops in flight at once
};

/// Plays the script through the program's own passes, searching as `indice` says.
Trayecto recorrer(const Guion& guion, Indice::Modo indice) {
  Trayecto r;
  CapturaCout silencio;
  SesionHeadless sesion;
  // Chosen before the start-up, so that every circle goes through the same index.
  sesion.escena.l1.elegir_indice(indice);
  if (!sesion.iniciar()) {
    ADD_FAILURE() << "the session did not start";
    return r;
  }
  std::size_t siguiente = 0;
  for (std::int64_t p = 0; p < guion.pasadas; ++p) {
    // SDL's queue holds a limited number of events; what does not fit waits, in order.
    while (siguiente < guion.eventos.size() && guion.eventos[siguiente].pasada <= p &&
           sesion.encolar(guion.eventos[siguiente].evento)) {
      ++siguiente;
    }
    sesion.pasar();
    r.huellas.push_back(huella_de(sesion.escena));
    r.max_gotas = std::max(r.max_gotas, sesion.escena.lp.cantidad());
  }
  r.circulos = sesion.escena.l1.cantidad();
  return r;
}

// Thousands of drops, one every 3 passes, dig chains of craters far below the window: at
// every pass, the bodies, the drops and the craters are the same to the bit whether the
// governing circle is found through the index or by scanning every circle.
TEST(SesionDeGotas, ElIndiceYElRecorridoCompletoCoincidenEnCadaPasada) {
  Guion guion;
  std::string error;
  Azar azar(0x5EED1234u);
  std::istringstream texto(guion_de_gotas(azar, kGotas));
  ASSERT_TRUE(leer_guion(texto, guion, error)) << error;

  const Trayecto indice = recorrer(guion, Indice::Modo::indexado);
  const Trayecto completo = recorrer(guion, Indice::Modo::recorrido);
  ASSERT_EQ(indice.huellas.size(), static_cast<std::size_t>(guion.pasadas));
  ASSERT_EQ(completo.huellas.size(), indice.huellas.size());
  for (std::size_t p = 0; p < indice.huellas.size(); ++p) {
    ASSERT_EQ(indice.huellas[p], completo.huellas[p]) << "the first difference is at pass " << p;
  }
  EXPECT_GT(indice.circulos, kGotas / 2) << "the drops did dig craters";
  EXPECT_GT(indice.max_gotas, 100) << "many drops were in flight at once";
}

}  // namespace
