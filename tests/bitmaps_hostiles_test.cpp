// bitmaps_hostiles_test - the real program, headless, with each of its fifteen bitmaps replaced
// by a hostile file: it runs and draws what it can, or it ends with one line naming the file.
// Never a crash, a hang or (in the sanitizer build) a bad access.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bucle/pasada.h"
#include "formatos/eventos_sdl.h"
#include "support/bytes_bmp.h"
#include "support/piezas.h"

namespace {

// Launches a drop, duplicates a body and draws a circle with its preview ring, so that the
// pictures use every piece and sprite, the drop's included; then wipes the circles, which
// makes a fresh layer from the background.
constexpr const char* kGuion =
    "at 0 motion 1399 300\n"
    "at 1 keydown c\nat 2 keyup c\nat 3 keydown c\nat 4 keyup c\n"
    "at 5 keydown b\nat 6 keyup b\nat 7 keydown b\nat 8 keyup b\n"
    "at 9 motion 1000 300\nat 10 buttondown\nat 11 motion 1000 360\nat 13 buttonup\n"
    "at 24 keydown l\nat 25 keyup l\n"
    "run 30\n";

// The last picture (pass 22) shows the pieces where nothing covers them.
struct Lugar {
  const char* ruta;
  int x, y;
};
constexpr Lugar kLugares[] = {
    {"Fondo/fondo.bmp", 1200, 100}, {"Fondo/norte.bmp", 700, 5},  {"Fondo/sur.bmp", 700, 590},
    {"Fondo/este.bmp", 1385, 300},  {"Fondo/oeste.bmp", 10, 300}, {"Fondo/no.bmp", 5, 5},
    {"Fondo/ne.bmp", 1395, 5},      {"Fondo/so.bmp", 5, 595},     {"Fondo/se.bmp", 1395, 595},
    {"Fondo/logo.bmp", 1340, 560},  {"povorbik.bmp", 600, 300},   {"vorbik.bmp", 650, 300},
    {"drops.bmp", 700, 300},
};

const Lugar* lugar_de(const std::string& ruta) {
  for (const Lugar& l : kLugares) {
    if (ruta == l.ruta) {
      return &l;
    }
  }
  return nullptr;  // the hover badge and the drop are drawn, but covered or moving
}

struct Rgb {
  int r, g, b;
};

struct Formato {
  int bits = 24;            // 8 (palette), 16, 24 or 32
  bool campos_565 = false;  // 16 bits as 5-6-5 with explicit masks, else 5-5-5
  bool de_arriba = false;   // top-down rows (negative height)
  bool rle = false;         // 8 bits as runs of one palette index
};

// One row of palette indices as runs, each at most 255 long, and the end-of-row mark.
std::string fila_rle(const std::string& indices) {
  std::string r;
  for (std::size_t i = 0; i < indices.size();) {
    std::size_t n = 1;
    while (i + n < indices.size() && n < 255 && indices[i + n] == indices[i]) {
      ++n;
    }
    r += static_cast<char>(n);
    r += indices[i];
    i += n;
  }
  return r + std::string("\0\0", 2);
}

// A whole BMP file of w by h pixels: the piece's fill, with a sprite's red corners.
std::string bmp(const Pieza& p, int w, int h, Formato f) {
  const Rgb relleno{p.r, p.g, p.b};
  const Rgb rojo{255, 0, 0};
  const int k = std::max(1, w / 4);
  auto color = [&](int x, int y) {
    const bool esquina = (x < k || x >= w - k) && (y < k || y >= h - k);
    return p.sprite && esquina ? rojo : relleno;
  };
  const std::int64_t fila = (std::int64_t{w} * f.bits + 31) / 32 * 4;
  std::string pixeles;
  for (int y = h - 1; y >= 0; --y) {  // bottom-up, as the rows are stored
    const int yy = f.de_arriba ? h - 1 - y : y;
    std::string r;
    for (int x = 0; x < w; ++x) {
      const Rgb c = color(x, yy);
      switch (f.bits) {
        case 8:
          r += static_cast<char>(c.r == 255 && c.g == 0 && c.b == 0 ? 1 : 0);
          break;
        case 16:
          u16(r, f.campos_565 ? (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3
                              : (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3);
          break;
        default:
          r += static_cast<char>(c.b);
          r += static_cast<char>(c.g);
          r += static_cast<char>(c.r);
          if (f.bits == 32) {
            r += '\0';
          }
      }
    }
    if (f.rle) {
      pixeles += fila_rle(r);
    } else {
      r.resize(static_cast<std::size_t>(fila), '\0');
      pixeles += r;
    }
  }
  if (f.rle) {
    pixeles += std::string("\0\1", 2);  // end of the picture
  }
  std::string info;
  u32(info, 40);
  u32(info, static_cast<std::uint32_t>(w));
  u32(info, static_cast<std::uint32_t>(f.de_arriba ? -h : h));
  u16(info, 1);
  u16(info, static_cast<std::uint32_t>(f.bits));
  u32(info, f.rle ? 1 : f.campos_565 ? 3 : 0);  // BI_RLE8, BI_BITFIELDS or BI_RGB
  u32(info, static_cast<std::uint32_t>(pixeles.size()));
  u32(info, 2835);
  u32(info, 2835);
  u32(info, f.bits == 8 ? 2 : 0);
  u32(info, 0);
  if (f.campos_565) {
    u32(info, 0xF800);
    u32(info, 0x07E0);
    u32(info, 0x001F);
  }
  if (f.bits == 8) {  // index 0 the fill, index 1 pure red
    for (const Rgb& c : {relleno, rojo}) {
      info += static_cast<char>(c.b);
      info += static_cast<char>(c.g);
      info += static_cast<char>(c.r);
      info += '\0';
    }
  }
  std::string archivo = "BM";
  u32(archivo, static_cast<std::uint32_t>(14 + info.size() + pixeles.size()));
  u32(archivo, 0);
  u32(archivo, static_cast<std::uint32_t>(14 + info.size()));
  return archivo + info + pixeles;
}

// The headers of a picture of w by h pixels and a few bytes of its rows.
std::string solo_cabecera(const Pieza& p, std::int32_t w, std::int32_t h, Formato f = {}) {
  std::string a = bmp(p, 1, 1, f);
  // Width at byte 18, height at byte 22; the file holds one row of one pixel.
  std::string campos;
  u32(campos, static_cast<std::uint32_t>(w));
  u32(campos, static_cast<std::uint32_t>(h));
  a.replace(18, 8, campos);
  return a;
}

std::string azar(std::size_t n, std::uint32_t semilla) {
  std::mt19937 g(semilla);
  std::string s(n, '\0');
  for (char& c : s) {
    c = static_cast<char>(g() & 0xFF);
  }
  return s;
}

std::uint32_t semilla_de(const std::string& ruta) {
  return static_cast<std::uint32_t>(std::hash<std::string>{}(ruta));
}

enum class Espera { corre, falla, cualquiera };

// What one SDL 1.2 implementation does with a file: it runs, or it ends with one line that
// names the file and, where it matters which refusal it is, holds the motivo.
struct Resultado {
  Espera espera;
  const char* motivo = nullptr;
};

constexpr Resultado kCorre{Espera::corre};
constexpr Resultado kFalla{Espera::falla};
constexpr Resultado kCualquiera{Espera::cualquiera};

// SDL would allocate and clear the whole claimed picture before failing on the missing rows,
// taking gigabytes and minutes: the header must be refused before that.
constexpr Resultado kCabeceraRechazada{Espera::falla, "the header claims"};
// The sizes in the refusal are the header's (the classic SDL's own formatting would garble
// them).
constexpr Resultado kEnormeRechazada{Espera::falla, "the header claims 60000 x 60000 pixels"};

constexpr Resultado kCabeceraCortada{Espera::falla, "the header is cut short"};
constexpr Resultado kVacio{Espera::falla, "the file is empty"};
constexpr Resultado kTamInfo{Espera::falla, "the header's size field says"};
constexpr Resultado kDesplazamiento{Espera::falla, "past the end of the file"};

// A whole picture whose header-size field says otherwise.
std::string con_tam_info(const Pieza& p, std::uint32_t tam) {
  std::string a = bmp(p, p.w, p.h, {});
  std::string campo;
  u32(campo, tam);
  return a.replace(14, 4, campo);
}

struct Variante {
  const char* nombre;
  Resultado compat;   // the compatibility layer over SDL2 (libsdl1.2-compat)
  Resultado clasico;  // the classic SDL 1.2.15 (libsdl1.2debian)
  int tolerancia;     // -1: nothing to look at; else the largest channel difference at its place
  std::string (*bytes)(const Pieza&);  // null: the file is removed
};

const Variante kVariantes[] = {
    {"ausente", kFalla, kFalla, -1, nullptr},
    {"vacio", kVacio, kVacio, -1, [](const Pieza&) { return std::string(); }},
    {"un_byte", kCabeceraCortada, kCabeceraCortada, -1,
     [](const Pieza&) { return std::string("B"); }},
    // A header-size field that no header has: SDL would read the fields from the wrong place,
    // or seek past the file.
    {"tam_info_0", kTamInfo, kTamInfo, -1, [](const Pieza& p) { return con_tam_info(p, 0); }},
    {"tam_info_13", kTamInfo, kTamInfo, -1, [](const Pieza& p) { return con_tam_info(p, 13); }},
    {"tam_info_16", kTamInfo, kTamInfo, -1, [](const Pieza& p) { return con_tam_info(p, 16); }},
    {"tam_info_39", kTamInfo, kTamInfo, -1, [](const Pieza& p) { return con_tam_info(p, 39); }},
    {"tam_info_enorme", kTamInfo, kTamInfo, -1,
     [](const Pieza& p) { return con_tam_info(p, 0xFFFFFFFF); }},
    {"pixeles_tras_el_final", kDesplazamiento, kDesplazamiento, -1,
     [](const Pieza& p) {
       std::string a = bmp(p, p.w, p.h, {});
       std::string campo;
       u32(campo, static_cast<std::uint32_t>(a.size() + 1));
       return a.replace(10, 4, campo);
     }},
    // Refused before SDL reads it: the classic loader would decide on unset header fields.
    {"cabecera_truncada", kCabeceraCortada, kCabeceraCortada, -1,
     [](const Pieza& p) { return bmp(p, p.w, p.h, {}).substr(0, 30); }},
    // Cut after the kind of storage, before the count of colours.
    {"cabecera_a_medias", kCabeceraCortada, kCabeceraCortada, -1,
     [](const Pieza& p) { return bmp(p, p.w, p.h, {}).substr(0, 46); }},
    {"pixeles_truncados", kFalla, kFalla, -1,
     [](const Pieza& p) {
       const std::string a = bmp(p, p.w, p.h, {});
       return a.substr(0, 54 + (a.size() - 54) / 2);
     }},
    {"azar", kFalla, kFalla, -1, [](const Pieza& p) { return azar(4096, semilla_de(p.ruta)); }},
    {"azar_tras_la_firma", kCualquiera, kCualquiera, -1,
     [](const Pieza& p) { return "BM" + azar(4096, semilla_de(p.ruta) + 1); }},
    {"paleta_8_bits", kCorre, kCorre, 0, [](const Pieza& p) { return bmp(p, p.w, p.h, {8}); }},
    {"16_bits_555", kCorre, kCorre, 8, [](const Pieza& p) { return bmp(p, p.w, p.h, {16}); }},
    {"16_bits_565", kCorre, kCorre, 8,
     [](const Pieza& p) {
       return bmp(p, p.w, p.h, {16, true});
     }},
    {"24_bits", kCorre, kCorre, 0, [](const Pieza& p) { return bmp(p, p.w, p.h, {24}); }},
    // The classic loader decodes no compressed bitmap.
    {"rle_8_bits",
     kCorre,
     {Espera::falla, "Compressed BMP files not supported"},
     0,
     [](const Pieza& p) {
       return bmp(p, p.w, p.h, {8, false, false, true});
     }},
    {"de_arriba_abajo", kCorre, kCorre, 0,
     [](const Pieza& p) {
       return bmp(p, p.w, p.h, {32, false, true});
     }},
    {"0x0", kCualquiera, kCualquiera, -1, [](const Pieza& p) { return bmp(p, 0, 0, {}); }},
    {"1x1", kCorre, kCorre, -1, [](const Pieza& p) { return bmp(p, 1, 1, {}); }},
    // Larger than the window: only the background may be.
    {"mayor_que_la_ventana", kFalla, kFalla, -1,
     [](const Pieza& p) { return bmp(p, 2000, 1200, {}); }},
    // Wider than a rectangle's signed position can reach: refused by its header alone.
    {"mas_ancha_que_un_rectangulo", kCabeceraRechazada, kCabeceraRechazada, -1,
     [](const Pieza& p) { return bmp(p, 40000, 2, {8}); }},
    // SDL 1.2 counts a row's bytes in 16 bits: it refuses this one.
    {"fila_de_mas_de_64_KiB", kFalla, kFalla, -1,
     [](const Pieza& p) { return bmp(p, 70000, 2, {}); }},
    {"dice_ser_enorme", kEnormeRechazada, kEnormeRechazada, -1,
     [](const Pieza& p) { return solo_cabecera(p, 60000, 60000); }},
    // A few bytes of runs may stand for any number of pixels.
    {"rle_dice_ser_enorme", kEnormeRechazada, kEnormeRechazada, -1,
     [](const Pieza& p) {
       return solo_cabecera(p, 60000, 60000, {8, false, false, true});
     }},
    {"dice_ser_desmesurada", kFalla, kFalla, -1,
     [](const Pieza& p) { return solo_cabecera(p, INT32_MAX, INT32_MIN + 1); }},
};

// The implementation this process (and the program it runs, from the same build) is linked
// with: the compatibility layer reports 1.2.50 or later, precisely so that it can be told
// apart; the classic one ends at 1.2.15.
bool es_compat() {
  return SDL_Linked_Version()->patch >= 50;
}

const char* nombre_sdl() {
  return es_compat() ? "the compatibility layer" : "the classic SDL";
}

struct Caso {
  std::string ruta;
  const Variante* variante;
};

std::vector<Caso> casos() {
  std::vector<Caso> v;
  for (const Pieza& p : kPiezasFondo) {
    for (const Variante& var : kVariantes) {
      v.push_back({p.ruta, &var});
    }
  }
  for (const Pieza& p : kPiezasSprite) {
    for (const Variante& var : kVariantes) {
      v.push_back({p.ruta, &var});
    }
  }
  return v;
}

std::string leer(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

struct Liberar {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The colour at (x, y) of a saved picture, whatever depth it was saved with.
Rgb color_en(const std::string& archivo, int x, int y) {
  std::unique_ptr<SDL_Surface, Liberar> s(SDL_LoadBMP(archivo.c_str()));
  if (!s) {
    ADD_FAILURE() << "cannot read the picture: " << SDL_GetError();
    return {-1, -1, -1};
  }
  std::unique_ptr<SDL_Surface, Liberar> t(
      SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0xFF0000, 0xFF00, 0xFF, 0));
  SDL_BlitSurface(s.get(), nullptr, t.get(), nullptr);
  const auto* fila = static_cast<const Uint8*>(t->pixels) + y * t->pitch;
  const Uint32 v = reinterpret_cast<const Uint32*>(fila)[x];
  return {static_cast<int>(v >> 16 & 0xFF), static_cast<int>(v >> 8 & 0xFF),
          static_cast<int>(v & 0xFF)};
}

// What the case must do with the SDL this build is linked with. The background alone may
// claim more pixels than the window has.
Resultado esperado(const Caso& c) {
  const Resultado r = es_compat() ? c.variante->compat : c.variante->clasico;
  const std::string variante = c.variante->nombre;
  if (c.ruta == "Fondo/fondo.bmp" && variante == "mayor_que_la_ventana") {
    return kCorre;
  }
  return r;
}

void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.ruta << ' ' << c.variante->nombre;
}

class BitmapHostil : public ::testing::TestWithParam<Caso> {};

TEST_P(BitmapHostil, CorreOTerminaConUnaLineaQueLoNombra) {
  const Caso& c = GetParam();
  const Variante& v = *c.variante;
  const Resultado resultado = esperado(c);
  const Espera espera = resultado.espera;
  const Pieza& p = pieza(c.ruta);
  CarpetaPiezas carpeta;
  if (v.bytes == nullptr) {
    carpeta.quitar(c.ruta);
  } else {
    carpeta.escribir(c.ruta, v.bytes(p));
  }
  carpeta.escribir("guion", kGuion);

  // SANDBOX_ENVOLTURA runs the program under a checker (valgrind -q --error-exitcode=99 ...)
  // that looks into SDL's own decoding too. The limit only stops a hang; a healthy run takes
  // a fraction of it.
  const char* envoltura = std::getenv("SANDBOX_ENVOLTURA");
  const std::string orden = std::string("timeout -s KILL 600 ") +
                            (envoltura != nullptr ? envoltura : "") +
                            " " SANDBOX_REPLAY " --bmp pantalla.bmp guion >salida 2>errores";
  const int estado = std::system(orden.c_str());
  ASSERT_NE(estado, -1);
  ASSERT_TRUE(WIFEXITED(estado)) << "killed by a signal";
  const int codigo = WEXITSTATUS(estado);
  const std::string errores = leer("errores");
  // timeout says 137 for the kill; a shell says 128 + n for a signal.
  ASSERT_LT(codigo, 124) << "exit status " << codigo << "\n" << errores;

  if (codigo == 0) {
    EXPECT_NE(espera, Espera::falla) << "ran with a file " << nombre_sdl() << " cannot use";
    EXPECT_EQ(errores, "");
    EXPECT_NE(leer("salida").find("frame 30\n"), std::string::npos) << leer("salida");
    const Lugar* l = lugar_de(c.ruta);
    if (v.tolerancia >= 0 && l != nullptr) {
      const Rgb visto = color_en("pantalla.bmp", l->x, l->y);
      EXPECT_NEAR(visto.r, p.r, v.tolerancia) << "at (" << l->x << ", " << l->y << ")";
      EXPECT_NEAR(visto.g, p.g, v.tolerancia);
      EXPECT_NEAR(visto.b, p.b, v.tolerancia);
    }
  } else {
    EXPECT_NE(espera, Espera::corre) << "failed on a file " << nombre_sdl() << " can draw:\n"
                                     << errores;
    EXPECT_EQ(codigo, 1);
    EXPECT_EQ(leer("salida"), "");
    ASSERT_FALSE(errores.empty());
    EXPECT_EQ(errores.find('\n'), errores.size() - 1) << "not one line:\n" << errores;
    EXPECT_NE(errores.find(c.ruta), std::string::npos) << errores;
    if (resultado.motivo != nullptr) {
      EXPECT_NE(errores.find(resultado.motivo), std::string::npos) << errores;
    }
  }
}

std::string nombre(const ::testing::TestParamInfo<Caso>& info) {
  std::string n = info.param.ruta.substr(0, info.param.ruta.find('.'));
  for (char& ch : n) {
    if (ch == '/') {
      ch = '_';
    }
  }
  return n + "_" + info.param.variante->nombre;
}

INSTANTIATE_TEST_SUITE_P(Archivos, BitmapHostil, ::testing::ValuesIn(casos()), nombre);

// This SDL refuses a 0 x 0 bitmap, but another SDL 1.2 may load one: a layer without pixels
// must take every disc, crater and reset without a single write (which the sanitizer build
// would catch).
TEST(LienzoSinPixeles, TomaDiscosCraterYReinicioSinEscribir) {
  CarpetaPiezas carpeta;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  Bucle bucle;
  Escena escena;
  Video video;
  ASSERT_TRUE(arrancar(bucle, escena, video));
  SDL_FreeSurface(video.fondo);
  SDL_FreeSurface(video.lienzo);
  video.fondo = SDL_CreateRGBSurface(SDL_SWSURFACE, 0, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(video.fondo, nullptr) << SDL_GetError();
  video.lienzo = SDL_ConvertSurface(video.fondo, video.pantalla->format, SDL_HWSURFACE);
  ASSERT_NE(video.lienzo, nullptr) << SDL_GetError();

  auto paso = [&](SDL_Event e) {
    SDL_PushEvent(&e);
    dar_pasada(bucle, escena, video);
  };
  auto pasar = [&](int n) {
    for (int i = 0; i < n; ++i) {
      dar_pasada(bucle, escena, video);
    }
  };
  // A drawn circle: the release places the radius the last picture measured.
  paso(mover(1000, 300));
  paso(boton(SDL_MOUSEBUTTONDOWN));
  pasar(12);
  paso(mover(1000, 360));
  pasar(12);
  paso(boton(SDL_MOUSEBUTTONUP));
  // Two presses of C: the first arms it, the second launches a drop at the pointer.
  for (int i = 0; i < 2; ++i) {
    paso(pulsar(SDLK_c));
    paso(soltar(SDLK_c));
  }
  pasar(200);
  EXPECT_EQ(escena.lp.cantidad(), 0) << "the drop has not landed";
  EXPECT_EQ(escena.l1.cantidad(), 4) << "two start-up circles, the drawn one, the crater";
  paso(pulsar(SDLK_l));
  pasar(20);
  EXPECT_EQ(escena.l1.cantidad(), 0);
  EXPECT_EQ(video.lienzo->w, 0);
  EXPECT_EQ(video.lienzo->h, 0);
  EXPECT_TRUE(bucle.corriendo);

  desmontar(escena, video);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
