// animacion - the composed pictures of a replay written as one animated image
#include "harness/animacion.h"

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

}  // namespace

Animacion::~Animacion() {
  descartar();
}

bool Animacion::abrir(const std::string& ruta, int ancho, int alto, int ms_por_cuadro,
                      std::string& error) {
  descartar();
  WebPAnimEncoderOptions opciones;
  if (WebPAnimEncoderOptionsInit(&opciones) == 0) {
    error = "the WebP library does not match its headers";
    return false;
  }
  opciones.anim_params.loop_count = 0;  // forever, as viewers expect of a short clip
  opciones.allow_mixed = 0;             // never lossy
  // No key frames: each picture is stored as what changed since the one before, which is
  // what keeps a session of hundreds of full-window pictures small.
  opciones.kmin = 0;
  opciones.kmax = 0;
  // A new file beside the target: an older one of that name stays until this one is whole.
  if (!escritura_.abrir(ruta, true, error)) {
    return false;
  }
  codificador_ = WebPAnimEncoderNew(ancho, alto, &opciones);
  // The encoder takes its pixels as 0xAARRGGBB words, whatever the byte order.
  argb_ = SDL_CreateRGBSurface(SDL_SWSURFACE, ancho, alto, 32, 0x00FF0000u, 0x0000FF00u,
                               0x000000FFu, 0);
  if (codificador_ == nullptr || argb_ == nullptr) {
    error = "out of memory";
    descartar();
    return false;
  }
  ancho_ = ancho;
  alto_ = alto;
  ms_por_cuadro_ = ms_por_cuadro;
  cuadros_ = 0;
  return true;
}

bool Animacion::agregar(SDL_Surface* cuadro, std::string& error) {
  if (codificador_ == nullptr || cuadro->w != ancho_ || cuadro->h != alto_) {
    error = "a picture of another size";
    return false;
  }
  // A plain copy into the encoder's channel order (the blit converts; no colour key or alpha
  // is set on the screen's surface).
  SDL_Rect todo{0, 0, static_cast<Uint16>(ancho_), static_cast<Uint16>(alto_)};
  if (SDL_BlitSurface(cuadro, &todo, argb_, &todo) != 0 || SDL_LockSurface(argb_) != 0) {
    error = SDL_GetError();
    return false;
  }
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
      for (int x = 0; x < ancho_; ++x) {
        destino[x] = fila[x] | 0xFF000000u;  // opaque
      }
    }
  }
  SDL_UnlockSurface(argb_);
  WebPConfig config;
  ok = ok && configurar(config, cuadros_ == 0) &&
       WebPAnimEncoderAdd(codificador_, &imagen, static_cast<int>(cuadros_ * ms_por_cuadro_),
                          &config) != 0;
  if (!ok) {
    const char* motivo = WebPAnimEncoderGetError(codificador_);
    error = motivo != nullptr && *motivo != '\0' ? motivo : "the picture cannot be encoded";
  }
  WebPPictureFree(&imagen);
  if (ok) {
    ++cuadros_;
  }
  return ok;
}

bool Animacion::terminar(std::string& error) {
  if (codificador_ == nullptr) {
    error = "no animation under way";
    return false;
  }
  if (cuadros_ == 0) {
    error = "no picture was composed in the passes asked for";
    descartar();
    return false;
  }
  WebPData datos;
  WebPDataInit(&datos);
  // The empty last call gives the last picture its time.
  bool ok = WebPAnimEncoderAdd(codificador_, nullptr, static_cast<int>(cuadros_ * ms_por_cuadro_),
                               nullptr) != 0 &&
            WebPAnimEncoderAssemble(codificador_, &datos) != 0;
  if (!ok) {
    error = WebPAnimEncoderGetError(codificador_);
  } else {
    errno = 0;
    ok = std::fwrite(datos.bytes, 1, datos.size, escritura_.archivo()) == datos.size;
    if (!ok) {
      error = std::strerror(errno != 0 ? errno : EIO);
    }
  }
  WebPDataClear(&datos);
  ok = ok && escritura_.terminar(error);
  if (!ok) {
    descartar();
    return false;
  }
  WebPAnimEncoderDelete(codificador_);
  codificador_ = nullptr;
  SDL_FreeSurface(argb_);
  argb_ = nullptr;
  return true;
}

void Animacion::descartar() {
  WebPAnimEncoderDelete(codificador_);  // null is allowed
  codificador_ = nullptr;
  SDL_FreeSurface(argb_);
  argb_ = nullptr;
  escritura_.descartar();
}
