// maquina_tiempo - what the time controls decide, without SDL
#include "tiempo/maquina_tiempo.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "base/entero.h"
#include "bucle/bucle.h"

namespace {

// Index of the table's last entry, 7 with its eight speeds, so a speed added to the table moves
// the upper limit in tecla along with it.
constexpr int kUltimaVelocidad = static_cast<int>(std::size(kVelocidades)) - 1;

}  // namespace

// A pass lasts 3 ms, so the tenths are passes times 3 over 100; splitting off the hundreds first
// keeps the product from overflowing. For 1667 passes, 16 * 3 + 67 * 3 / 100 gives 48 + 2 = 50
// tenths, shown as 0:05.0.
std::string tiempo_de_pasada(std::int64_t pasada) {
  // Whole tenths of a second, exact for any pass count.
  const std::int64_t decimas = pasada / 100 * 3 + pasada % 100 * 3 / 100;
  const std::int64_t segundos = decimas / 10;
  char texto[48];
  if (segundos >= 3600) {
    std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld.%lld",
                  static_cast<long long>(segundos / 3600),
                  static_cast<long long>(segundos / 60 % 60), static_cast<long long>(segundos % 60),
                  static_cast<long long>(decimas % 10));
  } else {
    std::snprintf(texto, sizeof texto, "%lld:%02lld.%lld", static_cast<long long>(segundos / 60),
                  static_cast<long long>(segundos % 60), static_cast<long long>(decimas % 10));
  }
  return texto;
}

MaquinaTiempo::MaquinaTiempo(std::int64_t primera, std::int64_t fin, bool replay)
    : primera_(primera), n_(primera), fin_(fin), replay_(replay) {}

bool MaquinaTiempo::sigue(bool corriendo, bool parado, std::int64_t limite, bool ok) const {
  if (salir_ || parado || (limite > 0 && n_ - primera_ >= limite) || n_ >= kMaxPasada || !ok) {
    return false;
  }
  // A replay that reached its end while playing ends; paused there, it waits.
  return replay_ ? !(al_final(corriendo) && !pausa_ && !atras_) : corriendo;
}

// Rewinding is tested first, so holding the key goes back even from a pause or from a replay's
// end.
Turno MaquinaTiempo::turno(bool corriendo) const {
  if (atras_) {
    return Turno::rebobinar;
  }
  return pausa_ || al_final(corriendo) ? Turno::esperar : Turno::jugar;
}

bool MaquinaTiempo::toma_pasada(bool corriendo) const {
  return !(salir_ || atras_ || (pausa_ && pasos_ == 0) || al_final(corriendo));
}

// A step still pending means no wait, so the pass asked for runs without a delay.
bool MaquinaTiempo::espera(bool corriendo) const {
  return !salir_ && !atras_ && pasos_ == 0 && (pausa_ || al_final(corriendo));
}

void MaquinaTiempo::avanzar() {
  ++n_;
  if (!replay_) {
    // Behind the newest pass, fin_ stays put while n_ catches up with it; at the newest pass both
    // grow together. A replay's end is fixed by its recording and never moves here.
    fin_ = std::max(fin_, n_);
  }
}

// Standing at pass 400 of 1000, this returns 600 and makes 400 the newest pass, after which
// detras() is false.
std::int64_t MaquinaTiempo::tomar_mando() {
  const std::int64_t reemplazadas = fin_ - n_;
  fin_ = n_;
  return reemplazadas;
}

Orden MaquinaTiempo::tecla(AccionTiempo accion) {
  usado_ = true;
  Orden orden;
  switch (accion) {
    case AccionTiempo::pausa:
      pausa_ = !pausa_;
      // Playing again at the newest pass: the simulation is told what the user held.
      orden.soltar_pausa = orden.reiniciar_ritmo = !pausa_ && !detras();
      break;
    case AccionTiempo::cuadro:
      // Steps count only while paused; when playing, the key leaves pasos_ as it was. The sign
      // tells the two kinds apart for paso_acaba.
      pasos_ = pausa_ ? -1 : pasos_;
      break;
    case AccionTiempo::pasada:
      pasos_ = pausa_ ? 1 : pasos_;
      break;
    case AccionTiempo::mas_lenta:
      velocidad_ = std::max(velocidad_ - 1, 0);
      orden.reiniciar_ritmo = true;
      break;
    case AccionTiempo::mas_rapida:
      velocidad_ = std::min(velocidad_ + 1, kUltimaVelocidad);
      orden.reiniciar_ritmo = true;
      break;
    case AccionTiempo::normal:
      velocidad_ = kVelocidadNormal;
      orden.reiniciar_ritmo = true;
      break;
    case AccionTiempo::atras:
      atras_ = true;
      break;
    case AccionTiempo::salto_atras:
      // Held at the session's first pass: from pass 1000 of a session that began at 0, the jump
      // lands on 0 and not on -667.
      orden.ir_a = std::max(primera_, n_ - kPasadasSalto);
      break;
    case AccionTiempo::inicio:
      // The scene the session began with: the start-up, or the saved sandbox it opened.
      orden.ir_a = primera_;
      break;
    case AccionTiempo::fin:
      orden.ir_a = fin_;
      orden.pausar_al_llegar = true;
      break;
    case AccionTiempo::ninguna:
      break;
  }
  return orden;
}

bool MaquinaTiempo::deja_de_leer(bool leido_en_pausa) const {
  return (leido_en_pausa && !pausa_ && !replay_) || (pausa_ && pasos_ != 0);
}

bool MaquinaTiempo::soltar_atras() {
  if (!atras_) {
    return false;
  }
  atras_ = false;
  pausa_ = true;
  return true;
}

