// cargar_bmp - loading a bitmap file, with the one start-up error line
#include "render/cargar_bmp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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

bool es_regular(const struct stat& e) {
  return S_ISREG(e.st_mode);
}

// Opens the path only if it is a regular file, and gives its size. A FIFO would hold the
// start-up until a writer came and a device could stream without end, so neither is opened:
// stat first, so that a device is never touched; O_NONBLOCK and fstat after the open, so
// that what is read is what was checked, even if the path changed in between.
SDL_RWops* abrir_regular(const char* ruta, std::int64_t& tamano) {
  struct stat e {};
  if (stat(ruta, &e) != 0) {
    SDL_SetError("%s", std::strerror(errno));
    return nullptr;
  }
  if (!es_regular(e)) {
    SDL_SetError("not a regular file");
    return nullptr;
  }
  const int fd = open(ruta, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    SDL_SetError("%s", std::strerror(errno));
    return nullptr;
  }
  if (fstat(fd, &e) != 0 || !es_regular(e)) {
    close(fd);
    SDL_SetError("not a regular file");
    return nullptr;
  }
  const int banderas = fcntl(fd, F_GETFL);
  if (banderas != -1) {
    fcntl(fd, F_SETFL, banderas & ~O_NONBLOCK);
  }
  FILE* archivo = fdopen(fd, "rb");
  if (archivo == nullptr) {
    SDL_SetError("%s", std::strerror(errno));
    close(fd);
    return nullptr;
  }
  SDL_RWops* flujo = SDL_RWFromFP(archivo, 1);
  if (flujo == nullptr) {
    std::fclose(archivo);
    return nullptr;
  }
  tamano = e.st_size;
  return flujo;
}

// SDL's loader allocates and clears the whole picture the header claims before it reads a
// single row, and a few bytes of runs, or a sparse file, may claim any number of pixels. So
// the header is checked here against what the program could ever show, whatever the
// compression, with the reason as SDL's error text; the pixels themselves are left to
// SDL's own checks. The stream is left at its start.
bool cabecera_creible(SDL_RWops* flujo, std::int64_t tamano, std::int64_t pixeles_maximos) {
  Uint8 c[kCabeceraArchivo + kInfoLarga] = {};
  const std::size_t leidos = SDL_RWread(flujo, c, 1, sizeof c);
  SDL_RWseek(flujo, 0, RW_SEEK_SET);
  if (leidos < 2 || c[0] != 'B' || c[1] != 'M') {
    return true;  // SDL refuses it by its signature, before allocating anything
  }
  // SDL would read a short header's missing fields as whatever its reads leave there.
  if (leidos < kHastaTamInfo) {
    SDL_SetError("the header is cut short");
    return false;
  }
  const std::uint32_t tam_info = leer_u32(c + kCabeceraArchivo);
  const std::size_t necesarios =
      kCabeceraArchivo + (tam_info == kInfoNucleo ? std::size_t{kInfoNucleo} : kInfoLarga);
  if (leidos < necesarios) {
    SDL_SetError("the header is cut short");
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
    if (alto != 0 && fila > tamano / alto) {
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
  std::int64_t tamano = 0;
  SDL_RWops* flujo = abrir_regular(ruta, tamano);
  SDL_Surface* s = nullptr;
  if (flujo != nullptr) {
    if (cabecera_creible(flujo, tamano, pixeles_maximos)) {
      // The loader closes the stream itself (second argument 1), also when it fails.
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
