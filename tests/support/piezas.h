// piezas - a temporary working folder holding the fifteen bitmaps the program reads
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

/// One solid-colour bitmap; a sprite has pure red corners, its transparent key.
struct Pieza {
  const char* ruta;  ///< path relative to the working folder
  int w;
  int h;
  Uint8 r, g, b;  ///< the fill (a sprite's inside)
  bool sprite;    ///< corners of w / 4 by h / 4 pixels in pure red
};

/// Side of a sprite's red corner squares.
int esquina_sprite(const Pieza& p);

/// The eleven playfield pieces, in the order in which the program loads them.
inline constexpr int kNumPiezasFondo = 11;
extern const Pieza kPiezasFondo[kNumPiezasFondo];

/// The four sprites, in the order of the start-up bodies; the last is the drop's.
inline constexpr int kNumPiezasSprite = 4;
extern const Pieza kPiezasSprite[kNumPiezasSprite];

/// The description of a file by its path ("Fondo/logo.bmp", "drops.bmp").
const Pieza& pieza(const std::string& ruta);

/// The fill colour of a piece in the pixel format of surface s.
Uint32 color_de(const Pieza& p, const SDL_Surface* s);

/// The path of the piece whose fill colour (a sprite's inside) is at (x, y) of the 32-bit
/// surface s, or else the raw value in hexadecimal ("0xe5e5e5"): failures read as pictures.
std::string que_hay(SDL_Surface* s, int x, int y);

/// Makes a fresh temporary folder with all fifteen bitmaps the current working directory, and
/// the data folder of the programs a test starts (SANDBOX_DATA); the destructor goes back to
/// the previous ones and removes the folder and its contents.
class CarpetaPiezas {
 public:
  CarpetaPiezas();
  ~CarpetaPiezas();
  CarpetaPiezas(const CarpetaPiezas&) = delete;
  CarpetaPiezas& operator=(const CarpetaPiezas&) = delete;

  /// Absolute path of the folder.
  const std::string& ruta() const { return carpeta_; }
  /// Writes (or rewrites) the bitmap that p describes, at p.ruta.
  void escribir_pieza(const Pieza& p) const;
  /// Replaces a file by the given bytes: a truncated or hostile bitmap.
  void escribir(const std::string& ruta, const std::string& bytes) const;
  /// Removes one file.
  void quitar(const std::string& ruta) const;

 private:
  std::string carpeta_;
  std::string anterior_;
  std::optional<std::string> datos_anteriores_;
};