// The unsigned difference wraps and its sign gives the order, as long as the ticks are less than
// 2^31 ms apart. With a = 0xFFFFFFF0 and b = 0x10 the difference is -32, so a comes first although
// it is the larger number.
bool antes_que(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::int32_t>(a - b) < 0;
}

// With a picture due at 1000, one shown at 1010 leaves the next due at 1030, which makes up the
// delay. One shown at 1015 is already half a picture late, so the count restarts and the next is
// due at 1045.
std::uint32_t MaquinaTiempo::cuadro_atras_mostrado(bool primero, std::uint32_t mostrado) {
  // Late by half a picture or more, keeping to the count would show the next one at once.
  const bool tarde = !antes_que(mostrado, debido_ + kMsCuadro / 2);
  debido_ = (primero || tarde ? mostrado : debido_) + kMsCuadro;
  return debido_;
}

std::int64_t MaquinaTiempo::paso_atras() const {
  const double v = ritmo();
  // The unlimited speed is stored as 0, which would multiply to no movement at all, so it gets a
  // fixed 300 passes a picture. The others scale the designed 10: half speed goes back 5, and the
  // minimum of 1 keeps a rewind moving.
  if (v == 0) {
    return 30 * kPasadasPorCuadro;
  }
  return std::max<std::int64_t>(
      1, std::int64_t{entero_truncado(static_cast<double>(kPasadasPorCuadro) * v)});
}

// detras() is false in a replay, so input there never takes over from the recording.
bool MaquinaTiempo::toma_el_mando(Entrada entrada, int tecla, bool de_la_simulacion) const {
  if (!detras() || atras_) {
    return false;
  }
  return entrada == Entrada::boton_pulsado ||
         (entrada == Entrada::tecla_pulsada && accion_de_tecla(tecla) == AccionTiempo::ninguna &&
          de_la_simulacion);
}

bool MaquinaTiempo::puntero(Entrada entrada, int x, int y, const RectBarra& barra, bool visible) {
  if (entrada == Entrada::boton_pulsado && visible) {
    // The right and bottom edges are exclusive. Only the press has to fall inside the bar: once
    // the drag has begun, motion and release belong to it wherever the pointer goes, and pasada_en
    // limits x to the bar's ends.
    if (x >= barra.x && x < barra.x + barra.w && y >= barra.y && y < barra.y + barra.h) {
      arrastre_ = true;
      atras_ = false;
      pausa_ = true;
      objetivo_ = pasada_en(x, barra);
      return true;
    }
  } else if (arrastre_ && entrada == Entrada::movimiento) {
    objetivo_ = pasada_en(x, barra);
    return true;
  } else if (arrastre_ && entrada == Entrada::boton_soltado) {
    arrastre_ = false;
    objetivo_ = pasada_en(x, barra);
    return true;
  }
  return false;
}

// Reading the target clears it, so each press or movement sends the session somewhere once;
// several movements between two reads leave only the latest.
std::int64_t MaquinaTiempo::tomar_objetivo() {
  const std::int64_t p = objetivo_;
  objetivo_ = -1;
  return p;
}

std::int64_t MaquinaTiempo::pasada_en(int x, const RectBarra& barra) const {
  // Dividing by the width less one lets the last pixel reach the newest pass exactly. On a bar 101
  // wide over passes 0 to 1000, 25 pixels in gives 1000 * 25 / 100 = 250. The divisor of at least
  // 1 covers a bar one pixel wide.
  const std::int64_t dentro = std::clamp<std::int64_t>(x - barra.x, 0, barra.w - 1);
  return primera_ + (fin_ - primera_) * dentro / std::max(1, barra.w - 1);
}

std::string MaquinaTiempo::texto_barra(bool corriendo) const {
  if (!usado_) {
    return std::string();
  }
  const double v = ritmo();
  char velocidad[16];
  // Zero has to be caught before the branch below, which divides by the speed; 0.125 comes out
  // there as 1/8x.
  if (v == 0) {
    std::snprintf(velocidad, sizeof velocidad, "max");
  } else if (v < 1) {
    std::snprintf(velocidad, sizeof velocidad, "1/%dx", entero_truncado(1 / v));
  } else {
    std::snprintf(velocidad, sizeof velocidad, "%dx", entero_truncado(v));
  }
  // The first match wins, so a replay paused at its end reads END, not PAUSED.
  const char* estado = atras_                ? "REWIND"
                       : al_final(corriendo) ? "END"
                       : pausa_              ? "PAUSED"
                                             : "PLAYING";
  // The pass's time at the designed rate, how far back the session reaches, and how far
  // ahead what it kept does.
  char texto[192];
  std::snprintf(texto, sizeof texto, "pass %lld  %s  %s  %s  back to %s  ahead to %s",
                static_cast<long long>(n_), tiempo_de_pasada(n_).c_str(), velocidad, estado,
                tiempo_de_pasada(primera_).c_str(), tiempo_de_pasada(fin_).c_str());
  // One width whatever the numbers, so that the bar's passes stay where they are.
  std::string linea = texto;
  // Taking the larger size means the line is only ever padded, never cut when its numbers run
  // long.
  linea.resize(std::max<std::size_t>(linea.size(), kColumnasBarra), ' ');
  return linea;
}

double MaquinaTiempo::parte_barra() const {
  if (!usado_) {
    return -1.0;
  }
  const std::int64_t tramo = fin_ - primera_;
  // A session with a single pass has no length to divide by, so its mark stands at the right end.
  return tramo > 0 ? static_cast<double>(n_ - primera_) / tramo : 1.0;
}
