// sdl_web - the part of SDL 1.2 the program calls, in software, for the web build: surfaces
// in memory with SDL 1.2's blit rules (colour key included), BMP files, an event queue the
// page feeds, the clock. Emscripten's own SDL 1.2 keeps every surface in a canvas, ignores
// colour keys, draws colours without alpha as transparent and supports neither peeking at the
// queue nor putting events back; its headers are used, its functions replaced.
#include <SDL.h>
#include <emscripten.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// Holds the text of the last failure only. No call clears it on success, so it means something
// only right after a call that reported an error.
std::string error_sdl;
Uint32 subsistemas = 0;
// The page clock's reading at SDL_Init, in milliseconds. SDL_GetTicks counts from it, so each
// SDL_Init starts the ticks again from 0.
double t_inicio = 0;
// The window's surface, owned here and not by callers: SDL_FreeSurface refuses it, and only
// SDL_SetVideoMode replaces it. It is null until the first mode is set.
SDL_Surface* pantalla = nullptr;

// SDL 1.2's queue keeps one slot free of its 128.
constexpr std::size_t kMaxEventos = 127;
// Oldest event at the front. SDL_PushEvent is the one place that adds to it, so the limit is
// checked there alone.
std::deque<SDL_Event> cola;

// Counts the zero bits below a channel's mask: 0x0000FF00 gives 8. A zero mask gives 0; without
// that test the loop would never find a set bit and never end.
Uint8 desplazamiento(Uint32 mascara) {
  Uint8 d = 0;
  if (mascara != 0) {
    while ((mascara & 1u) == 0) {
      mascara >>= 1;
      ++d;
    }
  }
  return d;
}

// How many of a channel's eight bits its mask cannot hold. The mask is moved down to bit 0 and its
// run of ones counted: 0xF800 becomes 0x1F, five ones, so the loss is 3.
Uint8 perdida(Uint32 mascara) {
  Uint32 m = mascara >> desplazamiento(mascara);
  Uint8 bits = 0;
  while ((m & 1u) != 0) {
    m >>= 1;
    ++bits;
  }
  return static_cast<Uint8>(8 - bits);
}

// Builds a format from its masks; shifts and losses are always derived here, so they agree with
// the masks. The result comes from calloc and is released with free by the surface that owns it.
// Null when memory runs out, with the error text left to the caller.
SDL_PixelFormat* formato(int bpp, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  auto* f = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
  if (f == nullptr) {
    return nullptr;
  }
  f->BitsPerPixel = static_cast<Uint8>(bpp);
  f->BytesPerPixel = static_cast<Uint8>((bpp + 7) / 8);
  f->Rmask = r;
  f->Gmask = g;
  f->Bmask = b;
  f->Amask = a;
  f->Rshift = desplazamiento(r);
  f->Gshift = desplazamiento(g);
  f->Bshift = desplazamiento(b);
  f->Ashift = desplazamiento(a);
  // An absent channel loses all eight bits: writing a pixel then shifts its value right by 8,
  // which leaves 0, so it adds nothing to the pixel.
  f->Rloss = r ? perdida(r) : 8;
  f->Gloss = g ? perdida(g) : 8;
  f->Bloss = b ? perdida(b) : 8;
  f->Aloss = a ? perdida(a) : 8;
  f->refcount = 1;
  return f;
}

// The colour key of a surface lives beside it: the 1.3 headers have no field for it.
struct Clave {
  SDL_Surface* s;
  // The key is a raw pixel value in the surface's own format, so it has to be remapped when the
  // picture changes format, as SDL_ConvertSurface does.
  Uint32 clave;
};
std::vector<Clave> claves;

// A linear search by address; null means the surface has no key. The pointer leads into the
// vector, so adding or removing any key may invalidate it: copy the value out before calling
// SDL_SetColorKey.
Clave* clave_de(const SDL_Surface* s) {
  for (Clave& c : claves) {
    if (c.s == s) {
      return &c;
    }
  }
  return nullptr;
}

// Three-byte pixels are put together lowest byte first, which matches how WebAssembly, being
// little-endian, loads the two and four byte ones. The masks therefore mean the same at every
// depth.
Uint32 leer_pixel(const Uint8* p, int bytes) {
  switch (bytes) {
    case 4:
      return *reinterpret_cast<const Uint32*>(p);
    case 3:
      return Uint32{p[0]} | Uint32{p[1]} << 8 | Uint32{p[2]} << 16;
    case 2:
      return *reinterpret_cast<const Uint16*>(p);
    default:
      return *p;
  }
}

