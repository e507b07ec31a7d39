// animacion - the composed pictures of a replay written as one animated image
#include "harness/animacion.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cerrno>
#include <cstring>

namespace {

// The playfield has thousands of colours (the background's shading, the sprites), so a
// palette format would lose some: WebP's lossless mode keeps every pixel and stores only the
// part of each picture that changed since the one before.
bool configurar(WebPConfig& config, bool primero) {
  if (WebPConfigInit(&config) == 0) {
    return false;
  }
  config.lossless = 1;
  // The first effort that searches for repeats: a stretch of ten seconds of a long session
  // took a quarter of the bytes of the fastest one (0) for twice its time; higher efforts
  // saved a few percent more for two to three times as long.
  config.method = 1;
  config.quality = 0;
  // The first picture is stored whole, a third of the file of a short clip: the most effort
  // of this method there saved a quarter of it for a fraction of a second.
  if (primero) {
    config.quality = 100;
  }
  return WebPValidateConfig(&config) != 0;
}

// A stretch's lead-in is encoded only to be dropped: the least effort.
bool configurar_previo(WebPConfig& config) {
  if (WebPConfigInit(&config) == 0) {
    return false;
  }
  config.lossless = 1;
  config.method = 0;
  config.quality = 0;
  return WebPValidateConfig(&config) != 0;
}

// The file's layout: RIFF, then VP8X (the canvas, the animation's flags), ANIM (background,
// loops), then one ANMF chunk a frame.
constexpr std::size_t kCabecera = 12 + 18 + 14;
constexpr std::uint8_t kBanderaAnimacion = 0x02;
constexpr std::uint8_t kBanderaAlfa = 0x10;
constexpr std::uint32_t kFondo = 0xFFFFFFFFu;  // the encoder's own default
constexpr std::uint32_t kMaxDuracion = 0xFFFFFF;

void poner(std::uint8_t* p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    p[i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}

std::uint32_t leer(const std::uint8_t* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) {
    v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  }
  return v;
}

// A frame as its ANMF chunk: where it goes, its time, how it meets the canvas, its image.
std::vector<std::uint8_t> anmf(const WebPIterator& f, std::uint32_t duracion) {
  const std::size_t datos = 16 + f.fragment.size;
  std::vector<std::uint8_t> c(8 + datos + (datos & 1), 0);
  std::memcpy(c.data(), "ANMF", 4);
  poner(&c[4], static_cast<std::uint32_t>(datos), 4);
  poner(&c[8], static_cast<std::uint32_t>(f.x_offset / 2), 3);
  poner(&c[11], static_cast<std::uint32_t>(f.y_offset / 2), 3);
  poner(&c[14], static_cast<std::uint32_t>(f.width - 1), 3);
  poner(&c[17], static_cast<std::uint32_t>(f.height - 1), 3);
  poner(&c[20], duracion, 3);
  c[23] = static_cast<std::uint8_t>((f.blend_method == WEBP_MUX_NO_BLEND ? 2 : 0) |
                                    (f.dispose_method == WEBP_MUX_DISPOSE_BACKGROUND ? 1 : 0));
  std::memcpy(&c[24], f.fragment.bytes, f.fragment.size);
  return c;
}

}  // namespace

Animacion::~Animacion() {
  descartar();
}

bool Animacion::abrir(const std::string& ruta, int ancho, int alto, int ms_por_cuadro,
                      std::string& error) {
  descartar();
  // A new file beside the target: an older one of that name stays until this one is whole.
  if (!escritura_.abrir(ruta, true, error)) {
    return false;
  }
  // The header is written again at the end, with the sizes: the file must allow going back.
  if (std::fseek(escritura_.archivo(), 0, SEEK_CUR) != 0) {
    error = "an animation is written to a file, not to a pipe";
    descartar();
    return false;
  }
  // The encoder takes its pixels as 0xAARRGGBB words, whatever the byte order.
  argb_ = SDL_CreateRGBSurface(SDL_SWSURFACE, ancho, alto, 32, 0x00FF0000u, 0x0000FF00u,
                               0x000000FFu, 0);
  if (argb_ == nullptr) {
    error = "out of memory";
    descartar();
    return false;
  }
  ancho_ = ancho;
  alto_ = alto;
  ms_por_cuadro_ = ms_por_cuadro;
  cuadros_ = 0;
  bytes_ = 0;
  alfa_ = false;
  if (!escribir_cabecera(error)) {
    descartar();
    return false;
  }
  return true;
}

