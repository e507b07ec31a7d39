// letras_test - the font the build draws, and text written with it
#include "render/letras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/piezas.h"

namespace {

// The deleter makes every Superficie free its surface when it leaves scope, including when a
// failed ASSERT returns early from a test.
struct Liberar {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Superficie = std::unique_ptr<SDL_Surface, Liberar>;

// A 32-bit surface in the screen's layout, filled with one value.
Superficie superficie(int w, int h, Uint32 relleno) {
  // The alpha mask is 0, so pixels are plain 0xRRGGBB values. SDL_FillRect stores relleno as
  // given, which lets tests compare raw pixels with the fill value.
  Superficie s(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0));
  SDL_FillRect(s.get(), nullptr, relleno);
  return s;
}

Uint32 pixel(SDL_Surface* s, int x, int y) {
  // The pitch counts bytes, so the row offset is added before the cast to 32-bit pixels, and x is
  // applied after it. Nothing checks bounds or depth: s must be a 32-bit surface that contains (x,
  // y).
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The ink of character c at (x, y) of its cell.
std::uint8_t tinta(const Letras& l, char c, int x, int y) {
  // Cells run left to right, then down: character number kLetrasPorFila is the first cell of the
  // second row. A character below kPrimeraLetra would give a negative n and index outside the ink.
  const int n = c - kPrimeraLetra;
  const int ox = n % kLetrasPorFila * kLetraAncho;
  const int oy = n / kLetrasPorFila * kLetraAlto;
  return l.tinta[static_cast<std::size_t>(oy + y) * kLetrasAncho + ox + x];
}

// The cell's ink as bytes, to tell glyphs apart.
std::string celda(const Letras& l, char c) {
  std::string v;
  for (int y = 0; y < kLetraAlto; ++y) {
    for (int x = 0; x < kLetraAncho; ++x) {
      // Blank pixels become zero bytes, which std::string keeps, so two cells compare equal only
      // if every ink level matches.
      v.push_back(static_cast<char>(tinta(l, c, x, y)));
    }
  }
  return v;
}

class Fuente : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so the tests of this fixture can index
  // the ink without checking it first.
  void SetUp() override { ASSERT_TRUE(cargar_letras(letras)); }
  Letras letras;
};

TEST_F(Fuente, EveryVisibleCharacterHasItsOwnGlyphWithinItsCell) {
  std::set<std::string> vistos;
  for (char c = kPrimeraLetra; c <= kUltimaLetra; ++c) {
    const std::string v = celda(letras, c);
    int puntos = 0;
    for (int y = 0; y < kLetraAlto; ++y) {
      for (int x = 0; x < kLetraAncho; ++x) {
        const bool orilla = x == 0 || y == 0 || x == kLetraAncho - 1 || y == kLetraAlto - 1;
        // The cell's edges stay blank, so neighbouring characters never touch.
        EXPECT_FALSE(orilla && tinta(letras, c, x, y) != 0) << "'" << c << "' at " << x << ' ' << y;
        puntos += tinta(letras, c, x, y) != 0;
      }
    }
    if (c == ' ') {
      EXPECT_EQ(puntos, 0);
    } else {
      EXPECT_GT(puntos, 0) << "'" << c << "' has no ink";
      // The set's insert reports false when an identical cell is already there. The space stays
      // out of the set, as the one character allowed to be blank.
      EXPECT_TRUE(vistos.insert(v).second) << "'" << c << "' looks like another character";
    }
  }
}

TEST_F(Fuente, DescendersReachBelowTheBaselineOfTheCapitals) {
  // The lowest inked row of a character in its cell.
  auto fondo = [&](char c) {
    // Rows are scanned downwards, so the last inked one wins. A cell without ink keeps -1, which
    // ranks above row 0 and fails the descender comparison.
    int abajo = -1;
    for (int y = 0; y < kLetraAlto; ++y) {
      for (int x = 0; x < kLetraAncho; ++x) {
        if (tinta(letras, c, x, y) != 0) {
          abajo = y;
        }
      }
    }
    return abajo;
  };
  for (char c : std::string("gjpqy")) {
    EXPECT_GT(fondo(c), fondo('H')) << c;
  }
  for (char c : std::string("aceHx0")) {
    EXPECT_EQ(fondo(c), fondo('H')) << c;
  }
}

TEST_F(Fuente, TextIsInkedInItsColourAndNothingElseChanges) {
  constexpr Uint32 kFondo = 0x203040;
  constexpr Uint32 kTexto = 0xFFC850;
  Superficie s = superficie(200, 60, kFondo);
  const std::string texto = "Ab9?";
  escribir(s.get(), letras, 30, 20, texto, kTexto);
  EXPECT_EQ(ancho_texto(texto), 4 * kLetraAncho);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      Uint32 esperado = kFondo;
      // Division truncates towards zero, so x = 29 also gives i = 0. The x >= 30 test is what
      // keeps the pixels left of the text out, and i < 4 guards texto[i].
      const int i = (x - 30) / kLetraAncho;
      if (x >= 30 && y >= 20 && y < 20 + kLetraAlto && i < 4) {
        const std::uint8_t t = tinta(letras, texto[i], (x - 30) % kLetraAncho, y - 20);
        esperado = mezclar_pixel(kFondo, kTexto, t);
      }
      ASSERT_EQ(pixel(s.get(), x, y), esperado) << x << ' ' << y;
    }
  }
}

