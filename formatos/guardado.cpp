// guardado - a saved sandbox: the state a session goes on from, as text a person can read
#include "formatos/guardado.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "base/citar.h"
#include "base/escribir_entero.h"
#include "base/leer_archivo.h"
#include "bucle/bucle.h"
#include "formatos/nombre_sellado.h"
#include "formatos/volcado.h"

namespace {

// The limits of the values the program can go on from, beyond the counts.
constexpr std::int64_t kMaxPuntero = 65535;  // SDL's mouse coordinates
constexpr std::int64_t kMaxPotencia = 65535;
// A circle is placed at whole numbers that an int holds.
constexpr double kMaxCirculo = 2147483647.0;

// ---- Reading a line

// One line split at single spaces, read field by field; every failure says what was wanted.
class LectorGuardado {
 public:
  LectorGuardado(std::istream& entrada, std::int64_t numero_inicial)
      : entrada_(entrada), numero_(numero_inicial) {}

  std::int64_t numero() const { return numero_; }
  const std::string& error() const { return error_; }

  // The next line, its end cut; false at the end of the input or on a line too long.
  bool linea() {
    ++numero_;
    texto_.clear();
    palabras_.clear();
    siguiente_ = 0;
    int c = 0;
    while ((c = entrada_.get()) != std::char_traits<char>::eof() && c != '\n') {
      if (texto_.size() == kMaxLineaGuardado) {
        return fallar("longer than " + std::to_string(kMaxLineaGuardado) + " bytes");
      }
      texto_ += static_cast<char>(c);
    }
    if (c != '\n') {
      return fallar(texto_.empty() ? "the file ends before its end line"
                                   : "the file ends inside a line, before its end line");
    }
    for (std::size_t desde = 0;;) {
      const std::size_t hasta = texto_.find(' ', desde);
      palabras_.push_back(std::string_view(texto_).substr(desde, hasta - desde));
      if (hasta == std::string::npos) {
        break;
      }
      desde = hasta + 1;
    }
    return true;
  }

  bool palabra(std::string_view esperada) {
    std::string_view p;
    if (!tomar(esperada, p)) {
      return false;
    }
    if (p == esperada) {
      return true;
    }
    std::string motivo = "'";
    motivo.append(citar(p)).append("' where '").append(esperada).append("' was expected");
    return fallar(motivo);
  }

  // A label, then that many values read by the caller.
  bool etiqueta(std::string_view nombre) { return palabra(nombre); }

  bool entero(std::string_view que, std::int64_t minimo, std::int64_t maximo, std::int64_t& v) {
    std::string_view p;
    if (!tomar(que, p)) {
      return false;
    }
    const char* fin = p.data() + p.size();
    const auto [resto, codigo] = std::from_chars(p.data(), fin, v);
    if (codigo != std::errc() || resto != fin || std::to_string(v) != p) {
      return fallar(std::string(que) + " '" + citar(p) + "' is not a whole number as written");
    }
    if (v < minimo || v > maximo) {
      return fallar(std::string(que) + " " + std::to_string(v) + " is not within " +
                    std::to_string(minimo) + " to " + std::to_string(maximo));
    }
    return true;
  }

  template <typename T>
  bool entero(std::string_view que, std::int64_t minimo, std::int64_t maximo, T& destino) {
    std::int64_t v = 0;
    if (!entero(que, minimo, maximo, v)) {
      return false;
    }
    destino = static_cast<T>(v);
    return true;
  }

  bool booleano(std::string_view que, bool& v) {
    std::int64_t n = 0;
    if (!entero(que, 0, 1, n)) {
      return false;
    }
    v = n == 1;
    return true;
  }

