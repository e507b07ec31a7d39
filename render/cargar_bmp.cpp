// cargar_bmp - loading a bitmap file, with the one start-up error line
#include "render/cargar_bmp.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/leer_archivo.h"
#include "render/informar_fallo.h"

namespace {

// Kinds of pixel storage in a BMP info header.
constexpr std::uint32_t kSinComprimir = 0;  // BI_RGB
constexpr std::uint32_t kMascaras = 3;      // BI_BITFIELDS
constexpr std::uint32_t kMascarasAlfa = 6;  // BI_ALPHABITFIELDS

// The file header, then the old core header or the first 40 bytes of any later one.
constexpr std::size_t kCabeceraArchivo = 14;
constexpr std::size_t kHastaTamInfo = kCabeceraArchivo + 4;  // and the info header's size
constexpr std::uint32_t kInfoNucleo = 12;
constexpr std::size_t kInfoLarga = 40;
constexpr std::size_t kInfoMayor = 124;  // the largest header there is (its fifth version)

std::uint32_t leer_u16(const Uint8* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8;
}

std::uint32_t leer_u32(const Uint8* p) {
  return leer_u16(p) | leer_u16(p + 2) << 16;
}

std::int64_t absoluto(std::int32_t v) {
  return v < 0 ? -std::int64_t{v} : std::int64_t{v};
}

// The classic SDL 1.2 formats its error text itself and knows no %lld: the text is made here.
[[gnu::format(printf, 1, 2)]] void rechazar(const char* formato, ...) {
  char texto[160];
  va_list argumentos;
  va_start(argumentos, formato);
  std::vsnprintf(texto, sizeof texto, formato, argumentos);
  va_end(argumentos);
  SDL_SetError("%s", texto);
}

// The most bytes a picture within the caps can need: a stored row takes at most four bytes a
// pixel and three of padding, whatever its depth or compression (a run never takes more
// than two bytes a pixel), and the headers, the palette and any gap before the pixels
// are given a generous 64 KiB. What lies beyond is never read.
std::size_t bytes_maximos(std::int64_t pixeles_maximos) {
  return static_cast<std::size_t>(4 * pixeles_maximos + 4 * kLadoMaximo + 64 * 1024);
}

// SDL's loader allocates and clears the whole picture the header claims before it reads a
// single row, and a few bytes of runs, or a sparse file, may claim any number of pixels. So
// the header is checked here against what the program could ever show, whatever the
// compression, with the reason as SDL's error text; the pixels themselves are left to
// SDL's own checks. Fields SDL would read past the bytes, or misread, are refused with what
// is wrong with them.
bool cabecera_creible(const std::string& bytes, std::int64_t pixeles_maximos) {
  const std::size_t leidos = bytes.size();
  const Uint8* c = reinterpret_cast<const Uint8*>(bytes.data());
  if (leidos == 0) {
    SDL_SetError("the file is empty");
    return false;
  }
  if (leidos >= 2 && (c[0] != 'B' || c[1] != 'M')) {
    return true;  // SDL refuses it by its signature, before allocating anything
  }
  // SDL would read a short header's missing fields as whatever its reads leave there.
  if (leidos < kHastaTamInfo) {
    SDL_SetError("the header is cut short");
    return false;
  }
  const std::uint32_t tam_info = leer_u32(c + kCabeceraArchivo);
  if (tam_info != kInfoNucleo && (tam_info < kInfoLarga || tam_info > kInfoMayor)) {
    rechazar("the header's size field says %lu bytes, the size of no BMP header (12, or 40 to %lu)",
             static_cast<unsigned long>(tam_info), static_cast<unsigned long>(kInfoMayor));
    return false;
  }
  if (leidos < kCabeceraArchivo + tam_info) {
    SDL_SetError("the header is cut short");
    return false;
  }
  const std::uint32_t desplazamiento = leer_u32(c + 10);
  if (desplazamiento > leidos) {
    rechazar("the pixels start at byte %lu, past the end of the file (%lu bytes)",
             static_cast<unsigned long>(desplazamiento), static_cast<unsigned long>(leidos));
    return false;
  }
  std::int64_t ancho = 0;
  std::int64_t alto = 0;
  std::uint32_t bits = 0;
  std::uint32_t compresion = kSinComprimir;
  if (tam_info == kInfoNucleo) {  // 16-bit sizes
    ancho = leer_u16(c + 18);
    alto = leer_u16(c + 20);
    bits = leer_u16(c + 24);
  } else {  // every later header starts with the same 32-bit fields
    ancho = absoluto(static_cast<std::int32_t>(leer_u32(c + 18)));
    alto = absoluto(static_cast<std::int32_t>(leer_u32(c + 22)));
    bits = leer_u16(c + 28);
    compresion = leer_u32(c + 30);
  }
  const long long w = ancho;
  const long long h = alto;
  if (ancho > kLadoMaximo || alto > kLadoMaximo) {
    rechazar("the header claims %lld x %lld pixels, a side longer than %lld", w, h,
             static_cast<long long>(kLadoMaximo));
    return false;
  }
  if (ancho * alto > pixeles_maximos) {
    rechazar("the header claims %lld x %lld pixels, more than the %lld this picture may have", w, h,
             static_cast<long long>(pixeles_maximos));
    return false;
  }
  if (compresion == kSinComprimir || compresion == kMascaras || compresion == kMascarasAlfa) {
    // Every row is stored whole, padded to four bytes: they must all fit in the file.
    const std::int64_t fila = (ancho * bits + 31) / 32 * 4;
    if (alto != 0 && fila > static_cast<std::int64_t>(leidos) / alto) {
      rechazar("the header claims %lld x %lld pixels, more than the file holds", w, h);
      return false;
    }
  }
  return true;
}

}  // namespace

std::string en_datos(const std::string& datos, const char* nombre) {
  if (datos.empty()) {
    return nombre;
  }
  return datos.back() == '/' ? datos + nombre : datos + '/' + nombre;
}

SDL_Surface* cargar_bmp(const char* ruta, std::int64_t pixeles_maximos) {
  // What is read is checked and then decoded, so a file changed meanwhile cannot show SDL
  // other bytes than the ones checked. A FIFO would hold the start-up until a writer came and
  // a device could stream without end: the one reader opens neither.
  std::string bytes;
  std::string error;
  SDL_Surface* s = nullptr;
  if (!leer_principio(ruta, bytes_maximos(pixeles_maximos), "a bitmap", bytes, error)) {
    SDL_SetError("%s", error.c_str());
  } else if (cabecera_creible(bytes, pixeles_maximos)) {
    // SDL decodes the very bytes just checked, from memory; the loader closes the stream
    // itself (second argument 1), also when it fails.
    SDL_RWops* flujo = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (flujo != nullptr) {
      s = SDL_LoadBMP_RW(flujo, 1);
    }
  }
  if (s == nullptr) {
    informar_fallo((std::string("cannot load ") + ruta).c_str());
  }
  return s;
}
