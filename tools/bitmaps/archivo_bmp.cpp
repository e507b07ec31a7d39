// archivo_bmp - writing a picture as a 32-bit BMP file, and the folders the files go in
#include "tools/bitmaps/archivo_bmp.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void poner_16(std::vector<std::uint8_t>& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFFu));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void poner_32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  poner_16(b, v & 0xFFFFu);
  poner_16(b, v >> 16);
}

// A 32-bit BMP with explicit colour masks and no alpha: it loads in the 32-bit layout of the
// screen (0x00RRGGBB), so every composed picture copies the pieces without converting them.
// A plain 32-bit file (no masks) would load with an alpha channel and be blended instead.
std::vector<std::uint8_t> bmp_32(const Dibujo& d) {
  constexpr std::uint32_t kCabeceraArchivo = 14;
  constexpr std::uint32_t kCabeceraInfo = 40;
  constexpr std::uint32_t kMascaras = 12;
  constexpr std::uint32_t kBitfields = 3;
  constexpr std::uint32_t kPuntosPorMetro = 2835;  // 72 dots per inch
  const std::uint32_t inicio = kCabeceraArchivo + kCabeceraInfo + kMascaras;
  const std::uint32_t datos = static_cast<std::uint32_t>(d.w) * static_cast<std::uint32_t>(d.h) * 4;
  std::vector<std::uint8_t> b;
  b.reserve(inicio + datos);
  b.push_back('B');
  b.push_back('M');
  poner_32(b, inicio + datos);
  poner_32(b, 0);
  poner_32(b, inicio);
  poner_32(b, kCabeceraInfo);
  poner_32(b, static_cast<std::uint32_t>(d.w));
  poner_32(b, static_cast<std::uint32_t>(d.h));  // positive: rows stored bottom up
  poner_16(b, 1);                                // planes
  poner_16(b, 32);                               // bits per pixel
  poner_32(b, kBitfields);
  poner_32(b, datos);
  poner_32(b, kPuntosPorMetro);
  poner_32(b, kPuntosPorMetro);
  poner_32(b, 0);  // colours used
  poner_32(b, 0);  // important colours
  poner_32(b, 0x00FF0000u);
  poner_32(b, 0x0000FF00u);
  poner_32(b, 0x000000FFu);
  for (int y = d.h - 1; y >= 0; --y) {
    for (int x = 0; x < d.w; ++x) {
      poner_32(b, empaquetar(d.en(x, y)));
    }
  }
  return b;
}

}  // namespace

bool crear_carpeta(const std::string& ruta) {
  if (mkdir(ruta.c_str(), 0777) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "generar_bitmaps: cannot create %s: %s\n", ruta.c_str(),
                 std::strerror(errno));
    return false;
  }
  return true;
}

bool guardar(const Dibujo& d, const std::string& ruta) {
  const std::vector<std::uint8_t> bytes = bmp_32(d);
  std::FILE* f = std::fopen(ruta.c_str(), "wb");
  bool bien = f != nullptr;
  if (bien) {
    bien = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    bien = std::fclose(f) == 0 && bien;
  }
  if (!bien) {
    std::fprintf(stderr, "generar_bitmaps: cannot write %s: %s\n", ruta.c_str(),
                 std::strerror(errno));
  }
  return bien;
}