  // A finite float in the %a form the writer gives it, and nothing else: a value read back
  // writes out the same text.
  bool flotante(std::string_view que, float& v) {
    std::string_view p;
    if (!tomar(que, p)) {
      return false;
    }
    std::string_view magnitud = p.substr(p.starts_with('-') ? 1 : 0);
    if (magnitud == "nan" || magnitud == "inf") {
      return fallar(std::string(que) + " is " + std::string(p) + ", not a finite number");
    }
    double d = 0;
    bool leido = magnitud.starts_with("0x");
    if (leido) {
      // strtod, not from_chars: the web build's C++ library reads no floating point with
      // it. Whatever else strtod would take is refused by the text written back below.
      const std::string texto(magnitud);
      char* fin = nullptr;
      errno = 0;
      d = std::strtod(texto.c_str(), &fin);
      leido = errno == 0 && fin == texto.c_str() + texto.size() && std::isfinite(d) &&
              std::fabs(d) <= FLT_MAX;
    }
    if (leido) {
      v = static_cast<float>(p.starts_with('-') ? -d : d);
      leido = double(v) == (p.starts_with('-') ? -d : d) && flotante_exacto(v) == p;
    }
    return leido || fallar(std::string(que) + " '" + citar(p) +
                           "' is not a float written in %a form (as 0x1.2cp+8)");
  }

  bool vector(std::string_view nombre, Vector& v) {
    return etiqueta(nombre) && flotante(nombre, v.x) && flotante(nombre, v.y) &&
           flotante(nombre, v.modulo);
  }

  bool real(std::string_view nombre, float& v) { return etiqueta(nombre) && flotante(nombre, v); }

  // Nothing may follow the line's last field.
  bool fin_de_linea() {
    if (siguiente_ < palabras_.size()) {
      return fallar("unexpected '" + citar(palabras_[siguiente_]) + "' at the end of the line");
    }
    return true;
  }

  bool fallar(const std::string& motivo) { return fallar_en(numero_, motivo); }

  bool fallar_en(std::int64_t numero, const std::string& motivo) {
    if (error_.empty()) {
      error_ = "line " + std::to_string(numero) + ": " + motivo;
    }
    return false;
  }

 private:
  bool tomar(std::string_view que, std::string_view& p) {
    if (siguiente_ >= palabras_.size()) {
      return fallar("the line ends where " + std::string(que) + " was expected");
    }
    p = palabras_[siguiente_++];
    if (p.empty()) {
      return fallar("two spaces together, or a space at an end of the line");
    }
    return true;
  }

  std::istream& entrada_;
  std::int64_t numero_;
  std::string texto_;
  std::vector<std::string_view> palabras_;
  std::size_t siguiente_ = 0;
  std::string error_;
};

// ---- The two directions of one list of fields
//
// The fields of a saved sandbox are listed once, in file order, by the functions campos_*
// below; each walks them with a visitor: Escritura writes each field, Lectura reads it back.
// A field is a value with the word that labels it (null: the value follows the line's word
// or the previous value unlabelled) and the name a refusal calls it by.

// Writes each field as the format spells it: a space before every word and every value.
class Escritura {
 public:
  explicit Escritura(std::ostream& o) : o_(o) {}

  bool sigue() const { return true; }
  void linea(const char* palabra) { o_ << palabra; }
  void fin() { o_ << '\n'; }

  void vector(const char* etiqueta, const char*, const Vector& v) {
    rotulo(etiqueta);
    o_ << ' ' << flotante_exacto(v.x) << ' ' << flotante_exacto(v.y) << ' '
       << flotante_exacto(v.modulo);
  }
  void real(const char* etiqueta, const char*, float v) {
    rotulo(etiqueta);
    o_ << ' ' << flotante_exacto(v);
  }
  template <typename T>
  void entero(const char* etiqueta, const char*, std::int64_t, std::int64_t, const T& v) {
    rotulo(etiqueta);
    o_ << ' ' << static_cast<std::int64_t>(v);
  }
  void booleano(const char* etiqueta, const char*, bool v) {
    rotulo(etiqueta);
    o_ << ' ' << (v ? 1 : 0);
  }
  void coordenada(const char*, float v, double) { o_ << ' ' << flotante_exacto(v); }

