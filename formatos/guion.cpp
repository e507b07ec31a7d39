// guion - the timeline: input events at pass numbers and the passes to run, and its text form
#include "formatos/guion.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/citar.h"
#include "base/leer_numero.h"
#include "formatos/eventos_sdl.h"
#include "formatos/fuente_guion.h"
#include "formatos/guardado.h"
#include "formatos/instantanea.h"

namespace {

// The UTF-8 encoding of U+FEFF.
constexpr std::string_view kMarcaOrden = "\xEF\xBB\xBF";

// What is read at a time.
constexpr std::size_t kBloque = 64 * 1024;

// Reads the state that the script's events carry from one line to the next.
class LectorGuion {
 public:
  explicit LectorGuion(Guion& guion) : guion_(guion) {}

  // No directive may name a pass before this one: a saved state's, for a recording made
  // after opening it.
  void empezar_en(std::int64_t pasada) { momento_ = pasada; }

  // Whether a saved state may begin at this line: the script's first, or a recording's
  // second, before any directive of its own.
  bool en_cabeza(std::int64_t numero) const { return numero == 1 || (numero == 2 && grabacion_); }

  // One line, its comment already cut; false with a message on a bad line.
  bool linea(std::int64_t numero, std::istringstream& palabras, std::string& error) {
    numero_ = numero;
    if (fin_ != 0) {
      error = "the recording goes on past its end line (line " + std::to_string(fin_) + ")";
      return false;
    }
    std::string directiva;
    if (!(palabras >> directiva)) {
      return true;  // blank
    }
    bool ok = false;
    if (directiva == "at") {
      ok = at(palabras, error);
    } else if (directiva == "run") {
      ok = run(palabras, error);
    } else if (directiva == "recording") {
      ok = cabecera(palabras, error);
    } else if (directiva == kFinGrabacion) {
      ok = fin(palabras, error);
    } else {
      error = "unknown directive '" + citar(directiva) + "'";
      return false;
    }
    std::string sobra;
    if (ok && palabras >> sobra) {
      error = "unexpected '" + citar(sobra) + "'";
      return false;
    }
    return ok;
  }

  // After the last line: a recording must have reached its end line, and that line its line
  // end; the number of the last line read. False with a message for a recording cut short.
  bool terminar(std::int64_t ultima, bool con_salto, std::string& error) const {
    if (!grabacion_) {
      return true;
    }
    if (fin_ == 0) {
      error = "line " + std::to_string(ultima) +
              ": the recording is cut short after this line: it has no end line";
      return false;
    }
    if (!con_salto) {
      error = "line " + std::to_string(fin_) + ": the recording is cut short in its end line";
      return false;
    }
    return true;
  }

 private:
  bool cabecera(std::istringstream& palabras, std::string& error) {
    std::string version;
    palabras >> version;
    if (numero_ != 1) {
      error = "'recording' belongs on a recording's first line only";
      return false;
    }
    if ("recording " + version != kCabeceraGrabacion) {
      error = "recording format '" + citar(version) +
              "' is not one this program reads (it reads '" + kCabeceraGrabacion + "')";
      return false;
    }
    grabacion_ = true;
    return true;
  }

  bool fin(std::istringstream& palabras, std::string& error) {
    if (!grabacion_) {
      error = std::string("'") + kFinGrabacion + "' ends only a recording, whose first line is '" +
              kCabeceraGrabacion + "'";
      return false;
    }
    std::string palabra;
    palabras >> palabra;
    std::int64_t n = 0;
    if (!leer_numero(palabra, 0, INT64_MAX, n)) {
      error = "malformed line count '" + citar(palabra) + "'";
      return false;
    }
    if (n != numero_ - 1) {
      error = "the end line counts " + citar(palabra) + " lines before it, but there are " +
              std::to_string(numero_ - 1);
      return false;
    }
    fin_ = numero_;
    return true;
  }

  bool pasada_nueva(const std::string& palabra, std::int64_t& p, std::string& error) {
    if (!leer_numero(palabra, 0, kMaxPasada, p)) {
      error = "malformed pass number '" + citar(palabra) + "'";
      return false;
    }
    if (p < momento_) {
      error = "pass " + citar(palabra) + " goes backwards (already at " + std::to_string(momento_) +
              ")";
      return false;
    }
    momento_ = p;
    return true;
  }

  bool run(std::istringstream& palabras, std::string& error) {
    std::string n;
    palabras >> n;
    std::int64_t p = 0;
    if (!pasada_nueva(n, p, error)) {
      return false;
    }
    guion_.pasadas = p;
    return true;
  }

