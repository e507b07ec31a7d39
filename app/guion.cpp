// guion - the timeline: input events at pass numbers and the passes to run, and its text form
#include "app/guion.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/citar.h"
#include "app/eventos_sdl.h"
#include "app/guardado.h"
#include "app/instantanea.h"

namespace {

struct NombreTecla {
  const char* nombre;
  SDLKey tecla;
};

constexpr NombreTecla kTeclas[] = {
    {"escape", SDLK_ESCAPE}, {"space", SDLK_SPACE}, {"b", SDLK_b},   {"c", SDLK_c},
    {"g", SDLK_g},           {"l", SDLK_l},         {"p", SDLK_p},   {"up", SDLK_UP},
    {"left", SDLK_LEFT},     {"right", SDLK_RIGHT}, {"f1", SDLK_F1},
};

// A whole word of decimal digits within [minimo, maximo]; nothing else is a number.
bool leer_numero(const std::string& palabra, std::int64_t minimo, std::int64_t maximo,
                 std::int64_t& valor) {
  const char* fin = palabra.data() + palabra.size();
  auto [resto, codigo] = std::from_chars(palabra.data(), fin, valor);
  return codigo == std::errc() && resto == fin && !palabra.empty() && palabra[0] != '+' &&
         valor >= minimo && valor <= maximo;
}

// Reads the state that the script's events carry from one line to the next.
class Lector {
 public:
  explicit Lector(Guion& guion) : guion_(guion) {}

  // No directive may name a pass before this one: a saved state's, for a recording made
  // after opening it.
  void empezar_en(std::int64_t pasada) { momento_ = pasada; }

  // One line, its comment already cut; false with a message on a bad line.
  bool linea(std::int64_t numero, std::istringstream& palabras, std::string& error) {
    numero_ = numero;
    std::string directiva;
    if (!(palabras >> directiva)) {
      return true;  // blank
    }
    bool ok = false;
    if (directiva == "at") {
      ok = at(palabras, error);
    } else if (directiva == "run") {
      ok = run(palabras, error);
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

 private:
  bool pasada_nueva(const std::string& palabra, std::int64_t& p, std::string& error) {
    if (!leer_numero(palabra, 0, INT32_MAX, p)) {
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
    if (tipo == "keydown" || tipo == "keyup") {
      std::string nombre;
      palabras >> nombre;
      const SDLKey sym = tecla_por_nombre(nombre);
      if (sym == SDLK_UNKNOWN) {
        error = "unknown key '" + citar(nombre) + "'";
        return false;
      }
      e = tecla(tipo == "keydown" ? SDL_KEYDOWN : SDL_KEYUP, sym);
      return true;
    }
    if (tipo == "motion") {
      return movimiento(palabras, e, error);
    }
    if (tipo == "buttondown" || tipo == "buttonup") {
      const bool abajo = tipo == "buttondown";
      // Button 1 at the pointer's last position.
      e = boton(abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x_, y_);
      boton_ = abajo;
      return true;
    }
    if (tipo == "quit") {
      e = cierre();
      return true;
    }
    error = "unknown event '" + citar(tipo) + "'";
    return false;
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
};

// Every event must reach the program: one the passes never take is an error of the script.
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

SDLKey tecla_por_nombre(const std::string& nombre) {
  for (const NombreTecla& t : kTeclas) {
    if (nombre == t.nombre) {
      return t.tecla;
    }
  }
  return SDLK_UNKNOWN;
}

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

const char* nombre_de_tecla(SDLKey tecla) {
  for (const NombreTecla& t : kTeclas) {
    if (tecla == t.tecla) {
      return t.nombre;
    }
  }
  return nullptr;
}

bool leer_guion(std::istream& entrada, Guion& guion, std::string& error) {
  guion = Guion();
  Lector lector(guion);
  std::int64_t numero = 1;
  // No script line begins with an s: one that does is the head of a saved sandbox.
  if (entrada.peek() == kFormatoGuardado[0]) {
    auto inicio = std::make_shared<Instantanea>();
    std::int64_t lineas = 0;
    if (!leer_guardado(entrada, *inicio, error, lineas)) {
      return false;
    }
    numero += lineas;
    lector.empezar_en(inicio->pasada);
    guion.pasadas = inicio->pasada;
    guion.inicio = std::move(inicio);
  }
  std::string linea;
  for (; std::getline(entrada, linea); ++numero) {
    std::istringstream palabras(linea.substr(0, linea.find('#')));
    std::string motivo;
    if (!lector.linea(numero, palabras, motivo)) {
      error = "line " + std::to_string(numero) + ": " + motivo;
      return false;
    }
  }
  if (entrada.bad()) {
    error = "cannot read the script";
    return false;
  }
  return entregas_completas(guion, error);
}

bool leer_guion(const std::string& ruta, Guion& guion, std::string& error) {
  if (ruta == "-") {
    return leer_guion(std::cin, guion, error);
  }
  std::ifstream archivo(ruta);
  if (!archivo) {
    error = std::string("cannot open the script: ") + std::strerror(errno);
    return false;
  }
  return leer_guion(archivo, guion, error);
}