  // What only the reader does: checks across fields, sizing the lists, building a value.
  template <typename P, typename M>
  void exigir(P&&, M&&) {}
  template <typename L>
  void contar(L&, std::int64_t) {}
  template <typename T, typename F>
  void poner(const T&, F&&) {}

 private:
  void rotulo(const char* etiqueta) {
    if (etiqueta != nullptr) {
      o_ << ' ' << etiqueta;
    }
  }

  std::ostream& o_;
};

// Reads each field back, refusing the first one that is not as Escritura writes it; after a
// refusal every call does nothing, so a list of fields needs no ladder of checks.
class Lectura {
 public:
  explicit Lectura(LectorGuardado& l) : l_(l) {}

  bool sigue() const { return ok_; }

  void linea(const char* palabra) {
    ok_ = ok_ && l_.linea() && l_.palabra(palabra);
    if (ok_ && numero_de(palabra) == 0) {
      numeros_.emplace_back(palabra, l_.numero());
    }
  }
  void fin() { ok_ = ok_ && l_.fin_de_linea(); }

  void vector(const char* etiqueta, const char* que, Vector& v) {
    ok_ = ok_ && rotulo(etiqueta) && l_.flotante(que, v.x) && l_.flotante(que, v.y) &&
          l_.flotante(que, v.modulo);
  }
  void real(const char* etiqueta, const char* que, float& v) {
    ok_ = ok_ && rotulo(etiqueta) && l_.flotante(que, v);
  }
  template <typename T>
  void entero(const char* etiqueta, const char* que, std::int64_t minimo, std::int64_t maximo,
              T& v) {
    ok_ = ok_ && rotulo(etiqueta) && l_.entero(que, minimo, maximo, v);
  }
  void booleano(const char* etiqueta, const char* que, bool& v) {
    ok_ = ok_ && rotulo(etiqueta) && l_.booleano(que, v);
  }
  // A circle's numbers are the whole numbers it was placed with; its radius is not negative.
  void coordenada(const char* que, float& v, double minimo) {
    ok_ = ok_ && l_.flotante(que, v);
    if (ok_ && (std::trunc(v) != v || v < minimo || v > kMaxCirculo)) {
      ok_ = l_.fallar(std::string("the circle's ") + que + " " + flotante_exacto(v) +
                      " is not a whole number the program can place a circle at");
    }
  }

  // A rule across the fields read so far, checked on the line last read.
  template <typename P, typename M>
  void exigir(P&& cumple, M&& motivo) {
    ok_ = ok_ && (cumple() || l_.fallar(motivo()));
  }
  // The list gets the number of elements its count line gave.
  template <typename L>
  void contar(L& lista, std::int64_t n) {
    if (ok_) {
      lista.assign(static_cast<std::size_t>(n), typename L::value_type());
    }
  }
  // A value made from fields read apart.
  template <typename T, typename F>
  void poner(T& destino, F&& hacer) {
    if (ok_) {
      destino = hacer();
    }
  }

  // The number of the first line that began with this word (0: none), for a rule checked
  // only once later lines are read. A few words begin lines, so the list stays short.
  std::int64_t numero_de(std::string_view palabra) const {
    for (const auto& [p, numero] : numeros_) {
      if (p == palabra) {
        return numero;
      }
    }
    return 0;
  }

 private:
  bool rotulo(const char* etiqueta) { return etiqueta == nullptr || l_.etiqueta(etiqueta); }

