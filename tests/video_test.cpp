// video_test - the window, the placements, the first picture, the layer reset and failures
#include "render/video.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "render/obstaculos.h"
#include "support/piezas.h"

namespace {

// The error lines name the program that prints them: here, this test.
std::string programa() {
  // A GNU extension: the name the program was started by, without its folder, so the expected
  // prefix holds wherever the test runs from.
  return program_invocation_short_name;
}

// The one line a failed start-up step prints: the prefix, SDL's text, one line end.
::testing::AssertionResult una_linea(const std::string& error, const std::string& prefijo) {
  // rfind from position 0 only accepts a match at the very start. A text as long as the prefix has
  // no reason after it, and fails too.
  if (error.rfind(prefijo, 0) != 0 || error.size() == prefijo.size()) {
    return ::testing::AssertionFailure() << "\"" << error << "\" does not start with \"" << prefijo
                                         << "\" followed by SDL's text";
  }
  // The first line end has to be the last character, which rules out both a second line and a
  // missing end. The text is not empty here, so size() - 1 cannot wrap.
  if (error.find('\n') != error.size() - 1) {
    return ::testing::AssertionFailure() << "not one line: \"" << error << "\"";
  }
  return ::testing::AssertionSuccess();
}

// Pieces of the test folder (their sizes are in support/piezas.cpp).
const Pieza& kFondo = pieza("Fondo/fondo.bmp");
const Pieza& kNorte = pieza("Fondo/norte.bmp");
const Pieza& kSur = pieza("Fondo/sur.bmp");
const Pieza& kEste = pieza("Fondo/este.bmp");
const Pieza& kOeste = pieza("Fondo/oeste.bmp");
const Pieza& kNoroeste = pieza("Fondo/no.bmp");
const Pieza& kNoreste = pieza("Fondo/ne.bmp");
const Pieza& kSuroeste = pieza("Fondo/so.bmp");
const Pieza& kSureste = pieza("Fondo/se.bmp");
const Pieza& kLogo = pieza("Fondo/logo.bmp");

// Each test gets its own folder and record, with SDL's video started before the body and closed
// after it.
class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
  void TearDown() override {
    // The surfaces go before the video subsystem does. A test that has already released them
    // leaves null pointers here.
    liberar_video(video);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Every surface of the record, pantalla first.
  std::vector<SDL_Surface*> superficies() const {
    // The release test relies on the order: it takes the first entry as the screen and drops it
    // from the surfaces it counts.
    return {video.pantalla, video.logo,    video.logo2, video.fondo,    video.norte,
            video.sur,      video.este,    video.oeste, video.noroeste, video.noreste,
            video.suroeste, video.sureste, video.lienzo};
  }

  // Ready before the test body, so a test can remove or overwrite a piece before iniciar_video
  // reads it.
  CarpetaPiezas carpeta;
  Video video;
};

// Expectations rather than assertions, so one run reports all the wrong fields, each with the
// piece's name.
void esperar_rect(const SDL_Rect& r, int x, int y, int w, int h, const char* nombre) {
  EXPECT_EQ(r.x, x) << nombre;
  EXPECT_EQ(r.y, y) << nombre;
  EXPECT_EQ(r.w, w) << nombre;
  EXPECT_EQ(r.h, h) << nombre;
}

TEST_F(VideoTest, AbreLaVentanaDe32BitsYElLienzoTieneSuFormato) {
  ASSERT_TRUE(iniciar_video(video, 1400, 600));
  for (SDL_Surface* s : superficies()) {
    // Fatal, because the lines below read through these pointers.
    ASSERT_NE(s, nullptr);
  }
  EXPECT_EQ(video.pantalla->w, 1400);
  EXPECT_EQ(video.pantalla->h, 600);
  EXPECT_EQ(video.pantalla->format->BitsPerPixel, 32);
  EXPECT_EQ(video.lienzo->w, kFondo.w);
  EXPECT_EQ(video.lienzo->h, kFondo.h);
  EXPECT_EQ(video.lienzo->format->BitsPerPixel, 32);
  // With equal masks a pixel has the same layout in the layer and on the screen, so copying
  // between them needs no colour conversion.
  EXPECT_EQ(video.lienzo->format->Rmask, video.pantalla->format->Rmask);
  EXPECT_EQ(video.lienzo->format->Gmask, video.pantalla->format->Gmask);
  EXPECT_EQ(video.lienzo->format->Bmask, video.pantalla->format->Bmask);
  // They must be two surfaces: obstacles are painted into the layer, and a reset needs the
  // background untouched to restore it.
  EXPECT_NE(video.fondo, video.lienzo);
}

TEST_F(VideoTest, LasPiezasSeColocanPorSusTamanos) {
  ASSERT_TRUE(iniciar_video(video, 1400, 600));
  esperar_rect(video.r_fondo, 0, 0, 1400, 600, "fondo");
  esperar_rect(video.r_norte, 0, 0, 1400, kNorte.h, "norte");
  // Pieces on the bottom or right edge start at the window's size less their own, so their last
  // row or column is the window's last.
  esperar_rect(video.r_sur, 0, 600 - kSur.h, 1400, kSur.h, "sur");
  esperar_rect(video.r_este, 1400 - kEste.w, 0, kEste.w, 600, "este");
  esperar_rect(video.r_oeste, 0, 0, kOeste.w, 600, "oeste");
  esperar_rect(video.r_noroeste, 0, 0, kNoroeste.w, kNoroeste.h, "noroeste");
  esperar_rect(video.r_noreste, 1400 - kNoreste.w, 0, kNoreste.w, kNoreste.h, "noreste");
  esperar_rect(video.r_suroeste, 0, 600 - kSuroeste.h, kSuroeste.w, kSuroeste.h, "suroeste");
  esperar_rect(video.r_sureste, 1400 - kSureste.w, 600 - kSureste.h, kSureste.w, kSureste.h,
               "sureste");
  // The badge touches the inner edges of the right and bottom pieces.
  esperar_rect(video.r_logo, 1400 - kEste.w - kLogo.w, 600 - kSur.h - kLogo.h, kLogo.w, kLogo.h,
               "logo");
}

// The first picture: background and badge; the border went into the layer only.
TEST_F(VideoTest, LaPrimeraImagenEsElFondoConElEscudoSinBorde) {
  ASSERT_TRUE(iniciar_video(video, 1400, 600));
  SDL_Surface* p = video.pantalla;
  const SDL_Rect l = video.r_logo;
  // Points near each edge, the four corners and the centre: where a border piece would show if it
  // had been drawn on the screen. Only the first pair needs its type spelled out; the list takes
  // its element type from it.
  for (const auto& [x, y] : {std::pair{5, 100},
                             {100, 5},
                             {1395, 300},
                             {700, 595},
                             {0, 0},
                             {1399, 0},
                             {0, 599},
                             {1399, 599},
                             {700, 300}}) {
    EXPECT_EQ(que_hay(p, x, y), kFondo.ruta) << x << ", " << y;
  }
  // The badge's first and last pixels, then one pixel beyond each of its four sides, fix both its
  // place and its size.
  EXPECT_EQ(que_hay(p, l.x, l.y), kLogo.ruta);
  EXPECT_EQ(que_hay(p, l.x + kLogo.w - 1, l.y + kLogo.h - 1), kLogo.ruta);
  EXPECT_EQ(que_hay(p, l.x - 1, l.y), kFondo.ruta);
  EXPECT_EQ(que_hay(p, l.x + kLogo.w, l.y), kFondo.ruta);
  EXPECT_EQ(que_hay(p, l.x, l.y + kLogo.h), kFondo.ruta);
  EXPECT_EQ(que_hay(p, l.x, l.y - 1), kFondo.ruta);
}

// In the layer the sides cover the top and bottom pieces and the corners cover both.
TEST_F(VideoTest, ElLienzoLlevaElBordeEnSuOrden) {
  ASSERT_TRUE(iniciar_video(video, 1400, 600));
  struct Muestra {
    int x, y;
    const Pieza& pieza;
  };
  for (const Muestra& m : {
           // Most points lie well inside one piece; the others sit on overlaps or just past an
           // edge. The point two pixels right of the southwest corner and two below the top of sur
           // lies in both sur and oeste, and must show oeste. The column at kOeste.w is the first
           // one clear of the west side.
           Muestra{700, 300, kFondo}, Muestra{700, 5, kNorte}, Muestra{700, 595, kSur},
           Muestra{1395, 300, kEste}, Muestra{5, 300, kOeste}, Muestra{0, 0, kNoroeste},
           Muestra{1399, 0, kNoreste}, Muestra{0, 599, kSuroeste}, Muestra{1399, 599, kSureste},
           Muestra{kSuroeste.w + 2, 600 - kSur.h + 2, kOeste},  // oeste over sur
           Muestra{kNoroeste.w, 5, kNorte}, Muestra{kOeste.w, 300, kFondo},
           Muestra{1310, 560, kFondo},  // the badge is not in the layer
       }) {
    EXPECT_EQ(que_hay(video.lienzo, m.x, m.y), m.pieza.ruta) << m.x << ", " << m.y;
  }
}

// The same size, format and bytes in every row (the padding past a row's pixels aside).
::testing::AssertionResult mismos_pixeles(SDL_Surface* a, SDL_Surface* b) {
  // Checked first because the comparison below uses a's width and height for both surfaces and
  // would read outside a smaller b.
  if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel ||
      a->format->Rmask != b->format->Rmask || a->format->Amask != b->format->Amask) {
    return ::testing::AssertionFailure() << "different sizes or formats";
  }
  const auto* pa = static_cast<const Uint8*>(a->pixels);
  const auto* pb = static_cast<const Uint8*>(b->pixels);
  // The bytes the pixels take, for instance 1400 * 4 = 5600 at 32 bits; a pitch can be larger.
  const std::size_t fila = std::size_t(a->w) * a->format->BytesPerPixel;
  for (int y = 0; y < a->h; ++y) {
    // Each surface steps by its own pitch, as two surfaces of one width may pad their rows
    // differently.
    if (std::memcmp(pa + std::size_t(y) * a->pitch, pb + std::size_t(y) * b->pitch, fila) != 0) {
      return ::testing::AssertionFailure() << "row " << y << " differs";
    }
  }
  return ::testing::AssertionSuccess();
}