void escribir_pixel(Uint8* p, int bytes, Uint32 v) {
  switch (bytes) {
    case 4:
      *reinterpret_cast<Uint32*>(p) = v;
      break;
    case 3:
      p[0] = static_cast<Uint8>(v);
      p[1] = static_cast<Uint8>(v >> 8);
      p[2] = static_cast<Uint8>(v >> 16);
      break;
    case 2:
      *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(v);
      break;
    default:
      *p = static_cast<Uint8>(v);
  }
}

// A channel at eight bits, widened as SDL 1.2 widens it.
Uint8 canal(Uint32 v, Uint32 mascara, Uint8 d, Uint8 loss) {
  const Uint32 c = (v & mascara) >> d;
  // The top bits are repeated in the freed low ones, so full intensity stays full. With five bits
  // the loss is 3: 31 gives 248 + (31 >> 2) = 255, and 16 gives 128 + 4 = 132. With eight bits the
  // second term is 0 and the value is unchanged.
  return static_cast<Uint8>((c << loss) + (c >> (8 - (loss << 1))));
}

bool mismo_formato(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
  // Shifts and losses need no comparison, since formato derives them from these masks.
  return a->BitsPerPixel == b->BitsPerPixel && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
         a->Bmask == b->Bmask && a->Amask == b->Amask;
}

// SDL 1.2's opaque blit: a copy between equal formats, else channel by channel, the
// destination's alpha from the source's when both have one, else opaque where it has one.
void copiar_rect(SDL_Surface* src, const SDL_Rect& sr, SDL_Surface* dst, const SDL_Rect& dr,
                 const Clave* clave) {
  // Nothing is clipped here: both rectangles must already lie inside their surfaces, and only the
  // source's size is used. SDL_UpperBlit sees to that for blits, and SDL_ConvertSurface passes the
  // whole of two surfaces of one size.
  const SDL_PixelFormat* fs = src->format;
  const SDL_PixelFormat* fd = dst->format;
  const int bs = fs->BytesPerPixel;
  const int bd = fd->BytesPerPixel;
  // The key is compared on colour alone. With alpha in the top byte, a key of 0x00FF00FF also
  // matches the pixel 0xFFFF00FF.
  const Uint32 rgb = fs->Rmask | fs->Gmask | fs->Bmask;
  const bool igual = mismo_formato(fs, fd);
  for (int y = 0; y < sr.h; ++y) {
    const Uint8* ps = static_cast<const Uint8*>(src->pixels) + (sr.y + y) * src->pitch + sr.x * bs;
    Uint8* pd = static_cast<Uint8*>(dst->pixels) + (dr.y + y) * dst->pitch + dr.x * bd;
    // Whole rows can be copied only when no pixel has to be skipped; with a key even equal formats
    // go pixel by pixel. memmove allows a row to overlap itself when a surface is blitted onto
    // itself.
    if (igual && clave == nullptr) {
      std::memmove(pd, ps, static_cast<std::size_t>(sr.w) * bs);
      continue;
    }
    for (int x = 0; x < sr.w; ++x, ps += bs, pd += bd) {
      const Uint32 v = leer_pixel(ps, bs);
      if (clave != nullptr && (v & rgb) == (clave->clave & rgb)) {
        continue;
      }
      const Uint8 r = canal(v, fs->Rmask, fs->Rshift, fs->Rloss);
      const Uint8 g = canal(v, fs->Gmask, fs->Gshift, fs->Gloss);
      const Uint8 b = canal(v, fs->Bmask, fs->Bshift, fs->Bloss);
      const Uint8 a = fs->Amask ? canal(v, fs->Amask, fs->Ashift, fs->Aloss) : 255;
      Uint32 w = (Uint32{r} >> fd->Rloss) << fd->Rshift | (Uint32{g} >> fd->Gloss) << fd->Gshift |
                 (Uint32{b} >> fd->Bloss) << fd->Bshift;
      if (fd->Amask != 0) {
        w |= (Uint32{a} >> fd->Aloss) << fd->Ashift;
      }
      escribir_pixel(pd, bd, w);
    }
  }
}