  LectorGuardado& l_;
  bool ok_ = true;
  std::vector<std::pair<std::string_view, std::int64_t>> numeros_;
};

// ---- The fields, once

// A change to a saved struct stops the build here until its field is listed below, or the
// reason it is left out is written beside it. The sizes of the structs that hold a pointer or
// a vector are those of a 64-bit build, which every release is built and tested on (x86-64,
// aarch64); a 32-bit build (the web's) leaves those checks to it.
constexpr bool kDe64Bits = sizeof(void*) == 8;
static_assert(sizeof(Vector) == 12, "Vector changed: list the new field in every campos_*");
static_assert(sizeof(Circulo) == 20, "Circulo changed: list the new field in campos_cuerpo");
static_assert(sizeof(Bucle) == 12,
              "Bucle changed: list it in campos_cabeza (corriendo and modo are left out: "
              "between passes they are always true and 0)");
static_assert(!kDe64Bits || sizeof(Cuerpo) == 128,
              "Cuerpo changed: list the new field in campos_cuerpo (imagen and pista are left "
              "out: the sprite is saved by number, the hint only speeds a search)");
static_assert(!kDe64Bits || sizeof(CuerpoGuardado) == 136,
              "CuerpoGuardado changed: list it in campos_cuerpo");
static_assert(!kDe64Bits || sizeof(EstadoEscena) == 336,
              "EstadoEscena changed: list it in campos_escena");
static_assert(!kDe64Bits || sizeof(Instantanea) == 448,
              "Instantanea changed: list it in campos_guardado");

// Every field of a body but its picture's pointer and the search's hint, after its line's
// first words.
template <typename V, typename C, typename S>
void campos_cuerpo(V& v, C& c, S& sprite) {
  v.vector("position", "position", c.posicion);
  v.vector("velocity", "velocity", c.velocidad);
  v.vector("acceleration", "acceleration", c.aceleracion);
  v.vector("force", "force", c.fuerza);
  v.vector("gravity", "gravity", c.gravedad);
  v.real("friction", "friction", c.friccion);
  v.real("elasticity", "elasticity", c.elasticidad);
  v.real("mass", "mass", c.masa);
  v.real("brake", "brake", c.v_freno);
  v.entero("power", "power", 0, kMaxPotencia, c.potencia);
  v.booleano("contact", "contact", c.contacto);
  v.booleano("resting", "resting", c.apoyado);
  v.vector("centre", "centre", c.centro);
  v.real("radius", "radius", c.radio);
  v.booleano("solid", "solid", c.solido);
  v.entero("sprite", "sprite", -1, kNumSprites - 1, sprite);
  v.entero("rect", "rect x", INT16_MIN, INT16_MAX, c.r_imagen.x);
  v.entero(nullptr, "rect y", INT16_MIN, INT16_MAX, c.r_imagen.y);
  v.entero(nullptr, "rect w", 0, UINT16_MAX, c.r_imagen.w);
  v.entero(nullptr, "rect h", 0, UINT16_MAX, c.r_imagen.h);
  v.fin();
}

// A count line, then that many numbered lines of bodies.
template <typename V, typename L>
void campos_cuerpos(V& v, const char* plural, const char* singular, std::int64_t minimo, L& lista) {
  std::int64_t n = static_cast<std::int64_t>(lista.size());
  v.linea(plural);
  v.entero(nullptr, plural, minimo, kMaxCuerposGuardados, n);
  v.fin();
  v.contar(lista, n);
  for (std::int64_t k = 0; v.sigue() && k < n; ++k) {
    auto& g = lista[static_cast<std::size_t>(k)];
    std::int64_t numero = k;
    v.linea(singular);
    v.entero(nullptr, singular, k, k, numero);
    campos_cuerpo(v, g.cuerpo, g.sprite);
  }
}

// A count line, then that many numbered lines of circles, each as agregar_obstaculo makes
// it, with the length of its centre computed.
template <typename V, typename L>
void campos_circulos(V& v, L& lista) {
  std::int64_t n = static_cast<std::int64_t>(lista.size());
  v.linea("circles");
  v.entero(nullptr, "circles", 0, kMaxCirculosGuardados, n);
  v.fin();
  v.contar(lista, n);
  for (std::int64_t k = 0; v.sigue() && k < n; ++k) {
    auto& c = lista[static_cast<std::size_t>(k)];
    std::int64_t numero = k;
    float x = c.centro.x;
    float y = c.centro.y;
    float r = c.radio;
    bool solido = c.solido;
    v.linea("circle");
    v.entero(nullptr, "circle", k, k, numero);
    v.coordenada("x", x, -kMaxCirculo);
    v.coordenada("y", y, -kMaxCirculo);
    v.coordenada("radius", r, 0);
    v.booleano(nullptr, "solid", solido);
    v.fin();
    v.poner(c, [&] { return Circulo(x, y, r, solido); });
  }
}

// The format's line and where the session stands in its passes.
template <typename V, typename I>
void campos_cabeza(V& v, I& i) {
  std::int64_t version = kVersionGuardado;
  v.linea(kFormatoGuardado);
  v.entero(nullptr, "the version", 0, INT32_MAX, version);
  v.fin();
  v.exigir([&] { return version == kVersionGuardado; },
           [&] {
             return "version " + std::to_string(version) + " of the format; this program reads " +
                    std::to_string(kVersionGuardado);
           });
  v.linea("pass");
  v.entero(nullptr, "pass", 0, kMaxPasada, i.pasada);
  v.fin();
  v.linea("frame");
  v.entero(nullptr, "frame", 0, kFrameVuelta - 1, i.bucle.frame);
  v.fin();
  // The counter wraps where the pass count does not; anything else is a file that lies.
  v.exigir([&] { return i.bucle.frame == i.pasada % kFrameVuelta; },
           [&] {
             return "frame " + std::to_string(i.bucle.frame) + " does not follow from pass " +
                    std::to_string(i.pasada);
           });
}

// The scene's values and flags, one line for each group, and the layer's border.
template <typename V, typename I>
void campos_escena(V& v, I& i) {
  auto& e = i.estado;
  v.linea("selected");
  v.entero(nullptr, "selected", 0, INT32_MAX, e.sel);
  v.fin();
  v.linea("pointer");
  v.entero(nullptr, "pointer x", 0, kMaxPuntero, e.mx);
  v.entero(nullptr, "pointer y", 0, kMaxPuntero, e.my);
  v.fin();
  v.linea("launch");
  v.vector(nullptr, "launch", e.v_aux);
  v.fin();
  v.linea("editor");
  v.vector(nullptr, "editor", e.v_aux_EDITOR);
  v.real("radius", "radius", e.f_aux);
  v.booleano("drawing", "drawing", e.dibujando);
  v.fin();
  v.linea("jump");
  v.vector(nullptr, "jump", e.S);
  v.fin();
  v.linea("push");
  v.vector(nullptr, "push", e.D);
  v.fin();
  v.linea("latches");
  v.booleano(nullptr, "latch", e.boton_libre);
  v.booleano(nullptr, "latch", e.p_libre);
  v.booleano(nullptr, "latch", e.b_libre);
  v.booleano(nullptr, "latch", e.c_libre);
  v.booleano(nullptr, "latch", e.g_libre);
  v.booleano(nullptr, "latch", e.arriba_libre);
  v.fin();
  v.linea("held");
  v.booleano(nullptr, "key", e.tecla_espacio);
  v.booleano(nullptr, "key", e.tecla_arriba);
  v.booleano(nullptr, "key", e.tecla_derecha);
  v.booleano(nullptr, "key", e.tecla_izquierda);
  v.booleano(nullptr, "key", e.tecla_g);
  v.fin();
  v.linea("border");
  v.booleano(nullptr, "border", i.marco);
  v.fin();
}

// The whole file, line by line, with the rules that tie its lines together.
template <typename V, typename I>
void campos_guardado(V& v, I& i) {
  auto& e = i.estado;
  campos_cabeza(v, i);
  campos_escena(v, i);
  v.linea("scratch");
  campos_cuerpo(v, e.crp_aux, i.sprite_crp_aux);
  v.linea("template");
  campos_cuerpo(v, e.bola, i.sprite_bola);
  // The selection divides by the number of bodies, which start-up makes three.
  campos_cuerpos(v, "bodies", "body", 3, i.cuerpos);
  campos_cuerpos(v, "drops", "drop", 0, i.gotas);
  campos_circulos(v, i.circulos);
  v.linea("end");
  v.fin();
}

bool leer_todo(LectorGuardado& l, Instantanea& i) {
  Lectura lectura(l);
  campos_guardado(lectura, i);
  if (!lectura.sigue()) {
    return false;
  }
  i.bucle.corriendo = true;
  i.bucle.modo = 0;
  if (i.estado.sel >= static_cast<std::int64_t>(i.cuerpos.size())) {
    return l.fallar_en(lectura.numero_de("selected"), "selected " + std::to_string(i.estado.sel) +
                                                          " names no body (there are " +
                                                          std::to_string(i.cuerpos.size()) + ")");
  }
  return true;
}

}  // namespace

