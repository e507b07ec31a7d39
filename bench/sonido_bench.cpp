// sonido_bench - what the sound costs a session full of blasts and landings: the same passes
// with and without it, in the same run, and the sound's own time against the passes' and
// against the designed 3 ms of a pass. The sound here is all of it: the scene looked at before
// and after each pass, the sounds handed over, and the samples of a pass's 3 ms mixed.
// Two sessions: drops launched from the start-up, and 1,000 drops in flight among 20,000
// craters, where a pass costs most.
// Usage: sonido_bench [DROPS]; from the build folder, where the bitmaps are.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/leer_numero.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "harness/azar.h"
#include "harness/escenas.h"
#include "harness/sesion.h"
#include "render/obstaculos.h"
#include "sonido/mezclador.h"
#include "sonido/sonido.h"

namespace {

using Reloj = std::chrono::steady_clock;

constexpr double kMsPasadaDiseno = 3.0;
constexpr int kRondas = 5;

// The sounds mixed at once, in the pass's own thread, as the device's thread would mix them.
class SalidaMezclada : public Salida {
 public:
  void entregar(const Senal* senales, int n) override {
    for (int i = 0; i < n; ++i) {
      mezclador.tocar(senales[i]);
    }
    oidas += n;
  }
  void callar() override { mezclador.callar(); }
  bool disponible() const override { return true; }

  // The samples of one designed pass.
  void mezclar_pasada() {
    debidas += kMuestrasSegundo * kMsPasadaDiseno / 1000.0;
    const int n = static_cast<int>(debidas);
    debidas -= n;
    mezclador.mezclar(muestras.data(), n);
  }

  Mezclador mezclador;
  std::vector<std::int16_t> muestras = std::vector<std::int16_t>(256);
  double debidas = 0;
  std::int64_t oidas = 0;
};

struct Medida {
  double ms_pasadas = 0;  // the whole run
  double ms_sonido = 0;   // of which the sound's own calls in the pass's thread
  double ms_mezcla = 0;   // and the mixing, which the audio thread does
  std::int64_t oidas = 0;
  std::int64_t pasadas = 0;
};

constexpr int kCrateres = 20000;
constexpr int kGotasPesadas = 1000;

// The start-up, or the heavy scene over it.
bool montar(SesionHeadless& sesion, bool pesada) {
  if (!sesion.iniciar()) {
    return false;
  }
  if (pesada) {
    Azar azar(0x5EED0001u);
    const std::vector<Circulo> campo = campo_de_sesion_de_gotas(azar, kCrateres);
    poner_circulos(sesion.escena.l1, campo.data(), campo.size());
    pintar_obstaculos(campo.data(), campo.size(), sesion.video.lienzo);
    for (const Cuerpo& g : gotas_en_crateres(azar, campo, kGotasPesadas)) {
      Cuerpo d = g;
      d.imagen = sesion.escena.bola.imagen;
      sesion.escena.lp.insertar_antes(d);
    }
  }
  return true;
}

// The script's passes, with the sound or without it.
bool correr(const Guion& guion, bool pesada, bool con_sonido, Medida& m) {
  SesionHeadless sesion;
  if (!montar(sesion, pesada)) {
    return false;
  }
  SalidaMezclada salida;
  Sonido sonido(&salida, false);
  std::size_t siguiente = 0;
  Reloj::duration en_sonido{};
  Reloj::duration en_mezcla{};
  const Reloj::time_point t0 = Reloj::now();
  for (std::int64_t p = 0; p < guion.pasadas; ++p) {
    const SDL_Event* e = nullptr;
    if (siguiente < guion.eventos.size() && guion.eventos[siguiente].pasada == p) {
      e = &guion.eventos[siguiente++].evento;
    }
    if (con_sonido) {
      const Reloj::time_point a = Reloj::now();
      sonido.antes_de_pasada(sesion.escena, 1.0);
      en_sonido += Reloj::now() - a;
      sesion.pasar(e);
      const Reloj::time_point b = Reloj::now();
      sonido.tras_pasada(sesion.escena);
      const Reloj::time_point c = Reloj::now();
      salida.mezclar_pasada();
      en_sonido += c - b;
      en_mezcla += Reloj::now() - c;
    } else {
      sesion.pasar(e);
    }
  }
  m.ms_pasadas = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
  m.ms_sonido = std::chrono::duration<double, std::milli>(en_sonido).count();
  m.ms_mezcla = std::chrono::duration<double, std::milli>(en_mezcla).count();
  m.oidas = salida.oidas;
  m.pasadas = guion.pasadas;
  return true;
}

// Rounds in turn, the quickest of each kind: the machine's other work costs both alike.
bool medir(const Guion& guion, bool pesada, const char* nombre) {
  Medida sin{}, con{};
  sin.ms_pasadas = con.ms_pasadas = 1e300;
  for (int r = 0; r < kRondas; ++r) {
    Medida a, b;
    if (!correr(guion, pesada, false, a) || !correr(guion, pesada, true, b)) {
      return false;
    }
    sin = a.ms_pasadas < sin.ms_pasadas ? a : sin;
    con = b.ms_pasadas < con.ms_pasadas ? b : con;
  }
  const double pasada = sin.ms_pasadas / static_cast<double>(sin.pasadas);
  const double hilo = con.ms_sonido / static_cast<double>(con.pasadas);
  const double mezcla = con.ms_mezcla / static_cast<double>(con.pasadas);
  const double sonido = hilo + mezcla;
  std::printf("%s: %lld passes, %lld sounds played\n", nombre, static_cast<long long>(sin.pasadas),
              static_cast<long long>(con.oidas));
  std::printf("  a pass: %.4f ms without the sound, %.4f ms with it: ratio %.3f\n", pasada,
              con.ms_pasadas / static_cast<double>(con.pasadas), con.ms_pasadas / sin.ms_pasadas);
  std::printf(
      "  the sound's own time a pass: %.5f ms, %.2f%% of the pass, %.3f%% of the designed "
      "%.0f ms\n",
      sonido, 100.0 * sonido / pasada, 100.0 * sonido / kMsPasadaDiseno, kMsPasadaDiseno);
  std::printf(
      "    in the pass's thread (the scene looked at, the sounds handed over): %.5f ms, "
      "%.2f%% of the pass\n",
      hilo, 100.0 * hilo / pasada);
  std::printf("    in the audio thread (3 ms of samples mixed): %.5f ms, %.2f%% of the pass\n",
              mezcla, 100.0 * mezcla / pasada);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::int64_t gotas = 600;
  if (argc > 2 || (argc == 2 && !leer_numero(argv[1], 1, 100000, gotas))) {
    std::fprintf(stderr, "usage: sonido_bench [DROPS]\n");
    return 2;
  }
  Azar azar(0x50D1D0u);
  std::istringstream texto(guion_de_gotas(azar, static_cast<int>(gotas)));
  Guion guion;
  std::string error;
  if (!leer_guion(texto, guion, error)) {
    std::fprintf(stderr, "sonido_bench: the drop script: %s\n", error.c_str());
    return 1;
  }
  Guion pasadas;
  pasadas.pasadas = 2000;
  if (!medir(guion, false, "drops from the start-up") ||
      !medir(pasadas, true, "1,000 drops among 20,000 craters")) {
    return 1;
  }
  return 0;
}