// Memory and file streams over the 1.3 headers' structure.
size_t leer_mem(SDL_RWops* rw, void* ptr, size_t size, size_t n) {
  // An item size of 0 would divide by zero below.
  if (size == 0) {
    return 0;
  }
  // Only whole items are handed out, as fread counts them: with 10 bytes left and items of 4, two
  // are copied and the position stops 2 bytes before the end.
  const size_t quedan = static_cast<size_t>(rw->hidden.mem.stop - rw->hidden.mem.here) / size;
  n = n < quedan ? n : quedan;
  std::memcpy(ptr, rw->hidden.mem.here, n * size);
  rw->hidden.mem.here += n * size;
  return n;
}

long buscar_mem(SDL_RWops* rw, long off, int whence) {
  Uint8* base = whence == RW_SEEK_SET   ? rw->hidden.mem.base
                : whence == RW_SEEK_CUR ? rw->hidden.mem.here
                                        : rw->hidden.mem.stop;
  // A target outside the block is clamped to its ends instead of failing, so leer_mem can trust
  // that here lies between base and stop. Seeking to 100 in a block of 54 bytes returns 54.
  Uint8* p = base + off;
  if (p < rw->hidden.mem.base) {
    p = rw->hidden.mem.base;
  }
  if (p > rw->hidden.mem.stop) {
    p = rw->hidden.mem.stop;
  }
  rw->hidden.mem.here = p;
  return static_cast<long>(p - rw->hidden.mem.base);
}

size_t sin_escribir(SDL_RWops*, const void*, size_t, size_t) {
  SDL_SetError("Can't write to read-only memory");
  return 0;
}

// Frees the stream alone; the memory it reads belongs to whoever made it.
int cerrar_mem(SDL_RWops* rw) {
  std::free(rw);
  return 0;
}

FILE* archivo(SDL_RWops* rw) {
  return static_cast<FILE*>(rw->hidden.unknown.data1);
}

size_t leer_archivo(SDL_RWops* rw, void* ptr, size_t size, size_t n) {
  return std::fread(ptr, size, n, archivo(rw));
}

size_t escribir_archivo(SDL_RWops* rw, const void* ptr, size_t size, size_t n) {
  const size_t hechos = std::fwrite(ptr, size, n, archivo(rw));
  if (hechos != n) {
    SDL_SetError("Error writing to datastream");
  }
  return hechos;
}

long buscar_archivo(SDL_RWops* rw, long off, int whence) {
  // The whence value goes straight to fseek, as SDL's three constants have the same values as the
  // C library's.
  if (std::fseek(archivo(rw), off, whence) != 0) {
    SDL_SetError("Error seeking in datastream");
    return -1;
  }
  return std::ftell(archivo(rw));
}

int cerrar_archivo(SDL_RWops* rw) {
  // fclose writes out what is still buffered, so a full disk may show only here; that is why its
  // result is returned. The stream is freed in either case and must not be used again.
  const int r = std::fclose(archivo(rw)) == 0 ? 0 : -1;
  std::free(rw);
  return r;
}

// A stream over a FILE the caller keeps open.
int soltar_archivo(SDL_RWops* rw) {
  std::free(rw);
  return 0;
}

Uint32 u32(const Uint8* p) {
  return Uint32{p[0]} | Uint32{p[1]} << 8 | Uint32{p[2]} << 16 | Uint32{p[3]} << 24;
}

// Appends the low n bytes of v, lowest first, as BMP headers store numbers: 54 in four bytes
// becomes 54, 0, 0, 0.
void poner(std::vector<Uint8>& b, Uint32 v, int n) {
  for (int i = 0; i < n; ++i) {
    b.push_back(static_cast<Uint8>(v >> (8 * i)));
  }
}

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
  t_inicio = emscripten_get_now();
  subsistemas |= flags;
  return 0;
}

int SDL_InitSubSystem(Uint32 flags) {
  subsistemas |= flags;
  return 0;
}

void SDL_QuitSubSystem(Uint32 flags) {
  subsistemas &= ~flags;
}

void SDL_Quit(void) {
  subsistemas = 0;
  // Events left unread do not reach the next session. The window's surface and the colour keys are
  // kept, so a later SDL_SetVideoMode of the same size returns the same surface with its old
  // pixels.
  cola.clear();
}

const char* SDL_GetError(void) {
  // The pointer is good only until the next SDL_SetError, which may move the string's storage.
  return error_sdl.c_str();
}

