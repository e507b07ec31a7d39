// piezas - a temporary working folder holding the fifteen bitmaps the program reads
#include "support/piezas.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "app/buscar_datos.h"
#include "support/pixeles.h"

namespace fs = std::filesystem;

// Sizes all differ, so a piece placed by another's size shows; no colour is pure red or
// one of the raw colours the program draws with.
const Pieza kPiezasFondo[kNumPiezasFondo] = {
    {"Fondo/logo.bmp", 60, 30, 250, 250, 250, false},
    {"Fondo/logo2.bmp", 60, 30, 10, 10, 10, false},
    {"Fondo/fondo.bmp", 1400, 600, 30, 60, 90, false},
    {"Fondo/norte.bmp", 1400, 20, 200, 40, 40, false},
    {"Fondo/sur.bmp", 1400, 24, 40, 200, 40, false},
    {"Fondo/este.bmp", 30, 600, 40, 40, 200, false},
    {"Fondo/oeste.bmp", 26, 600, 200, 200, 40, false},
    {"Fondo/no.bmp", 40, 40, 200, 40, 200, false},
    {"Fondo/ne.bmp", 44, 42, 40, 200, 200, false},
    {"Fondo/so.bmp", 20, 16, 120, 80, 20, false},  // smaller than the edges: they show
    {"Fondo/se.bmp", 48, 46, 20, 80, 120, false},
};

const Pieza kPiezasSprite[kNumPiezasSprite] = {
    {"povorbik.bmp", 20, 20, 255, 128, 0, true},
    {"vorbik.bmp", 24, 24, 0, 128, 255, true},
    {"drops.bmp", 16, 16, 128, 255, 0, true},
    {"vorbiko.bmp", 12, 12, 255, 0, 128, true},
};

int esquina_sprite(const Pieza& p) {
  return p.w / 4;
}

const Pieza& pieza(const std::string& ruta) {
  for (const Pieza& p : kPiezasFondo) {
    if (ruta == p.ruta) {
      return p;
    }
  }
  for (const Pieza& p : kPiezasSprite) {
    if (ruta == p.ruta) {
      return p;
    }
  }
  throw std::invalid_argument("no such piece: " + ruta);
}

Uint32 color_de(const Pieza& p, const SDL_Surface* s) {
  return SDL_MapRGB(s->format, p.r, p.g, p.b);
}

std::string que_hay(SDL_Surface* s, int x, int y) {
  // A blit may fill the unused byte; only the colour channels say what is shown.
  const SDL_PixelFormat* f = s->format;
  const Uint32 v = leer_pixel(s, x, y) & (f->Rmask | f->Gmask | f->Bmask);
  for (const Pieza& p : kPiezasFondo) {
    if (v == color_de(p, s)) {
      return p.ruta;
    }
  }
  for (const Pieza& p : kPiezasSprite) {
    if (v == color_de(p, s)) {
      return p.ruta;
    }
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%06x", v);
  return hex;
}

CarpetaPiezas::CarpetaPiezas() {
  char antes[PATH_MAX];
  if (getcwd(antes, sizeof antes) == nullptr) {
    throw std::runtime_error("cannot read the working directory");
  }
  anterior_ = antes;
  std::string plantilla = (fs::temp_directory_path() / "sandbox-piezas-XXXXXX").string();
  if (mkdtemp(plantilla.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  carpeta_ = plantilla;
  fs::create_directory(fs::path(carpeta_) / "Fondo");
  for (const Pieza& p : kPiezasFondo) {
    escribir_pieza(p);
  }
  for (const Pieza& p : kPiezasSprite) {
    escribir_pieza(p);
  }
  // Last: a constructor that throws never runs the destructor that would come back.
  if (chdir(carpeta_.c_str()) != 0) {
    throw std::runtime_error("cannot enter " + carpeta_);
  }
  // A program started from here would otherwise read the bitmaps beside its executable.
  if (const char* datos = std::getenv(kVariableDatos)) {
    datos_anteriores_ = datos;
  }
  setenv(kVariableDatos, carpeta_.c_str(), 1);
}

CarpetaPiezas::~CarpetaPiezas() {
  if (datos_anteriores_) {
    setenv(kVariableDatos, datos_anteriores_->c_str(), 1);
  } else {
    unsetenv(kVariableDatos);
  }
  if (chdir(anterior_.c_str()) != 0) {
    std::abort();  // later tests would run in a folder that no longer exists
  }
  std::error_code ignorado;
  fs::remove_all(carpeta_, ignorado);
}

void CarpetaPiezas::escribir_pieza(const Pieza& p) const {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, p.w, p.h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  if (s == nullptr) {
    throw std::runtime_error(std::string("cannot make ") + p.ruta);
  }
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, p.r, p.g, p.b));
  if (p.sprite) {
    const int k = esquina_sprite(p);
    const Uint32 rojo = SDL_MapRGB(s->format, 255, 0, 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {p.w - k, 0}, {0, p.h - k}, {p.w - k, p.h - k}}) {
      SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), static_cast<Uint16>(k),
                 static_cast<Uint16>(k)};
      SDL_FillRect(s, &r, rojo);
    }
  }
  const std::string destino = (fs::path(carpeta_) / p.ruta).string();
  const int rc = SDL_SaveBMP(s, destino.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    throw std::runtime_error("cannot write " + destino);
  }
}

void CarpetaPiezas::escribir(const std::string& ruta, const std::string& bytes) const {
  std::ofstream f(fs::path(carpeta_) / ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    throw std::runtime_error("cannot write " + ruta);
  }
}

void CarpetaPiezas::quitar(const std::string& ruta) const {
  fs::remove(fs::path(carpeta_) / ruta);
}