  bool at(std::istringstream& palabras, std::string& error) {
    std::string pasada, tipo;
    palabras >> pasada >> tipo;
    EventoGuion eg;
    eg.linea = numero_;
    if (!pasada_nueva(pasada, eg.pasada, error) || !evento(palabras, tipo, eg.evento, error)) {
      return false;
    }
    guion_.eventos.push_back(eg);
    return true;
  }

  bool evento(std::istringstream& palabras, const std::string& tipo, SDL_Event& e,
              std::string& error) {
    const PalabraEvento* p = palabra_por_nombre(tipo);
    if (p == nullptr) {
      error = "unknown event '" + citar(tipo) + "'";
      return false;
    }
    switch (p->carga) {
      case Carga::tecla:
        return pulsacion(palabras, p->tipo, e, error);
      case Carga::posicion:
        return movimiento(palabras, e, error);
      case Carga::boton:
        // The button at the pointer's last position.
        e = boton(p->tipo, SDL_BUTTON_LEFT, x_, y_);
        boton_ = p->tipo == SDL_MOUSEBUTTONDOWN;
        return true;
      case Carga::nada:
        e = suceso(p->tipo);
        return true;
    }
    return false;
  }

  bool pulsacion(std::istringstream& palabras, TipoSuceso tipo, SDL_Event& e, std::string& error) {
    std::string nombre;
    palabras >> nombre;
    const SDLKey sym = tecla_por_nombre(nombre);
    if (sym == SDLK_UNKNOWN) {
      error = "unknown key '" + citar(nombre) + "'";
      return false;
    }
    e = tecla(tipo, sym);
    return true;
  }

  bool movimiento(std::istringstream& palabras, SDL_Event& e, std::string& error) {
    std::string sx, sy;
    palabras >> sx >> sy;
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (!leer_numero(sx, 0, 65535, x) || !leer_numero(sy, 0, 65535, y)) {
      error = "malformed position '" + citar(sx + " " + sy) + "'";
      return false;
    }
    e = mover(static_cast<Uint16>(x), static_cast<Uint16>(y), static_cast<Sint16>(x - x_),
              static_cast<Sint16>(y - y_), boton_ ? SDL_BUTTON(SDL_BUTTON_LEFT) : 0);
    x_ = static_cast<Uint16>(x);
    y_ = static_cast<Uint16>(y);
    return true;
  }

  Guion& guion_;
  std::int64_t numero_ = 0;   // the line being read
  std::int64_t momento_ = 0;  // no directive may name a pass before this one
  Uint16 x_ = 0;              // the pointer as the events so far leave it
  Uint16 y_ = 0;
  bool boton_ = false;
  bool grabacion_ = false;  // the first line named the recording format
  std::int64_t fin_ = 0;    // the recording's end line, 0 until it is read
};

// Every event must reach the program: one the passes never take is an error of the script.
bool entregas_completas(const Guion& guion, std::string& error);

// The bytes of a script, as they come, cut into lines, each read as soon as it is whole.
// What no script could be is refused as it comes: more bytes than kBytesMaximosGuion, a line
// longer than kLineaMaxima.
class Lineas {
 public:
  explicit Lineas(Guion& guion) : guion_(guion), lector_(guion) { guion_ = Guion(); }

  bool agregar(std::string_view bytes, std::string& error) {
    total_ += static_cast<std::int64_t>(bytes.size());
    if (total_ > kBytesMaximosGuion) {
      error = "longer than " + std::to_string(kBytesMaximosGuion >> 20) +
              " MiB, more than any session could have recorded";
      return false;
    }
    while (!bytes.empty()) {
      const std::size_t salto = bytes.find('\n');
      const std::string_view trozo = bytes.substr(0, salto);
      if (pendiente_.size() + trozo.size() > kLineaMaxima) {
        error = "line " + std::to_string(numero_ + 1) + ": longer than " +
                std::to_string(kLineaMaxima) + " bytes, more than any line of a script";
        return false;
      }
      pendiente_.append(trozo);
      if (salto == std::string_view::npos) {
        return true;
      }
      bytes.remove_prefix(salto + 1);
      if (!linea(error)) {
        return false;
      }
    }
    return true;
  }

  // At the end of the input: the last line, whole or not, and the checks of the whole.
  bool terminar(std::string& error) {
    const bool con_salto = pendiente_.empty();
    if (!con_salto && !linea(error)) {
      return false;
    }
    // A saved state never ended: the script was cut inside it.
    if (desde_estado_ > 0) {
      error = "line " + std::to_string(numero_) + ": cut short inside the saved state that " +
              "begins on line " + std::to_string(desde_estado_) + ": it has no end line";
      return false;
    }
    return lector_.terminar(numero_, con_salto, error) && entregas_completas(guion_, error);
  }