void SDL_SetError(const char* fmt, ...) {
  char texto[512];
  va_list args;
  va_start(args, fmt);
  // The text is formatted into a local buffer before it replaces the old one, so a message may
  // quote SDL_GetError's own result. Longer texts are cut at 511 characters.
  std::vsnprintf(texto, sizeof texto, fmt, args);
  va_end(args);
  error_sdl = texto;
}

Uint32 SDL_GetTicks(void) {
  // Going through 64 bits makes the count wrap to 0 after 2^32 ms, about 49.7 days; converting a
  // double that large straight to 32 bits is undefined.
  return static_cast<Uint32>(static_cast<std::uint64_t>(emscripten_get_now() - t_inicio));
}

// The page's loop never waits; a tool under node may, and does so in full.
void SDL_Delay(Uint32 ms) {
  const double fin = emscripten_get_now() + ms;
  while (emscripten_get_now() < fin) {
  }
}

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int w, int h, int bpp, Uint32 r, Uint32 g, Uint32 b,
                                  Uint32 a) {
  if (w < 0 || h < 0 || (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) {
    SDL_SetError("Invalid surface");
    return nullptr;
  }
  auto* s = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
  if (s == nullptr) {
    SDL_SetError("Out of memory");
    return nullptr;
  }
  s->format = formato(bpp, r, g, b, a);
  // Only these two flags are taken from the caller. SDL_PREALLOC in particular is dropped: it
  // would make SDL_FreeSurface leave the pixels allocated here.
  s->flags = flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY);
  s->w = w;
  s->h = h;
  // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes and get a pitch
  // of 16. Code that walks rows must step by pitch, not by width.
  s->pitch = (w * ((bpp + 7) / 8) + 3) & ~3;
  s->pixels = std::calloc(static_cast<size_t>(s->pitch) * (h > 0 ? h : 1), 1);
  s->clip_rect = SDL_Rect{0, 0, w, h};
  s->refcount = 1;
  // Either allocation may have failed alone; free accepts null, so one path releases whatever was
  // obtained.
  if (s->format == nullptr || s->pixels == nullptr) {
    std::free(s->format);
    std::free(s->pixels);
    std::free(s);
    SDL_SetError("Out of memory");
    return nullptr;
  }
  return s;
}

// A surface over pixels its caller keeps: freeing it leaves them.
SDL_Surface* SDL_CreateRGBSurfaceFrom(void* pixeles, int w, int h, int bpp, int pitch, Uint32 r,
                                      Uint32 g, Uint32 b, Uint32 a) {
  // Made empty first to reuse the checks and the format, then its own pixels are exchanged for the
  // caller's. SDL_PREALLOC is what tells SDL_FreeSurface not to free them, so the caller must keep
  // them alive as long as the surface.
  SDL_Surface* s = SDL_CreateRGBSurface(0, 0, 0, bpp, r, g, b, a);
  if (s == nullptr) {
    return nullptr;
  }
  std::free(s->pixels);
  s->pixels = pixeles;
  s->flags |= SDL_PREALLOC;
  s->w = w;
  s->h = h;
  s->pitch = pitch;
  s->clip_rect = SDL_Rect{0, 0, w, h};
  return s;
}

void SDL_FreeSurface(SDL_Surface* s) {
  // The window's surface ignores being freed, as callers get it from SDL_SetVideoMode without
  // owning it.
  if (s == nullptr || s == pantalla) {
    return;
  }
  // The key must go with its surface: keys are found by address, and a later surface allocated at
  // the same address would otherwise inherit it.
  for (auto it = claves.begin(); it != claves.end(); ++it) {
    if (it->s == s) {
      claves.erase(it);
      break;
    }
  }
  if ((s->flags & SDL_PREALLOC) == 0) {
    std::free(s->pixels);
  }
  std::free(s->format);
  std::free(s);
}

int SDL_LockSurface(SDL_Surface* s) {
  // Locks are counted, so each one needs its own unlock before SDL_UpperBlit accepts the surface
  // again. The pixels are in memory all the time, so locking does nothing else.
  ++s->locked;
  return 0;
}

void SDL_UnlockSurface(SDL_Surface* s) {
  if (s->locked > 0) {
    --s->locked;
  }
}