// A wipe leaves the layer as a fresh conversion of the background would be: in the layer
// itself when nothing of the background needs setting aside, in a new one (the old one
// released) when it has a colour key.
TEST_F(VideoTest, ReiniciarLienzoDejaElFondoSoloComoUnaConversionNueva) {
  for (const bool con_clave : {false, true}) {
    SCOPED_TRACE(con_clave ? "background with a colour key" : "plain background");
    ASSERT_TRUE(iniciar_video(video, 1400, 600));
    if (con_clave) {
      ASSERT_EQ(SDL_SetColorKey(video.fondo, SDL_SRCCOLORKEY,
                                SDL_MapRGB(video.fondo->format, 0xe5, 0xe5, 0xe5)),
                0);
    }
    Obstaculos l1;
    // Paints over the layer at (700, 300), so the reset has something to wipe there besides the
    // border.
    agregar_obstaculo(l1, 700, 300, 100, true, video.lienzo, kColorSolido);
    SDL_Surface* anterior = video.lienzo;
    ++anterior->refcount;  // kept alive to see whether the reset releases it

    reiniciar_lienzo(video);

    ASSERT_NE(video.lienzo, nullptr);
    EXPECT_EQ(video.lienzo == anterior, !con_clave);
    // The layer's own reference and the one added above make 2. Only a reset that replaced the
    // layer gives one back, leaving 1.
    EXPECT_EQ(anterior->refcount, con_clave ? 1 : 2);
    // The yardstick: a conversion made here from the same background to the screen's format, and
    // owned by this test.
    SDL_Surface* nueva = SDL_ConvertSurface(video.fondo, video.pantalla->format, SDL_HWSURFACE);
    ASSERT_NE(nueva, nullptr);
    EXPECT_TRUE(mismos_pixeles(video.lienzo, nueva));
    SDL_FreeSurface(nueva);
    EXPECT_EQ(video.lienzo->format->BitsPerPixel, 32);
    EXPECT_EQ(video.lienzo->format->Rmask, video.pantalla->format->Rmask);
    EXPECT_EQ(que_hay(video.lienzo, 700, 300), kFondo.ruta);
    // This point and the corner below held border pieces after the start; a reset brings back the
    // background alone.
    EXPECT_EQ(que_hay(video.lienzo, 5, 300), kFondo.ruta);
    EXPECT_EQ(que_hay(video.lienzo, 0, 0), kFondo.ruta);
    if (con_clave) {
      // The old layer still shows the obstacle, so the reset did not draw into it before letting
      // it go.
      EXPECT_EQ(que_hay(anterior, 700, 300), "0xe5e5e5");
    }
    // Gives back the extra reference. With a colour key this was the last one; otherwise the
    // record still holds the layer, and liberar_video releases it.
    SDL_FreeSurface(anterior);
    // The next round calls iniciar_video again and would overwrite pointers still in use.
    liberar_video(video);
  }
}

