// letras - the bitmap font the build draws, and text written with it on a locked surface
#include "render/letras.h"

#include <string>

#include "render/cargar_bmp.h"
#include "render/informar_fallo.h"

namespace {

// The ink of one pixel of the loaded file: its green level, whatever its depth.
std::uint8_t tinta_en(SDL_Surface* s, int x, int y) {
  const Uint8 bpp = s->format->BytesPerPixel;
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * bpp;
  Uint32 valor = 0;
  for (int i = 0; i < bpp; ++i) {
    // Pixels are stored in the machine's byte order.
    if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
      valor |= Uint32{p[i]} << (8 * i);
    } else {
      valor = (valor << 8) | p[i];
    }
  }
  Uint8 r = 0;
  Uint8 g = 0;
  Uint8 b = 0;
  SDL_GetRGB(valor, s->format, &r, &g, &b);
  return g;
}

bool leer_tinta(SDL_Surface* s, Letras& letras) {
  if (SDL_LockSurface(s) != 0) {
    return false;
  }
  letras.tinta.resize(static_cast<std::size_t>(kLetrasAncho) * kLetrasAlto);
  for (int y = 0; y < kLetrasAlto; ++y) {
    for (int x = 0; x < kLetrasAncho; ++x) {
      letras.tinta[static_cast<std::size_t>(y) * kLetrasAncho + x] = tinta_en(s, x, y);
    }
  }
  SDL_UnlockSurface(s);
  return true;
}

int indice_letra(char c) {
  return c >= kPrimeraLetra && c <= kUltimaLetra ? c - kPrimeraLetra : '?' - kPrimeraLetra;
}

}  // namespace

bool cargar_letras(Letras& letras, const std::string& datos) {
  letras.tinta.clear();
  const std::string ruta = en_datos(datos, kRutaLetras);
  // No more pixels than the font has: anything larger is refused before it is read.
  SDL_Surface* s = cargar_bmp(ruta.c_str(), std::int64_t{kLetrasAncho} * kLetrasAlto);
  if (s == nullptr) {
    return false;
  }
  bool bien = false;
  if (s->w != kLetrasAncho || s->h != kLetrasAlto) {
    SDL_SetError("the font is %d x %d pixels, not %d x %d", s->w, s->h, kLetrasAncho, kLetrasAlto);
  } else if (!leer_tinta(s, letras)) {
    letras.tinta.clear();
  } else {
    bien = true;
  }
  SDL_FreeSurface(s);
  if (!bien) {
    informar_fallo(("cannot read " + ruta).c_str());
  }
  return bien;
}

int ancho_texto(std::string_view texto) {
  return static_cast<int>(texto.size()) * kLetraAncho;
}

Uint32 mezclar_pixel(Uint32 fondo, Uint32 color, int alfa) {
  Uint32 salida = 0;
  for (int desplazamiento = 0; desplazamiento <= 16; desplazamiento += 8) {
    const int a = static_cast<int>((fondo >> desplazamiento) & 0xFFu);
    const int b = static_cast<int>((color >> desplazamiento) & 0xFFu);
    // Rounded to the nearest level, so full alpha gives the colour itself.
    const int c = a + ((b - a) * alfa + (b >= a ? 127 : -127)) / 255;
    salida |= static_cast<Uint32>(c) << desplazamiento;
  }
  return salida;
}

void escribir(SDL_Surface* s, const Letras& letras, int x, int y, std::string_view texto,
              Uint32 color) {
  if (letras.tinta.empty() || s->format->BytesPerPixel != 4) {
    return;
  }
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const int n = indice_letra(texto[i]);
    const int ox = n % kLetrasPorFila * kLetraAncho;
    const int oy = n / kLetrasPorFila * kLetraAlto;
    const int x0 = x + static_cast<int>(i) * kLetraAncho;
    for (int fy = 0; fy < kLetraAlto; ++fy) {
      const int py = y + fy;
      if (py < 0 || py >= s->h) {
        continue;
      }
      Uint32* fila = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
      for (int fx = 0; fx < kLetraAncho; ++fx) {
        const int px = x0 + fx;
        const int alfa = letras.tinta[static_cast<std::size_t>(oy + fy) * kLetrasAncho + ox + fx];
        if (alfa != 0 && px >= 0 && px < s->w) {
          fila[px] = mezclar_pixel(fila[px], color, alfa);
        }
      }
    }
  }
}