int SDL_SetColorKey(SDL_Surface* s, int flag, Uint32 key) {
  Clave* c = clave_de(s);
  // Without SDL_SRCCOLORKEY in flag the call removes the key and ignores its value. The entry and
  // the surface's flag change together here, because a blit applies a key only when both are
  // present.
  if ((flag & SDL_SRCCOLORKEY) == 0) {
    if (c != nullptr) {
      claves.erase(claves.begin() + (c - claves.data()));
    }
    s->flags &= ~(SDL_SRCCOLORKEY | SDL_RLEACCEL);
    return 0;
  }
  if (c == nullptr) {
    claves.push_back({s, key});
  } else {
    c->clave = key;
  }
  s->flags |= SDL_SRCCOLORKEY | (flag & SDL_RLEACCEL);
  return 0;
}

Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) {
  // The alpha mask is added whole, so a mapped colour is opaque where the format has alpha.
  return (Uint32{r} >> f->Rloss) << f->Rshift | (Uint32{g} >> f->Gloss) << f->Gshift |
         (Uint32{b} >> f->Bloss) << f->Bshift | f->Amask;
}

void SDL_GetRGB(Uint32 v, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b) {
  *r = canal(v, f->Rmask, f->Rshift, f->Rloss);
  *g = canal(v, f->Gmask, f->Gshift, f->Gloss);
  *b = canal(v, f->Bmask, f->Bshift, f->Bloss);
}

int SDL_LowerBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  // A surface can carry the flag with no key recorded, for instance when it was created with it;
  // clave_de then gives null and the blit is a plain copy.
  copiar_rect(src, *srcrect, dst, *dstrect,
              (src->flags & SDL_SRCCOLORKEY) != 0 ? clave_de(src) : nullptr);
  return 0;
}

// SDL 1.2's clipping, field for field: the destination rectangle is given back clipped.
int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (src == nullptr || dst == nullptr) {
    SDL_SetError("SDL_UpperBlit: passed a NULL surface");
    return -1;
  }
  if (src->locked || dst->locked) {
    SDL_SetError("Surfaces must not be locked during blit");
    return -1;
  }
  SDL_Rect completo{0, 0, 0, 0};
  // With no destination rectangle the picture goes to the top left corner, and the clipped result
  // is written to a local the caller never sees.
  if (dstrect == nullptr) {
    dstrect = &completo;
  }
  int srcx, srcy, w, h;
  if (srcrect != nullptr) {
    srcx = srcrect->x;
    w = srcrect->w;
    // What lies left of the source has no pixels, so the destination moves right by as much. With
    // x = -5 and w = 20, the width becomes 15, the destination moves 5 to the right and reading
    // starts at 0.
    if (srcx < 0) {
      w += srcx;
      dstrect->x -= srcx;
      srcx = 0;
    }
    const int maxw = src->w - srcx;
    if (maxw < w) {
      w = maxw;
    }
    srcy = srcrect->y;
    h = srcrect->h;
    if (srcy < 0) {
      h += srcy;
      dstrect->y -= srcy;
      srcy = 0;
    }
    const int maxh = src->h - srcy;
    if (maxh < h) {
      h = maxh;
    }
  } else {
    srcx = srcy = 0;
    w = src->w;
    h = src->h;
  }
  const SDL_Rect& clip = dst->clip_rect;
  // Only the destination's position matters; its size is ignored on entry. For a clip starting at
  // 0 and a destination at x = -3, d is 3: three columns are dropped, and source and destination
  // both advance by 3 to stay aligned.
  int d = clip.x - dstrect->x;
  if (d > 0) {
    w -= d;
    dstrect->x += d;
    srcx += d;
  }
  d = dstrect->x + w - clip.x - clip.w;
  if (d > 0) {
    w -= d;
  }
  d = clip.y - dstrect->y;
  if (d > 0) {
    h -= d;
    dstrect->y += d;
    srcy += d;
  }
  d = dstrect->y + h - clip.y - clip.h;
  if (d > 0) {
    h -= d;
  }
  if (w > 0 && h > 0) {
    SDL_Rect sr{srcx, srcy, w, h};
    dstrect->w = w;
    dstrect->h = h;
    return SDL_LowerBlit(src, &sr, dst, dstrect);
  }
  // Nothing visible is still a success; the caller can tell from the zero size.
  dstrect->w = dstrect->h = 0;
  return 0;
}

