// cargar_bmp - loading a bitmap file, with the one start-up error line
#include "render/cargar_bmp.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "render/informar_fallo.h"

namespace {

// Kinds of pixel storage in a BMP info header.
constexpr std::uint32_t kSinComprimir = 0;  // BI_RGB
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kMascaras = 3;      // BI_BITFIELDS
constexpr std::uint32_t kMascarasAlfa = 6;  // BI_ALPHABITFIELDS

// A run-length picture may claim far more pixels than its file holds. Eighty windows' worth
// is more than any piece of the playfield needs; past that it would only exhaust the memory.
constexpr std::int64_t kPixelesMaximos = std::int64_t{1} << 26;

std::uint32_t leer_u16(const Uint8* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

std::uint32_t leer_u32(const Uint8* p) {
  return leer_u16(p) | leer_u16(p + 2) << 16;
}

std::int64_t absoluto(std::int32_t v) {
  return v < 0 ? -std::int64_t{v} : std::int64_t{v};
}

// SDL's loader allocates and clears the whole picture the header claims before it reads a
// single row, so a header of a few bytes that claims 60000 x 60000 pixels would take
// gigabytes and minutes before failing. Such a header is refused here, with the reason as
// SDL's error text; every other file, malformed or not, is left to SDL's own checks.
// The stream is left at its start.
bool cabecera_creible(SDL_RWops* flujo) {
  const std::int64_t tamano = SDL_RWseek(flujo, 0, RW_SEEK_END);
  SDL_RWseek(flujo, 0, RW_SEEK_SET);
  Uint8 c[34] = {};
  const bool leida = SDL_RWread(flujo, c, sizeof c, 1) == 1;
  SDL_RWseek(flujo, 0, RW_SEEK_SET);
  if (!leida || tamano < 0 || c[0] != 'B' || c[1] != 'M') {
    return true;
  }
  const std::uint32_t tam_info = leer_u32(c + 14);
  std::int64_t ancho = 0;
  std::int64_t alto = 0;
  std::uint32_t bits = 0;
  std::uint32_t compresion = kSinComprimir;
  if (tam_info == 12) {  // the old core header: 16-bit sizes
    ancho = leer_u16(c + 18);
    alto = leer_u16(c + 20);
    bits = leer_u16(c + 24);
  } else if (tam_info >= 40) {
    ancho = absoluto(static_cast<std::int32_t>(leer_u32(c + 18)));
    alto = absoluto(static_cast<std::int32_t>(leer_u32(c + 22)));
    bits = leer_u16(c + 28);
    compresion = leer_u32(c + 30);
  } else {
    return true;
  }
  const long long w = ancho;
  const long long h = alto;
  if (compresion == kSinComprimir || compresion == kMascaras || compresion == kMascarasAlfa) {
    // Every row is stored whole, padded to four bytes: they must all fit in the file.
    const std::int64_t fila = (ancho * bits + 31) / 32 * 4;
    if (alto != 0 && fila > tamano / alto) {
      SDL_SetError("the header claims %lld x %lld pixels, more than the file holds", w, h);
      return false;
    }
  } else if (compresion == kRle8 || compresion == kRle4) {
    if (ancho != 0 && alto > kPixelesMaximos / ancho) {
      SDL_SetError("the header claims %lld x %lld pixels, too many to decode", w, h);
      return false;
    }
  }
  return true;
}

}  // namespace

SDL_Surface* cargar_bmp(const char* ruta) {
  // The loader closes the stream itself (second argument 1), also when it fails.
  SDL_RWops* flujo = SDL_RWFromFile(ruta, "rb");
  SDL_Surface* s = nullptr;
  if (flujo != nullptr) {
    if (cabecera_creible(flujo)) {
      s = SDL_LoadBMP_RW(flujo, 1);
    } else {
      SDL_RWclose(flujo);
    }
  }
  if (s == nullptr) {
    informar_fallo((std::string("cannot load ") + ruta).c_str());
  }
  return s;
}
