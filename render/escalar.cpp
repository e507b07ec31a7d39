// escalar - the composed picture copied into a rectangle of another size, nearest pixel
#include "render/escalar.h"

#include <algorithm>
#include <cstring>

namespace {

std::vector<std::uint16_t> tabla(int largo, int largo_origen) {
  std::vector<std::uint16_t> t(static_cast<std::size_t>(largo));
  for (int i = 0; i < largo; ++i) {
    t[static_cast<std::size_t>(i)] =
        static_cast<std::uint16_t>(coordenada_de_origen(i, 0, largo, largo_origen));
  }
  return t;
}

// Locked for the copy where SDL asks for it; unlocked however the copy ends.
class Cerrojo {
 public:
  explicit Cerrojo(SDL_Surface* s) : s_(s), ok_(!SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0) {}
  ~Cerrojo() {
    if (ok_ && SDL_MUSTLOCK(s_)) {
      SDL_UnlockSurface(s_);
    }
  }
  Cerrojo(const Cerrojo&) = delete;
  Cerrojo& operator=(const Cerrojo&) = delete;
  bool ok() const { return ok_; }

 private:
  SDL_Surface* s_;
  bool ok_;
};

bool cabe(const SDL_Surface* origen, const SDL_Surface* destino, const Escala& e) {
  const SDL_Rect& d = e.destino;
  return origen->format->BytesPerPixel == 4 && destino->format->BytesPerPixel == 4 &&
         origen->w == e.ancho && origen->h == e.alto && d.x >= 0 && d.y >= 0 &&
         d.x + d.w <= destino->w && d.y + d.h <= destino->h &&
         e.columnas.size() == static_cast<std::size_t>(d.w) &&
         e.filas.size() == static_cast<std::size_t>(d.h);
}

}  // namespace

int coordenada_de_origen(int v, int inicio, int largo, int largo_origen) {
  const std::int64_t dentro = std::clamp(v - inicio, 0, largo - 1);
  // The centre of pixel dentro, (2 dentro + 1) / 2, times largo_origen / largo, in integers:
  // exact, and the same on every machine.
  return static_cast<int>((2 * dentro + 1) * largo_origen / (2 * std::int64_t{largo}));
}

Escala preparar_escala(int ancho, int alto, const SDL_Rect& destino) {
  Escala e;
  e.ancho = ancho;
  e.alto = alto;
  e.destino = destino;
  e.columnas = tabla(destino.w, ancho);
  e.filas = tabla(destino.h, alto);
  return e;
}

bool escalar(SDL_Surface* origen, SDL_Surface* destino, const Escala& escala) {
  if (!cabe(origen, destino, escala)) {
    return false;
  }
  Cerrojo cerrojo_origen(origen);
  Cerrojo cerrojo_destino(destino);
  if (!cerrojo_origen.ok() || !cerrojo_destino.ok()) {
    return false;
  }
  const auto* base = static_cast<const Uint8*>(origen->pixels);
  auto* salida = static_cast<Uint8*>(destino->pixels) + escala.destino.y * destino->pitch +
                 escala.destino.x * 4;
  const std::size_t bytes_fila = escala.columnas.size() * 4;
  const Uint8* anterior = nullptr;
  int fila_anterior = -1;
  for (const std::uint16_t f : escala.filas) {
    auto* d = reinterpret_cast<Uint32*>(salida);
    if (f == fila_anterior) {
      // A row shown twice (a picture made larger) is the one just made.
      std::memcpy(d, anterior, bytes_fila);
    } else {
      const auto* s = reinterpret_cast<const Uint32*>(base + f * origen->pitch);
      for (const std::uint16_t c : escala.columnas) {
        *d++ = s[c];
      }
    }
    anterior = salida;
    fila_anterior = f;
    salida += destino->pitch;
  }
  return true;
}