int SDL_FillRect(SDL_Surface* dst, const SDL_Rect* rect, Uint32 color) {
  SDL_Rect r = dst->clip_rect;
  if (rect != nullptr) {
    // SDL 1.2 clips the caller's rectangle in place, as SDL_IntersectRect leaves it.
    SDL_Rect* dado = const_cast<SDL_Rect*>(rect);
    const int x0 = dado->x > r.x ? dado->x : r.x;
    const int y0 = dado->y > r.y ? dado->y : r.y;
    const int x1 = dado->x + dado->w < r.x + r.w ? dado->x + dado->w : r.x + r.w;
    const int y1 = dado->y + dado->h < r.y + r.h ? dado->y + dado->h : r.y + r.h;
    *dado = SDL_Rect{x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    if (dado->w == 0 || dado->h == 0) {
      return 0;
    }
    r = *dado;
  }
  // The colour is written as a raw pixel value, so it has to be mapped for this surface's format
  // beforehand. Without a rectangle the fill covers the clip area.
  const int bytes = dst->format->BytesPerPixel;
  for (int y = r.y; y < r.y + r.h; ++y) {
    Uint8* p = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + r.x * bytes;
    for (int x = 0; x < r.w; ++x, p += bytes) {
      escribir_pixel(p, bytes, color);
    }
  }
  return 0;
}

SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* f, Uint32 flags) {
  SDL_Surface* s = SDL_CreateRGBSurface(flags, src->w, src->h, f->BitsPerPixel, f->Rmask, f->Gmask,
                                        f->Bmask, f->Amask);
  if (s == nullptr) {
    return nullptr;
  }
  // The picture as it is, colour key set aside; the key then goes with it.
  SDL_Rect todo{0, 0, src->w, src->h};
  copiar_rect(src, todo, s, todo, nullptr);
  // The key is copied out first because SDL_SetColorKey may grow the vector clave_de points into.
  // It is then taken apart with the source's format and mapped to the new one, since the same
  // number would name another colour there.
  if ((src->flags & SDL_SRCCOLORKEY) != 0 && clave_de(src) != nullptr) {
    const Uint32 k = clave_de(src)->clave;
    const SDL_PixelFormat* fs = src->format;
    SDL_SetColorKey(s, src->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL),
                    SDL_MapRGB(f, canal(k, fs->Rmask, fs->Rshift, fs->Rloss),
                               canal(k, fs->Gmask, fs->Gshift, fs->Gloss),
                               canal(k, fs->Bmask, fs->Bshift, fs->Bloss)));
  }
  return s;
}

// The window: a surface in the layout SDL 1.2 gives a 32-bit X11 window, 0x00RRGGBB.
SDL_Surface* SDL_SetVideoMode(int w, int h, int bpp, Uint32) {
  if (bpp != 32) {
    SDL_SetError("only 32 bits per pixel");
    return nullptr;
  }
  if (pantalla != nullptr && (pantalla->w != w || pantalla->h != h)) {
    SDL_Surface* vieja = pantalla;
    // Cleared before the call, or SDL_FreeSurface would take the old surface for the current
    // window and leave it allocated. Pointers to the old window are invalid from here on.
    pantalla = nullptr;
    SDL_FreeSurface(vieja);
  }
  if (pantalla == nullptr) {
    pantalla = SDL_CreateRGBSurface(0, w, h, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0);
  }
  return pantalla;
}

SDL_Surface* SDL_GetVideoSurface(void) {
  return pantalla;
}

// The page shows the window's surface on its canvas; under node there is no page.
// The body is JavaScript.
// clang-format off
EM_JS(void, presentar_en_lienzo, (const void* pixeles, int w, int h, int pitch), {
  if (typeof Module.presentar === 'function') {
    Module.presentar(pixeles, w, h, pitch);
  }
});
// clang-format on

int SDL_Flip(SDL_Surface* s) {
  // Other surfaces are ignored. The null test matters before a mode is set, when a null argument
  // would equal pantalla.
  if (s == pantalla && s != nullptr) {
    presentar_en_lienzo(s->pixels, s->w, s->h, s->pitch);
  }
  return 0;
}

// The canvas takes the picture whole, whatever part of it changed.
void SDL_UpdateRects(SDL_Surface* s, int, SDL_Rect*) {
  SDL_Flip(s);
}

// The body is JavaScript.
// clang-format off
EM_JS(void, poner_titulo, (const char* t), {
  if (typeof document !== 'undefined') {
    document.title = UTF8ToString(t);
  }
});
// clang-format on