void escribir_guardado(std::ostream& o, const Instantanea& i) {
  Escritura escritura(o);
  campos_guardado(escritura, i);
}

bool cabe_guardado(const Instantanea& i, std::string& motivo) {
  const auto mas_de = [&](std::size_t n, std::int64_t maximo, const char* que) {
    motivo = std::to_string(n) + " " + que + ", more than the " + std::to_string(maximo) +
             " a saved sandbox may hold";
    return false;
  };
  if (i.circulos.size() > static_cast<std::size_t>(kMaxCirculosGuardados)) {
    return mas_de(i.circulos.size(), kMaxCirculosGuardados, "circles");
  }
  if (i.cuerpos.size() > static_cast<std::size_t>(kMaxCuerposGuardados)) {
    return mas_de(i.cuerpos.size(), kMaxCuerposGuardados, "bodies");
  }
  if (i.gotas.size() > static_cast<std::size_t>(kMaxCuerposGuardados)) {
    return mas_de(i.gotas.size(), kMaxCuerposGuardados, "drops");
  }
  return true;
}

bool leer_guardado(std::istream& entrada, Instantanea& instantanea, std::string& error,
                   std::int64_t& lineas, std::int64_t numero_inicial) {
  LectorGuardado lector(entrada, numero_inicial);
  Instantanea leida;
  const bool ok = leer_todo(lector, leida);
  lineas = lector.numero() - numero_inicial;
  if (!ok) {
    error = lector.error();
    return false;
  }
  instantanea = std::move(leida);
  return true;
}

