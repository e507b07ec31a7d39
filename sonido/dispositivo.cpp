// dispositivo - the sounds played on SDL's audio device: the mixer runs in SDL's audio
// thread, the sounds are handed to it under SDL's audio lock
#include "sonido/dispositivo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace {

// Samples in one buffer of the device: about 23 ms, short enough to hear a blast with its
// picture.
constexpr Uint16 kMuestrasBuffer = 512;
// The longest a sound lasts, and a margin: how long the end of a session waits at most for
// the last sounds to be played.
constexpr Uint32 kMsUltimoSonido = 2000;

// The audio libraries under SDL print their own lines while they look for a device that is
// not there; the program says it in one line of its own, so theirs are kept from standard
// error while the device is opened.
class SinMensajes {
 public:
  SinMensajes() {
    std::fflush(stderr);
    guardado_ = dup(STDERR_FILENO);
    const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (guardado_ >= 0 && nulo >= 0) {
      dup2(nulo, STDERR_FILENO);
    }
    if (nulo >= 0) {
      close(nulo);
    }
  }
  ~SinMensajes() {
    std::fflush(stderr);
    if (guardado_ >= 0) {
      dup2(guardado_, STDERR_FILENO);
      close(guardado_);
    }
  }
  SinMensajes(const SinMensajes&) = delete;
  SinMensajes& operator=(const SinMensajes&) = delete;

 private:
  int guardado_ = -1;
};

}  // namespace

bool Dispositivo::abrir(std::string& error) {
  SDL_AudioSpec pedido{};
  pedido.freq = kMuestrasSegundo;
  pedido.format = AUDIO_S16SYS;
  pedido.channels = 1;
  pedido.samples = kMuestrasBuffer;
  pedido.callback = &Dispositivo::llenar;
  pedido.userdata = this;
  {
    SinMensajes sin_mensajes;
    subsistema_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Given no format back, SDL converts to the device's own: the mixer writes the one asked.
    abierto_ = subsistema_ && SDL_OpenAudio(&pedido, nullptr) == 0;
  }
  if (!abierto_) {
    error = SDL_GetError();
    if (error.empty()) {
      error = "no audio driver";
    }
    if (subsistema_) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsistema_ = false;
    }
    return false;
  }
  SDL_PauseAudio(0);
  return true;
}

Dispositivo::~Dispositivo() {
  if (abierto_) {
    terminar_de_sonar();
    SDL_CloseAudio();
  }
  if (subsistema_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void Dispositivo::llenar(void* yo, Uint8* flujo, int bytes) {
  static_cast<Dispositivo*>(yo)->mezclador_.mezclar(reinterpret_cast<std::int16_t*>(flujo),
                                                    bytes / 2);
}

void Dispositivo::entregar(const Senal* senales, int n) {
  if (!abierto_ || n <= 0) {
    return;
  }
  SDL_LockAudio();
  for (int i = 0; i < n; ++i) {
    mezclador_.tocar(senales[i]);
  }
  SDL_UnlockAudio();
}

void Dispositivo::callar() {
  if (!abierto_) {
    return;
  }
  SDL_LockAudio();
  mezclador_.callar();
  SDL_UnlockAudio();
}

void Dispositivo::terminar_de_sonar() {
  const Uint32 t0 = SDL_GetTicks();
  for (;;) {
    SDL_LockAudio();
    // A buffer of silence mixed after the last sound: everything before it was played.
    const bool hecho = mezclador_.sonando() == 0 && mezclador_.callados() > 0;
    SDL_UnlockAudio();
    if (hecho || SDL_GetTicks() - t0 >= kMsUltimoSonido) {
      return;
    }
    SDL_Delay(1);
  }
}