void SDL_WM_SetCaption(const char* titulo, const char*) {
  if (titulo != nullptr) {
    poner_titulo(titulo);
  }
}

int SDL_PushEvent(SDL_Event* e) {
  // A full queue refuses the new event and keeps the older ones; the caller learns of it only from
  // the -1.
  if (cola.size() >= kMaxEventos) {
    SDL_SetError("Event queue is full");
    return -1;
  }
  cola.push_back(*e);
  return 0;
}

int SDL_PollEvent(SDL_Event* e) {
  if (cola.empty()) {
    return 0;
  }
  // With a null pointer the call only tells whether an event is waiting, and leaves it in the
  // queue.
  if (e != nullptr) {
    *e = cola.front();
    cola.pop_front();
  }
  return 1;
}

// Nothing to collect: events enter the queue directly through SDL_PushEvent.
void SDL_PumpEvents(void) {}

int SDL_PeepEvents(SDL_Event* eventos, int n, SDL_eventaction accion, Uint32 desde, Uint32 hasta) {
  int hechos = 0;
  // Adding stops at the first event that does not fit; the count returned says how many went in.
  if (accion == SDL_ADDEVENT) {
    for (; hechos < n && SDL_PushEvent(&eventos[hechos]) == 0; ++hechos) {
    }
    return hechos;
  }
  for (auto it = cola.begin(); it != cola.end() && hechos < n;) {
    if (it->type < desde || it->type > hasta) {
      ++it;
      continue;
    }
    eventos[hechos++] = *it;
    // Taking an event erases it, and erase returns the next position because the old iterator is
    // no longer valid. Peeking just moves on. Events outside the range, whose two ends are
    // included, keep their place and order.
    it = accion == SDL_GETEVENT ? cola.erase(it) : it + 1;
  }
  return hechos;
}

SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
  auto* rw = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
  if (rw == nullptr) {
    SDL_SetError("Out of memory");
    return nullptr;
  }
  rw->seek = buscar_mem;
  rw->read = leer_mem;
  rw->write = sin_escribir;
  rw->close = cerrar_mem;
  rw->hidden.mem.base = static_cast<Uint8*>(const_cast<void*>(mem));
  rw->hidden.mem.here = rw->hidden.mem.base;
  rw->hidden.mem.stop = rw->hidden.mem.base + size;
  return rw;
}

SDL_RWops* SDL_RWFromFile(const char* ruta, const char* modo) {
  FILE* f = std::fopen(ruta, modo);
  if (f == nullptr) {
    SDL_SetError("Couldn't open %s", ruta);
    return nullptr;
  }
  auto* rw = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
  if (rw == nullptr) {
    // The file was opened here, so it is closed here on failure. SDL_RWFromFP leaves its FILE open
    // in the same case, as the caller still holds it.
    std::fclose(f);
    SDL_SetError("Out of memory");
    return nullptr;
  }
  rw->seek = buscar_archivo;
  rw->read = leer_archivo;
  rw->write = escribir_archivo;
  rw->close = cerrar_archivo;
  rw->hidden.unknown.data1 = f;
  return rw;
}

SDL_RWops* SDL_RWFromFP(void* f, SDL_bool cerrar) {
  auto* rw = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
  if (rw == nullptr) {
    SDL_SetError("Out of memory");
    return nullptr;
  }
  rw->seek = buscar_archivo;
  rw->read = leer_archivo;
  rw->write = escribir_archivo;
  rw->close = cerrar ? cerrar_archivo : soltar_archivo;
  rw->hidden.unknown.data1 = f;
  return rw;
}

