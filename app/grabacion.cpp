// grabacion - a session written down as it is played, in the script's text form
#include "app/grabacion.h"

#include <cerrno>
#include <cstring>

#include "app/guion.h"

namespace {

std::string en(std::int64_t pasada, const std::string& resto) {
  return "at " + std::to_string(pasada) + ' ' + resto;
}

// The keys the program ignores have no name and no line.
std::string tecla(std::int64_t pasada, const char* tipo, SDLKey sym) {
  const char* nombre = nombre_de_tecla(sym);
  return nombre != nullptr ? en(pasada, std::string(tipo) + ' ' + nombre) : std::string();
}

}  // namespace

std::string linea_de_evento(std::int64_t pasada, const SDL_Event& evento) {
  switch (evento.type) {
    case SDL_KEYDOWN:
      return tecla(pasada, "keydown", evento.key.keysym.sym);
    case SDL_KEYUP:
      return tecla(pasada, "keyup", evento.key.keysym.sym);
    case SDL_MOUSEMOTION:
      return en(pasada, "motion " + std::to_string(evento.motion.x) + ' ' +
                            std::to_string(evento.motion.y));
    // Any button draws; where it was pressed does not count, the last motion does.
    case SDL_MOUSEBUTTONDOWN:
      return en(pasada, "buttondown");
    case SDL_MOUSEBUTTONUP:
      return en(pasada, "buttonup");
    case SDL_QUIT:
      return en(pasada, "quit");
    default:
      return std::string();
  }
}

Grabacion::~Grabacion() {
  if (archivo_ != nullptr) {
    std::fclose(archivo_);
  }
}

bool Grabacion::abrir(const std::string& ruta, bool sobrescribir, std::string& error) {
  // "x" creates the file only if it is not there, in the same step that opens it.
  archivo_ = std::fopen(ruta.c_str(), sobrescribir ? "w" : "wx");
  if (archivo_ == nullptr) {
    error = errno == EEXIST ? "already exists (--force overwrites it)" : std::strerror(errno);
    return false;
  }
  ruta_ = ruta;
  fallo_ = 0;
  return true;
}

void Grabacion::anotar_inicio(const std::string& estado) {
  // The text ends with its own line end, which escribir adds again.
  escribir(estado.substr(0, estado.size() - (estado.ends_with('\n') ? 1 : 0)));
}

void Grabacion::anotar(std::int64_t pasada, const SDL_Event& evento) {
  const std::string linea = linea_de_evento(pasada, evento);
  if (!linea.empty()) {
    escribir(linea);
  }
}

bool Grabacion::terminar(std::int64_t pasadas, std::string& error) {
  escribir("run " + std::to_string(pasadas));
  if (archivo_ != nullptr && std::fclose(archivo_) != 0 && fallo_ == 0) {
    fallo_ = errno;
  }
  archivo_ = nullptr;
  if (fallo_ != 0) {
    error = std::strerror(fallo_);
    return false;
  }
  return true;
}

void Grabacion::descartar() {
  if (archivo_ != nullptr) {
    std::fclose(archivo_);
    archivo_ = nullptr;
    std::remove(ruta_.c_str());
  }
}

void Grabacion::escribir(const std::string& linea) {
  // After the first failure nothing more is written: a gap would replay a different session.
  if (archivo_ == nullptr || fallo_ != 0) {
    return;
  }
  errno = 0;
  if (std::fputs(linea.c_str(), archivo_) == EOF || std::fputc('\n', archivo_) == EOF ||
      std::fflush(archivo_) != 0) {
    fallo_ = errno != 0 ? errno : EIO;
  }
}