TEST_F(VideoTest, LiberarSueltaCadaSuperficieUnaVezMenosLaPantalla) {
  ASSERT_TRUE(iniciar_video(video, 1400, 600));
  // Puts the layer through a reset first, so the release is checked on what a reset leaves in the
  // record.
  reiniciar_lienzo(video);
  std::vector<SDL_Surface*> nuestras = superficies();
  SDL_Surface* pantalla = nuestras.front();
  // The screen surface belongs to SDL, which frees it itself, so it is left out of the count.
  nuestras.erase(nuestras.begin());
  for (SDL_Surface* s : nuestras) {
    // The extra reference keeps each surface readable after the release. A count back at 1 means
    // it was released once; 2 would be a leak.
    ++s->refcount;
  }

  liberar_video(video);

  for (SDL_Surface* s : nuestras) {
    EXPECT_EQ(s->refcount, 1);
    SDL_FreeSurface(s);
  }
  // The screen's pointer stays and the others become null, so the second release in TearDown finds
  // nothing to free twice.
  EXPECT_EQ(video.pantalla, pantalla);
  for (SDL_Surface* s : superficies()) {
    if (s != pantalla) {
      EXPECT_EQ(s, nullptr);
    }
  }
}

// Nothing may go on with a surface missing: one line naming the file, nothing kept.
class PiezaQueFalta : public VideoTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PiezaQueFalta, FallaConUnaLineaQueLaNombraYNoGuardaNada) {
  carpeta.quitar(GetParam());
  ::testing::internal::CaptureStderr();
  const bool ok = iniciar_video(video, 1400, 600);
  // Ends the capture before any expectation runs, so that failure messages reach the real standard
  // error.
  const std::string error = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(ok);
  EXPECT_TRUE(una_linea(error, programa() + ": cannot load " + GetParam() + ": "));
  // The screen counts too: a failed start leaves no pointer behind, whichever file was missing.
  for (SDL_Surface* s : superficies()) {
    EXPECT_EQ(s, nullptr);
  }
}