// The BMP files the build draws: uncompressed or with bit fields, 24 or 32 bits, either row
// order. Anything else is refused with SDL 1.2's kind of message.
SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* rw, int freesrc) {
  if (rw == nullptr) {
    return nullptr;
  }
  std::vector<Uint8> b;
  Uint8 trozo[4096];
  for (size_t n; (n = rw->read(rw, trozo, 1, sizeof trozo)) > 0;) {
    b.insert(b.end(), trozo, trozo + n);
  }
  // The stream is closed as soon as its bytes are in memory, so every refusal below has already
  // honoured freesrc.
  if (freesrc) {
    rw->close(rw);
  }
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    SDL_SetError("File is not a Windows BMP file");
    return nullptr;
  }
  const Uint32 inicio = u32(&b[10]);
  const Uint32 cabecera = u32(&b[14]);
  const int w = static_cast<int>(u32(&b[18]));
  const int h_con_signo = static_cast<int>(u32(&b[22]));
  const int bits = b[28] | b[29] << 8;
  const Uint32 compresion = u32(&b[30]);
  // A negative height marks rows stored from the top down; its size is the number of rows.
  const int h = h_con_signo < 0 ? -h_con_signo : h_con_signo;
  // The layout of files without masks of their own. Alpha stays 0 in both cases, so the fourth
  // byte of a 32-bit pixel is copied but never read as transparency.
  Uint32 r = 0x00FF0000u, g = 0x0000FF00u, bl = 0x000000FFu, a = 0;
  if (compresion == 3 && b.size() >= 14 + cabecera + 12u) {
    const Uint32 m = cabecera == 40 ? 54 : 14 + 40;
    r = u32(&b[m]);
    g = u32(&b[m + 4]);
    bl = u32(&b[m + 8]);
  } else if (compresion != 0 || (bits != 24 && bits != 32)) {
    SDL_SetError("Compressed or palette BMP files are not supported");
    return nullptr;
  }
  const int bytes = bits / 8;
  // Rows in the file are padded to four bytes, the same rule SDL_CreateRGBSurface uses for its
  // pitch.
  const size_t fila = (static_cast<size_t>(w) * bytes + 3) & ~size_t{3};
  if (w <= 0 || inicio + fila * h > b.size()) {
    SDL_SetError("Error reading from datastream");
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurface(0, w, h, bits, r, g, bl, a);
  if (s == nullptr) {
    return nullptr;
  }
  for (int y = 0; y < h; ++y) {
    // In a file stored bottom up, the first row read is the last of the picture: with h = 10, row
    // 0 goes to 9 and row 9 to 0.
    const int destino = h_con_signo < 0 ? y : h - 1 - y;
    std::memcpy(static_cast<Uint8*>(s->pixels) + destino * s->pitch, &b[inicio + fila * y],
                static_cast<size_t>(w) * bytes);
  }
  return s;
}

// As SDL 1.2 writes a surface without palette: 24 bits, rows bottom up.
int SDL_SaveBMP_RW(SDL_Surface* s, SDL_RWops* rw, int freedst) {
  if (rw == nullptr) {
    return -1;
  }
  const size_t fila = (static_cast<size_t>(s->w) * 3 + 3) & ~size_t{3};
  // The headers take 14 + 40 = 54 bytes and the pixels follow at once. A picture of 5 by 2 has
  // rows of 16 bytes, so 32 bytes of pixels and a file of 86.
  const Uint32 datos = static_cast<Uint32>(fila * s->h);
  std::vector<Uint8> b{'B', 'M'};
  poner(b, 54 + datos, 4);
  poner(b, 0, 4);
  poner(b, 54, 4);
  poner(b, 40, 4);
  poner(b, static_cast<Uint32>(s->w), 4);
  poner(b, static_cast<Uint32>(s->h), 4);
  poner(b, 1, 2);
  poner(b, 24, 2);
  poner(b, 0, 4);
  poner(b, datos, 4);
  poner(b, 0, 4);
  poner(b, 0, 4);
  poner(b, 0, 4);
  poner(b, 0, 4);
  const SDL_PixelFormat* f = s->format;
  for (int y = s->h - 1; y >= 0; --y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    size_t n = 0;
    for (int x = 0; x < s->w; ++x, p += f->BytesPerPixel, n += 3) {
      const Uint32 v = leer_pixel(p, f->BytesPerPixel);
      // BMP stores blue first. Each channel is widened to eight bits, so the source may have any
      // layout with red, green and blue masks of at least four bits.
      b.push_back(canal(v, f->Bmask, f->Bshift, f->Bloss));
      b.push_back(canal(v, f->Gmask, f->Gshift, f->Gloss));
      b.push_back(canal(v, f->Rmask, f->Rshift, f->Rloss));
    }
    for (; n < fila; ++n) {
      b.push_back(0);
    }
  }
  // The file is built whole in memory and written in one call, and the stream is closed even when
  // that write fell short. A failed close also counts, as buffered bytes may be lost there.
  const bool bien = rw->write(rw, b.data(), 1, b.size()) == b.size();
  const int cierre = freedst ? rw->close(rw) : 0;
  return bien && cierre == 0 ? 0 : -1;
}

}  // extern "C"