bool leer_guardado(const std::string& ruta, Instantanea& instantanea, std::string& error) {
  // Only a regular file is read, and no more of it than a saved sandbox may take.
  std::string texto;
  return leer_archivo(ruta, static_cast<std::size_t>(kMaxBytesGuardado), "a saved sandbox", texto,
                      error) &&
         leer_texto_guardado(texto, instantanea, error);
}

bool leer_texto_guardado(const std::string& texto, Instantanea& instantanea, std::string& error) {
  std::istringstream entrada(texto);
  std::int64_t lineas = 0;
  Instantanea leida;
  if (!leer_guardado(entrada, leida, error, lineas)) {
    return false;
  }
  if (entrada.peek() != std::char_traits<char>::eof()) {
    error = "line " + std::to_string(lineas + 1) + ": more after the end line";
    return false;
  }
  instantanea = std::move(leida);
  return true;
}

bool guardar(const std::string& ruta, const Instantanea& instantanea, bool sobrescribir,
             std::string& error) {
  if (!cabe_guardado(instantanea, error)) {
    return false;
  }
  std::ostringstream texto;
  escribir_guardado(texto, instantanea);
  return escribir_entero(ruta, texto.str(), sobrescribir, error);
}

bool guardar_nuevo(const Instantanea& instantanea, std::time_t cuando, std::string& ruta,
                   std::string& error) {
  for (int n = 1; n <= kSelladosPorSegundo; ++n) {
    ruta = nombre_sellado(cuando, n, ".txt");
    if (ruta.empty()) {
      error = "the clock gives no date";
      return false;
    }
    if (guardar(ruta, instantanea, false, error)) {
      return true;
    }
    if (error != "already exists") {
      return false;
    }
  }
  return false;
}