TEST_F(Fuente, CharactersOutsideTheFontAreWrittenAsQuestionMarks) {
  Superficie a = superficie(60, 30, 0);
  Superficie b = superficie(60, 30, 0);
  // A control character, a byte above ASCII (negative where char is signed) and a tab: one
  // question mark is expected for each byte.
  escribir(a.get(), letras, 2, 2, "x\x01\xC3\t", 0xFFFFFF);
  escribir(b.get(), letras, 2, 2, "x???", 0xFFFFFF);
  ASSERT_EQ(a->pitch, b->pitch);
  EXPECT_EQ(std::memcmp(a->pixels, b->pixels, a->pitch * a->h), 0);
}

TEST_F(Fuente, TextIsClippedAtEveryEdgeOfTheSurface) {
  // Text hanging over each edge writes only the pixels inside: the same pixels as the
  // part of a whole line written on a larger surface shows there.
  struct Caso {
    int x, y;
  };
  // Left, top, right and bottom edges in turn, then left and top together, then starts far off to
  // the left and far below.
  const Caso casos[] = {{-7, 3}, {3, -9}, {20, 3}, {3, 15}, {-30, -15}, {-1000, 5}, {5, 1000}};
  for (const Caso& c : casos) {
    Superficie chica = superficie(40, 25, 0);
    // The 1000-pixel shift keeps the reference text's start inside the large surface: x = -7
    // becomes 993, so the text's eighth column lands on column 1000, compared with the small
    // surface's column 0.
    Superficie grande = superficie(40 + 2000, 25 + 2000, 0);
    escribir(chica.get(), letras, c.x, c.y, "W#@g", 0xFFFFFF);
    escribir(grande.get(), letras, c.x + 1000, c.y + 1000, "W#@g", 0xFFFFFF);
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(pixel(chica.get(), x, y), pixel(grande.get(), x + 1000, y + 1000))
            << c.x << ' ' << c.y << " at " << x << ' ' << y;
      }
    }
  }
}

TEST(Letras, AnUnloadedFontWritesNothing) {
  Superficie s = superficie(100, 40, 0x123456);
  escribir(s.get(), Letras{}, 5, 5, "Hello", 0xFFFFFF);
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      ASSERT_EQ(pixel(s.get(), x, y), 0x123456u);
    }
  }
}

TEST(Letras, BlendingGoesFromTheBackgroundToTheColourChannelByChannel) {
  struct Caso {
    Uint32 fondo, color;
    int alfa;
    Uint32 esperado;
  };
  // Alpha 51 is a fifth of 255: red rises to 51 (0x33) and green falls to 204 (0xCC). Alphas 0 and
  // 255 must give the exact end colours, and blending a colour with itself must not drift through
  // rounding.
  const Caso casos[] = {
      {0x102030, 0xF0E0D0, 0, 0x102030},   {0x102030, 0xF0E0D0, 255, 0xF0E0D0},
      {0x000000, 0xFFFFFF, 128, 0x808080}, {0xFFFFFF, 0x000000, 128, 0x7F7F7F},
      {0x00FF00, 0xFF0000, 51, 0x33CC00},  {0x0C1018, 0x0C1018, 200, 0x0C1018},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(mezclar_pixel(c.fondo, c.color, c.alfa), c.esperado)
        << std::hex << c.fondo << ' ' << c.color << ' ' << std::dec << c.alfa;
  }
}

TEST(Letras, AMissingOrMisshapenFontIsRefusedWithOneLineNamingIt) {
  CarpetaPiezas carpeta;
  // The same object goes through all three loads, so the checks for empty ink apply after each
  // refusal, before the last load fills it.
  Letras letras;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(cargar_letras(letras));
  std::string errores = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errores.find(kRutaLetras), std::string::npos) << errores;
  EXPECT_EQ(std::count(errores.begin(), errores.end(), '\n'), 1) << errores;
  EXPECT_TRUE(letras.tinta.empty());

  // One row short and entirely white: were the size not checked, this sheet would load as solid
  // ink.
  Superficie chica = superficie(kLetrasAncho, kLetrasAlto - 1, 0xFFFFFF);
  ASSERT_EQ(SDL_SaveBMP(chica.get(), kRutaLetras), 0);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(cargar_letras(letras));
  errores = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errores.find(kRutaLetras), std::string::npos) << errores;
  EXPECT_EQ(std::count(errores.begin(), errores.end(), '\n'), 1) << errores;
  EXPECT_TRUE(letras.tinta.empty());

  // The right size in another depth loads, with the ink read from its green level.
  Superficie buena(SDL_CreateRGBSurface(SDL_SWSURFACE, kLetrasAncho, kLetrasAlto, 24, 0xFF0000,
                                        0xFF00, 0xFF, 0));
  // With red and blue at zero, only a reader that takes the green level alone gets 255.
  SDL_FillRect(buena.get(), nullptr, 0x00FF00);
  ASSERT_EQ(SDL_SaveBMP(buena.get(), kRutaLetras), 0);
  EXPECT_TRUE(cargar_letras(letras));
  ASSERT_EQ(letras.tinta.size(), std::size_t{kLetrasAncho} * kLetrasAlto);
  EXPECT_EQ(letras.tinta.front(), 255);
  EXPECT_EQ(letras.tinta.back(), 255);
}

}  // namespace