bool Animacion::escribir_cabecera(std::string& error) {
  std::uint8_t c[kCabecera] = {};
  std::memcpy(c, "RIFF", 4);
  poner(c + 4, static_cast<std::uint32_t>(kCabecera - 8 + bytes_), 4);
  std::memcpy(c + 8, "WEBPVP8X", 8);
  poner(c + 16, 10, 4);
  c[20] = static_cast<std::uint8_t>(kBanderaAnimacion | (alfa_ ? kBanderaAlfa : 0));
  poner(c + 24, static_cast<std::uint32_t>(ancho_ - 1), 3);
  poner(c + 27, static_cast<std::uint32_t>(alto_ - 1), 3);
  std::memcpy(c + 30, "ANIM", 4);
  poner(c + 34, 6, 4);
  poner(c + 38, kFondo, 4);
  poner(c + 42, 0, 2);  // forever, as viewers expect of a short clip
  errno = 0;
  if (std::fseek(escritura_.archivo(), 0, SEEK_SET) != 0 ||
      std::fwrite(c, 1, sizeof c, escritura_.archivo()) != sizeof c ||
      std::fseek(escritura_.archivo(), 0, SEEK_END) != 0) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool Animacion::escribir(const void* datos, std::size_t n, std::string& error) {
  // RIFF counts its bytes in 32 bits.
  if (kCabecera + bytes_ + n > 0xFFFFFFF0u) {
    error = "the animation would be larger than a WebP file may be (4 GiB)";
    return false;
  }
  errno = 0;
  if (std::fwrite(datos, 1, n, escritura_.archivo()) != n) {
    error = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  bytes_ += n;
  return true;
}

bool Animacion::escribir_pendiente(std::string& error) {
  if (pendiente_.empty()) {
    return true;
  }
  const bool ok = escribir(pendiente_.data(), pendiente_.size(), error);
  pendiente_.clear();
  return ok;
}

// A stretch after the first begins with the picture before it, so that its first frame is
// encoded as what changed since then; that lead-in frame is dropped when the stretch is
// written out.
bool Animacion::empezar_tramo(std::string& error) {
  WebPAnimEncoderOptions opciones;
  if (WebPAnimEncoderOptionsInit(&opciones) == 0) {
    error = "the WebP library does not match its headers";
    return false;
  }
  opciones.anim_params.loop_count = 0;
  opciones.anim_params.bgcolor = kFondo;
  opciones.allow_mixed = 0;  // never lossy
  // No key frames: each picture is stored as what changed since the one before, which is
  // what keeps a session of hundreds of full-window pictures small.
  opciones.kmin = 0;
  opciones.kmax = 0;
  codificador_ = WebPAnimEncoderNew(ancho_, alto_, &opciones);
  if (codificador_ == nullptr) {
    error = "out of memory";
    return false;
  }
  en_tramo_ = 0;
  con_previo_ = cuadros_ > 0;
  if (!con_previo_) {
    return true;
  }
  WebPPicture imagen;
  WebPConfig config;
  bool ok = WebPPictureInit(&imagen) != 0 && configurar_previo(config);
  if (ok) {
    imagen.use_argb = 1;
    imagen.width = ancho_;
    imagen.height = alto_;
    ok = WebPPictureAlloc(&imagen) != 0;
  }
  if (ok) {
    for (int y = 0; y < alto_; ++y) {
      std::memcpy(imagen.argb + static_cast<std::ptrdiff_t>(y) * imagen.argb_stride,
                  previo_.data() + static_cast<std::size_t>(y) * ancho_,
                  sizeof(std::uint32_t) * ancho_);
    }
    ok = WebPAnimEncoderAdd(codificador_, &imagen, 0, &config) != 0;
  }
  WebPPictureFree(&imagen);
  if (!ok) {
    error = "the picture cannot be encoded";
    return false;
  }
  en_tramo_ = 1;
  return true;
}

// The stretch's frames go to the file as ANMF chunks. The last one waits: the next stretch's
// lead-in may stand for pictures that did not change, whose time it then takes.
bool Animacion::cerrar_tramo(std::string& error) {
  WebPData datos;
  WebPDataInit(&datos);
  const int fin = en_tramo_ * ms_por_cuadro_;
  bool ok = WebPAnimEncoderAdd(codificador_, nullptr, fin, nullptr) != 0 &&
            WebPAnimEncoderAssemble(codificador_, &datos) != 0;
  if (!ok) {
    const char* motivo = WebPAnimEncoderGetError(codificador_);
    error = motivo != nullptr && *motivo != '\0' ? motivo : "the animation cannot be encoded";
  }
  WebPAnimEncoderDelete(codificador_);
  codificador_ = nullptr;
  WebPDemuxer* demux = ok ? WebPDemux(&datos) : nullptr;
  if (ok && demux == nullptr) {
    error = "the encoder's stretch cannot be read back";
    ok = false;
  }
  // A stretch whose pictures were all the same is a still picture: one frame for all its time.
  const bool animado =
      demux != nullptr && (WebPDemuxGetI(demux, WEBP_FF_FORMAT_FLAGS) & ANIMATION_FLAG) != 0;
  WebPIterator f;
  for (bool hay = ok && WebPDemuxGetFrame(demux, 1, &f) != 0; hay && ok;
       hay = WebPDemuxNextFrame(&f) != 0) {
    const std::uint32_t duracion =
        animado ? static_cast<std::uint32_t>(f.duration) : static_cast<std::uint32_t>(fin);
    if (f.frame_num == 1 && con_previo_) {
      // The lead-in: what it stood for beyond its own picture is the last frame's.
      if (!pendiente_.empty() && duracion > static_cast<std::uint32_t>(ms_por_cuadro_)) {
        const std::uint32_t total = leer(&pendiente_[20], 3) + duracion - ms_por_cuadro_;
        if (total > kMaxDuracion) {
          error = "a still stretch longer than a WebP frame may last";
          ok = false;
        }
        poner(&pendiente_[20], total, 3);
      }
      continue;
    }
    alfa_ = alfa_ || f.has_alpha != 0;
    ok = escribir_pendiente(error);
    pendiente_ = anmf(f, duracion);
  }
  if (demux != nullptr) {
    WebPDemuxReleaseIterator(&f);
    WebPDemuxDelete(demux);
  }
  WebPDataClear(&datos);
  return ok;
}

bool Animacion::agregar(SDL_Surface* cuadro, std::string& error) {
  if (argb_ == nullptr || cuadro->w != ancho_ || cuadro->h != alto_) {
    error = "a picture of another size";
    return false;
  }
  if (codificador_ == nullptr && !empezar_tramo(error)) {
    return false;
  }
  // A plain copy into the encoder's channel order (the blit converts; no colour key or alpha
  // is set on the screen's surface).
  SDL_Rect todo{0, 0, static_cast<Uint16>(ancho_), static_cast<Uint16>(alto_)};
  if (SDL_BlitSurface(cuadro, &todo, argb_, &todo) != 0 || SDL_LockSurface(argb_) != 0) {
    error = SDL_GetError();
    return false;
  }
  previo_.resize(static_cast<std::size_t>(ancho_) * alto_);
  WebPPicture imagen;
  bool ok = WebPPictureInit(&imagen) != 0;
  if (ok) {
    imagen.use_argb = 1;
    imagen.width = ancho_;
    imagen.height = alto_;
    ok = WebPPictureAlloc(&imagen) != 0;
  }
  if (ok) {
    for (int y = 0; y < alto_; ++y) {
      const Uint32* fila = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(argb_->pixels) + y * argb_->pitch);
      uint32_t* destino = imagen.argb + static_cast<std::ptrdiff_t>(y) * imagen.argb_stride;
      std::uint32_t* guardado = previo_.data() + static_cast<std::size_t>(y) * ancho_;
      for (int x = 0; x < ancho_; ++x) {
        destino[x] = fila[x] | 0xFF000000u;  // opaque
        guardado[x] = destino[x];
      }
    }
  }
  SDL_UnlockSurface(argb_);
  WebPConfig config;
  ok = ok && configurar(config, cuadros_ == 0) &&
       WebPAnimEncoderAdd(codificador_, &imagen, en_tramo_ * ms_por_cuadro_, &config) != 0;
  if (!ok) {
    const char* motivo = WebPAnimEncoderGetError(codificador_);
    error = motivo != nullptr && *motivo != '\0' ? motivo : "the picture cannot be encoded";
  }
  WebPPictureFree(&imagen);
  if (!ok) {
    return false;
  }
  ++cuadros_;
  ++en_tramo_;
  return en_tramo_ - (con_previo_ ? 1 : 0) < kCuadrosPorTramo || cerrar_tramo(error);
}

bool Animacion::terminar(std::string& error) {
  if (argb_ == nullptr) {
    error = "no animation under way";
    return false;
  }
  if (cuadros_ == 0) {
    error = "no picture was composed in the passes asked for";
    descartar();
    return false;
  }
  const bool ok = (codificador_ == nullptr || cerrar_tramo(error)) && escribir_pendiente(error) &&
                  escribir_cabecera(error) && escritura_.terminar(error);
  if (!ok) {
    descartar();
    return false;
  }
  SDL_FreeSurface(argb_);
  argb_ = nullptr;
  return true;
}

void Animacion::descartar() {
  WebPAnimEncoderDelete(codificador_);  // null is allowed
  codificador_ = nullptr;
  SDL_FreeSurface(argb_);
  argb_ = nullptr;
  pendiente_.clear();
  previo_.clear();
  escritura_.descartar();
}