 private:
  // The lines of a saved state at the script's head, gathered as they are up to its end line
  // and read by the saved sandboxes' one reader.
  bool estado(std::string& error) {
    bloque_.append(pendiente_).push_back('\n');
    const bool ultima = pendiente_ == "end";
    pendiente_.clear();
    return !ultima || cerrar_estado(error);
  }

  bool cerrar_estado(std::string& error) {
    std::istringstream entrada(bloque_);
    auto inicio = std::make_shared<Instantanea>();
    std::int64_t leidas = 0;
    if (!leer_guardado(entrada, *inicio, error, leidas, desde_estado_ - 1)) {
      return false;
    }
    lector_.empezar_en(inicio->pasada);
    guion_.pasadas = inicio->pasada;
    guion_.inicio = std::move(inicio);
    bloque_.clear();
    desde_estado_ = 0;
    return true;
  }

  bool linea(std::string& error) {
    ++numero_;
    if (desde_estado_ > 0) {
      return estado(error);
    }
    if (guion_.inicio == nullptr && lector_.en_cabeza(numero_) &&
        pendiente_.rfind(std::string(kFormatoGuardado) + ' ', 0) == 0) {
      desde_estado_ = numero_;
      return estado(error);
    }
    std::string_view texto = pendiente_;
    // A byte-order mark, which some editors put at the head of a file, is no part of it; nor
    // is the carriage return of a line ended the other system's way.
    if (numero_ == 1 && texto.substr(0, kMarcaOrden.size()) == kMarcaOrden) {
      texto.remove_prefix(kMarcaOrden.size());
    }
    if (!texto.empty() && texto.back() == '\r') {
      texto.remove_suffix(1);
    }
    std::istringstream palabras(std::string(texto.substr(0, texto.find('#'))));
    pendiente_.clear();
    std::string motivo;
    if (!lector_.linea(numero_, palabras, motivo)) {
      error = "line " + std::to_string(numero_) + ": " + motivo;
      return false;
    }
    return true;
  }

  Guion& guion_;
  LectorGuion lector_;
  std::string pendiente_;          // the line being put together
  std::string bloque_;             // the lines of a saved state at the head, until its end line
  std::int64_t desde_estado_ = 0;  // the saved state's first line while it is read, else 0
  std::int64_t numero_ = 0;        // lines read
  std::int64_t total_ = 0;         // bytes taken
};

bool entregas_completas(const Guion& guion, std::string& error) {
  std::int64_t toma = 0;
  const std::size_t i = primer_evento_perdido(guion, toma);
  if (i == guion.eventos.size()) {
    return true;
  }
  const EventoGuion& e = guion.eventos[i];
  const std::string cabeza =
      "line " + std::to_string(e.linea) + ": the event at pass " + std::to_string(e.pasada);
  if (e.pasada >= guion.pasadas) {
    error = cabeza + " is never taken: " +
            (guion.pasadas == 0
                 ? std::string("the script runs no pass")
                 : "the last pass the script runs is " + std::to_string(guion.pasadas - 1));
  } else {
    error = cabeza + " is never taken: with one event per pass, the events before it last " +
            "until the last pass (" + std::to_string(guion.pasadas - 1) + ")";
  }
  return false;
}

}  // namespace

std::size_t primer_evento_perdido(const Guion& guion, std::int64_t& pasada_toma) {
  std::int64_t libre = 0;  // the first pass not yet taken by an earlier event
  for (std::size_t i = 0; i < guion.eventos.size(); ++i) {
    pasada_toma = std::max(guion.eventos[i].pasada, libre);
    if (pasada_toma >= guion.pasadas) {
      return i;
    }
    libre = pasada_toma + 1;
  }
  return guion.eventos.size();
}

bool leer_guion(std::istream& entrada, Guion& guion, std::string& error) {
  Lineas lineas(guion);
  char bloque[kBloque];
  while (entrada.read(bloque, sizeof bloque) || entrada.gcount() > 0) {
    if (!lineas.agregar(std::string_view(bloque, static_cast<std::size_t>(entrada.gcount())),
                        error)) {
      return false;
    }
  }
  if (entrada.bad()) {
    error = "cannot read the script";
    return false;
  }
  return lineas.terminar(error);
}

bool leer_guion(const std::string& ruta, Guion& guion, std::string& error,
                const volatile std::sig_atomic_t* parar) {
  FuenteGuion fuente;
  if (!fuente.abrir(ruta, error)) {
    return false;
  }
  Lineas lineas(guion);
  std::vector<char> bloque(kBloque);
  for (;;) {
    const long leidos = fuente.leer(bloque.data(), bloque.size(), parar, error);
    if (leidos < 0) {
      return false;
    }
    if (leidos == 0) {
      return lineas.terminar(error);
    }
    if (!lineas.agregar(std::string_view(bloque.data(), static_cast<std::size_t>(leidos)), error)) {
      return false;
    }
  }
}
