// guardado - a saved sandbox: the state a session goes on from, as text a person can read
#include "formatos/guardado.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/citar.h"
#include "base/escribir_entero.h"
#include "bucle/bucle.h"
#include "formatos/nombre_sellado.h"
#include "formatos/volcado.h"

namespace {

// ---- Writing

void valores(std::ostream& o, const Vector& v) {
  o << ' ' << flotante_exacto(v.x) << ' ' << flotante_exacto(v.y) << ' '
    << flotante_exacto(v.modulo);
}

void vector(std::ostream& o, const char* nombre, const Vector& v) {
  o << ' ' << nombre;
  valores(o, v);
}

void real(std::ostream& o, const char* nombre, float v) {
  o << ' ' << nombre << ' ' << flotante_exacto(v);
}

void entero(std::ostream& o, const char* nombre, std::int64_t v) {
  o << ' ' << nombre << ' ' << v;
}

// Every field of a body but the search's hint, which only makes a search quicker.
void cuerpo(std::ostream& o, const Cuerpo& c, std::int32_t sprite) {
  vector(o, "position", c.posicion);
  vector(o, "velocity", c.velocidad);
  vector(o, "acceleration", c.aceleracion);
  vector(o, "force", c.fuerza);
  vector(o, "gravity", c.gravedad);
  real(o, "friction", c.friccion);
  real(o, "elasticity", c.elasticidad);
  real(o, "mass", c.masa);
  real(o, "brake", c.v_freno);
  entero(o, "power", c.potencia);
  entero(o, "contact", c.contacto);
  entero(o, "resting", c.apoyado);
  vector(o, "centre", c.centro);
  real(o, "radius", c.radio);
  entero(o, "solid", c.solido);
  entero(o, "sprite", sprite);
  o << " rect " << c.r_imagen.x << ' ' << c.r_imagen.y << ' ' << c.r_imagen.w << ' ' << c.r_imagen.h
    << '\n';
}

// ---- Reading

// The limits of the values the program can go on from, beyond the counts.
constexpr std::int64_t kMaxPuntero = 65535;  // SDL's mouse coordinates
constexpr std::int64_t kMaxPotencia = 65535;
// A circle is placed at whole numbers that an int holds.
constexpr double kMaxCirculo = 2147483647.0;

// One line split at single spaces, read field by field; every failure says what was wanted.
class Lector {
 public:
  Lector(std::istream& entrada, std::int64_t numero_inicial)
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

// The fields of one body, after its line's first words.
bool leer_cuerpo(Lector& l, CuerpoGuardado& g) {
  Cuerpo& c = g.cuerpo;
  c = Cuerpo();
  return l.vector("position", c.posicion) && l.vector("velocity", c.velocidad) &&
         l.vector("acceleration", c.aceleracion) && l.vector("force", c.fuerza) &&
         l.vector("gravity", c.gravedad) && l.real("friction", c.friccion) &&
         l.real("elasticity", c.elasticidad) && l.real("mass", c.masa) &&
         l.real("brake", c.v_freno) && l.etiqueta("power") &&
         l.entero("power", 0, kMaxPotencia, c.potencia) && l.etiqueta("contact") &&
         l.booleano("contact", c.contacto) && l.etiqueta("resting") &&
         l.booleano("resting", c.apoyado) && l.vector("centre", c.centro) &&
         l.real("radius", c.radio) && l.etiqueta("solid") && l.booleano("solid", c.solido) &&
         l.etiqueta("sprite") && l.entero("sprite", -1, kNumSprites - 1, g.sprite) &&
         l.etiqueta("rect") && l.entero("rect x", INT16_MIN, INT16_MAX, c.r_imagen.x) &&
         l.entero("rect y", INT16_MIN, INT16_MAX, c.r_imagen.y) &&
         l.entero("rect w", 0, UINT16_MAX, c.r_imagen.w) &&
         l.entero("rect h", 0, UINT16_MAX, c.r_imagen.h) && l.fin_de_linea();
}

// A count line, then that many numbered lines of bodies.
bool leer_cuerpos(Lector& l, const char* plural, const char* singular,
                  std::vector<CuerpoGuardado>& en, std::int64_t minimo) {
  std::int64_t n = 0;
  if (!l.linea() || !l.palabra(plural) || !l.entero(plural, minimo, kMaxCuerposGuardados, n) ||
      !l.fin_de_linea()) {
    return false;
  }
  en.assign(static_cast<std::size_t>(n), CuerpoGuardado());
  for (std::int64_t i = 0; i < n; ++i) {
    std::int64_t numero = 0;
    if (!l.linea() || !l.palabra(singular) || !l.entero(singular, i, i, numero) ||
        !leer_cuerpo(l, en[static_cast<std::size_t>(i)])) {
      return false;
    }
  }
  return true;
}

// A circle's numbers are the whole numbers it was placed with; its radius is not negative.
bool coordenada(Lector& l, const char* que, float& v, double minimo) {
  if (!l.flotante(que, v)) {
    return false;
  }
  if (std::trunc(v) != v || v < minimo || v > kMaxCirculo) {
    return l.fallar(std::string("the circle's ") + que + " " + flotante_exacto(v) +
                    " is not a whole number the program can place a circle at");
  }
  return true;
}

bool leer_circulos(Lector& l, std::vector<Circulo>& en) {
  std::int64_t n = 0;
  if (!l.linea() || !l.palabra("circles") || !l.entero("circles", 0, kMaxCirculosGuardados, n) ||
      !l.fin_de_linea()) {
    return false;
  }
  en.assign(static_cast<std::size_t>(n), Circulo());
  for (std::int64_t i = 0; i < n; ++i) {
    Circulo& c = en[static_cast<std::size_t>(i)];
    std::int64_t numero = 0;
    float x = 0;
    float y = 0;
    float r = 0;
    bool solido = false;
    if (!l.linea() || !l.palabra("circle") || !l.entero("circle", i, i, numero) ||
        !coordenada(l, "x", x, -kMaxCirculo) || !coordenada(l, "y", y, -kMaxCirculo) ||
        !coordenada(l, "radius", r, 0) || !l.booleano("solid", solido) || !l.fin_de_linea()) {
      return false;
    }
    // As agregar_obstaculo makes it, with the length of its centre computed.
    c = Circulo(x, y, r, solido);
  }
  return true;
}

bool leer_todo(Lector& l, Instantanea& i) {
  std::int64_t version = 0;
  if (!l.linea() || !l.palabra(kFormatoGuardado)) {
    return false;
  }
  if (!l.entero("the version", 0, INT32_MAX, version) || !l.fin_de_linea()) {
    return false;
  }
  if (version != kVersionGuardado) {
    return l.fallar("version " + std::to_string(version) + " of the format; this program reads " +
                    std::to_string(kVersionGuardado));
  }
  EstadoEscena& e = i.estado;
  Bucle& b = i.bucle;
  if (!l.linea() || !l.palabra("pass") || !l.entero("pass", 0, kMaxPasada, i.pasada) ||
      !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.palabra("frame") || !l.entero("frame", 0, kFrameVuelta - 1, b.frame) ||
      !l.fin_de_linea()) {
    return false;
  }
  // The counter wraps where the pass count does not; anything else is a file that lies.
  if (b.frame != i.pasada % kFrameVuelta) {
    return l.fallar("frame " + std::to_string(b.frame) + " does not follow from pass " +
                    std::to_string(i.pasada));
  }
  b.corriendo = true;
  b.modo = 0;
  if (!l.linea() || !l.palabra("selected") || !l.entero("selected", 0, INT32_MAX, e.sel) ||
      !l.fin_de_linea()) {
    return false;
  }
  const std::int64_t linea_sel = l.numero();
  if (!l.linea() || !l.palabra("pointer") || !l.entero("pointer x", 0, kMaxPuntero, e.mx) ||
      !l.entero("pointer y", 0, kMaxPuntero, e.my) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.vector("launch", e.v_aux) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.vector("editor", e.v_aux_EDITOR) || !l.real("radius", e.f_aux) ||
      !l.etiqueta("drawing") || !l.booleano("drawing", e.dibujando) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.vector("jump", e.S) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.vector("push", e.D) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.palabra("latches") || !l.booleano("latch", e.boton_libre) ||
      !l.booleano("latch", e.p_libre) || !l.booleano("latch", e.b_libre) ||
      !l.booleano("latch", e.c_libre) || !l.booleano("latch", e.g_libre) ||
      !l.booleano("latch", e.arriba_libre) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.palabra("held") || !l.booleano("key", e.tecla_espacio) ||
      !l.booleano("key", e.tecla_arriba) || !l.booleano("key", e.tecla_derecha) ||
      !l.booleano("key", e.tecla_izquierda) || !l.booleano("key", e.tecla_g) || !l.fin_de_linea()) {
    return false;
  }
  if (!l.linea() || !l.palabra("border") || !l.booleano("border", i.marco) || !l.fin_de_linea()) {
    return false;
  }
  CuerpoGuardado aux;
  CuerpoGuardado bola;
  if (!l.linea() || !l.palabra("scratch") || !leer_cuerpo(l, aux) || !l.linea() ||
      !l.palabra("template") || !leer_cuerpo(l, bola)) {
    return false;
  }
  e.crp_aux = aux.cuerpo;
  i.sprite_crp_aux = aux.sprite;
  e.bola = bola.cuerpo;
  i.sprite_bola = bola.sprite;
  // The selection divides by the number of bodies, which start-up makes three.
  if (!leer_cuerpos(l, "bodies", "body", i.cuerpos, 3) ||
      !leer_cuerpos(l, "drops", "drop", i.gotas, 0) || !leer_circulos(l, i.circulos)) {
    return false;
  }
  if (!l.linea() || !l.palabra("end") || !l.fin_de_linea()) {
    return false;
  }
  if (e.sel >= static_cast<std::int64_t>(i.cuerpos.size())) {
    return l.fallar_en(linea_sel, "selected " + std::to_string(e.sel) +
                                      " names no body (there are " +
                                      std::to_string(i.cuerpos.size()) + ")");
  }
  return true;
}

}  // namespace

void escribir_guardado(std::ostream& o, const Instantanea& i) {
  const EstadoEscena& e = i.estado;
  auto b = [](bool v) { return v ? 1 : 0; };
  o << kFormatoGuardado << ' ' << kVersionGuardado << '\n';
  o << "pass " << i.pasada << '\n' << "frame " << i.bucle.frame << '\n';
  o << "selected " << e.sel << '\n' << "pointer " << e.mx << ' ' << e.my << '\n';
  o << "launch";
  valores(o, e.v_aux);
  o << '\n';
  o << "editor";
  valores(o, e.v_aux_EDITOR);
  real(o, "radius", e.f_aux);
  entero(o, "drawing", e.dibujando);
  o << '\n';
  o << "jump";
  valores(o, e.S);
  o << '\n';
  o << "push";
  valores(o, e.D);
  o << '\n';
  o << "latches " << b(e.boton_libre) << ' ' << b(e.p_libre) << ' ' << b(e.b_libre) << ' '
    << b(e.c_libre) << ' ' << b(e.g_libre) << ' ' << b(e.arriba_libre) << '\n';
  o << "held " << b(e.tecla_espacio) << ' ' << b(e.tecla_arriba) << ' ' << b(e.tecla_derecha) << ' '
    << b(e.tecla_izquierda) << ' ' << b(e.tecla_g) << '\n';
  o << "border " << b(i.marco) << '\n';
  o << "scratch";
  cuerpo(o, e.crp_aux, i.sprite_crp_aux);
  o << "template";
  cuerpo(o, e.bola, i.sprite_bola);
  o << "bodies " << i.cuerpos.size() << '\n';
  for (std::size_t k = 0; k < i.cuerpos.size(); ++k) {
    o << "body " << k;
    cuerpo(o, i.cuerpos[k].cuerpo, i.cuerpos[k].sprite);
  }
  o << "drops " << i.gotas.size() << '\n';
  for (std::size_t k = 0; k < i.gotas.size(); ++k) {
    o << "drop " << k;
    cuerpo(o, i.gotas[k].cuerpo, i.gotas[k].sprite);
  }
  o << "circles " << i.circulos.size() << '\n';
  for (std::size_t k = 0; k < i.circulos.size(); ++k) {
    const Circulo& c = i.circulos[k];
    o << "circle " << k << ' ' << flotante_exacto(c.centro.x) << ' ' << flotante_exacto(c.centro.y)
      << ' ' << flotante_exacto(c.radio) << ' ' << b(c.solido) << '\n';
  }
  o << "end\n";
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
  Lector lector(entrada, numero_inicial);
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
  // Opened without waiting, so that a FIFO with no writer cannot hold the program up; only a
  // regular file is read, and no more of it than a saved sandbox may take.
  const int fd = open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open it: ") + std::strerror(errno);
    return false;
  }
  struct stat datos {};
  std::string texto;
  bool ok = fstat(fd, &datos) == 0;
  if (!ok) {
    error = std::string("cannot read it: ") + std::strerror(errno);
  } else if (!S_ISREG(datos.st_mode)) {
    error = S_ISDIR(datos.st_mode) ? "a directory, not a saved sandbox"
                                   : "not a regular file, so not a saved sandbox";
    ok = false;
  } else if (datos.st_size > kMaxBytesGuardado) {
    error =
        "larger than the " + std::to_string(kMaxBytesGuardado) + " bytes a saved sandbox may take";
    ok = false;
  }
  char bloque[65536];
  while (ok) {
    const ssize_t n = read(fd, bloque, sizeof bloque);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n < 0) {
      error = std::string("cannot read it: ") + std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (texto.size() + static_cast<std::size_t>(n) >
               static_cast<std::size_t>(kMaxBytesGuardado)) {
      error = "larger than the " + std::to_string(kMaxBytesGuardado) +
              " bytes a saved sandbox may take";
      ok = false;
    } else {
      texto.append(bloque, static_cast<std::size_t>(n));
    }
  }
  close(fd);
  return ok && leer_texto_guardado(texto, instantanea, error);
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
