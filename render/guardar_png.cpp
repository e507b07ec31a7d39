// guardar_png - a surface written to a PNG file through libpng
#include "render/guardar_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/escribir_entero.h"

namespace {

// One row of the surface as R, G, B bytes, whatever its pixel format.
void fila_rgb(const SDL_Surface* s, int y, std::vector<png_byte>& rgb) {
  const Uint8 bpp = s->format->BytesPerPixel;
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  for (int x = 0; x < s->w; ++x, p += bpp) {
    Uint32 pixel = 0;
    switch (bpp) {
      case 1:
        pixel = *p;
        break;
      case 2:
        pixel = *reinterpret_cast<const Uint16*>(p);
        break;
      case 3:
        pixel = SDL_BYTEORDER == SDL_LIL_ENDIAN
                    ? Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16
                    : Uint32(p[2]) | Uint32(p[1]) << 8 | Uint32(p[0]) << 16;
        break;
      default:
        pixel = *reinterpret_cast<const Uint32*>(p);
        break;
    }
    SDL_GetRGB(pixel, s->format, &rgb[3 * x], &rgb[3 * x + 1], &rgb[3 * x + 2]);
  }
}

// libpng reports its errors by jumping back here; the message is kept for the caller.
void al_fallar(png_structp png, png_const_charp mensaje) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = mensaje;
  png_longjmp(png, 1);
}

void al_advertir(png_structp, png_const_charp) {}

// libpng's own writer says only "Write Error": this one keeps the system's reason.
void al_escribir(png_structp png, png_bytep datos, png_size_t n) {
  auto* archivo = static_cast<std::FILE*>(png_get_io_ptr(png));
  errno = 0;
  if (std::fwrite(datos, 1, n, archivo) != n) {
    png_error(png, std::strerror(errno != 0 ? errno : EIO));
  }
}

void al_vaciar(png_structp) {}

// Everything libpng needs, with the rows already converted, so that a jump out of it leaves
// no C++ object half made.
bool escribir(std::FILE* archivo, const std::vector<std::vector<png_byte>>& filas, int w,
              std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, al_fallar, al_advertir);
  if (png == nullptr) {
    error = "libpng could not start";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error = "libpng could not start";
    return false;
  }
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, archivo, al_escribir, al_vaciar);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(filas.size()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (const std::vector<png_byte>& fila : filas) {
    png_write_row(png, fila.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool guardar_png(SDL_Surface* superficie, const std::string& ruta, bool nuevo, std::string& error) {
  if (superficie == nullptr || superficie->w <= 0 || superficie->h <= 0) {
    error = "there is no picture";
    return false;
  }
  // The rows are copied out first: the surface stays locked only for that.
  std::vector<std::vector<png_byte>> filas(static_cast<std::size_t>(superficie->h),
                                           std::vector<png_byte>(3 * superficie->w));
  if (SDL_LockSurface(superficie) != 0) {
    error = SDL_GetError();
    return false;
  }
  for (int y = 0; y < superficie->h; ++y) {
    fila_rgb(superficie, y, filas[y]);
  }
  SDL_UnlockSurface(superficie);

  // A new file beside the target, put in its place once whole.
  EscrituraEntera escritura;
  if (!escritura.abrir(ruta, !nuevo, error)) {
    return false;
  }
  return escribir(escritura.archivo(), filas, superficie->w, error) && escritura.terminar(error);
}