// One case for each bitmap: the record's thirteen surfaces less the screen and the layer. A new
// piece is covered only once it is added here.
INSTANTIATE_TEST_SUITE_P(Piezas, PiezaQueFalta,
                         ::testing::Values("Fondo/logo.bmp", "Fondo/logo2.bmp", "Fondo/fondo.bmp",
                                           "Fondo/norte.bmp", "Fondo/sur.bmp", "Fondo/este.bmp",
                                           "Fondo/oeste.bmp", "Fondo/no.bmp", "Fondo/ne.bmp",
                                           "Fondo/so.bmp", "Fondo/se.bmp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string n = info.param;
                           // Drops the 6 characters of "Fondo/" and the 4 of ".bmp", so
                           // "Fondo/logo.bmp" becomes "logo". Test names may not hold a slash or a
                           // dot.
                           return n.substr(6, n.size() - 10);
                         });

TEST_F(VideoTest, UnaPiezaQueNoEsUnBitmapFallaIgual) {
  // The second text has the signature of a bitmap but ends inside its header. Its length is given
  // because it holds zero bytes, where a plain C string would stop.
  for (const std::string& basura : {std::string("not a bitmap"), std::string("BM\x10\0\0\0", 6)}) {
    carpeta.escribir("Fondo/sur.bmp", basura);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(iniciar_video(video, 1400, 600));
    const std::string error = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(una_linea(error, programa() + ": cannot load Fondo/sur.bmp: "));
    EXPECT_EQ(video.logo, nullptr);
    EXPECT_EQ(video.fondo, nullptr);
    EXPECT_EQ(video.pantalla, nullptr);
  }
}

TEST_F(VideoTest, SinModoDeVideoFallaConUnaLinea) {
  // SDL chooses its driver when the video subsystem starts, so it is closed first; a running one
  // would go on with the driver it has.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const char* antes = std::getenv("SDL_VIDEODRIVER");
  // Copied at once, since the setenv below may invalidate the pointer getenv returned.
  const std::string driver = antes != nullptr ? antes : "";
  setenv("SDL_VIDEODRIVER", "ninguno", 1);
  ::testing::internal::CaptureStderr();
  const bool ok = iniciar_video(video, 1400, 600);
  const std::string error = ::testing::internal::GetCapturedStderr();
  // Put back before the checks, so the restart at the end, and the tests after this one, get a
  // working driver.
  setenv("SDL_VIDEODRIVER", driver.c_str(), 1);

  EXPECT_FALSE(ok);
  EXPECT_TRUE(una_linea(error, programa() + ": cannot set the video mode: "));
  for (SDL_Surface* s : superficies()) {
    EXPECT_EQ(s, nullptr);
  }
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();  // for TearDown
}

}  // namespace
