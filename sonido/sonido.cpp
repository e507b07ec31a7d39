// sonido - the session's sound: the sounds of the passes the user sees played forward, handed
// to where they are played; on and off with a key or --mute
#include "sonido/sonido.h"

#include <algorithm>

void Sonido::antes_de_pasada(Escena& escena, double velocidad) {
  // Without a device nothing is looked at: there is nothing to play on.
  if (activo_ && disponible() && velocidad > 0 && velocidad <= kVelocidadConSonido) {
    detector_.antes(escena);
  }
}

void Sonido::tras_pasada(Escena& escena) {
  if (!activo_ || !disponible()) {
    return;
  }
  Senal senales[kSenalesPorCuadro];
  const int n = detector_.despues(escena, senales, kSenalesPorCuadro - en_cuadro_);
  if (n > 0) {
    salida_->entregar(senales, n);
    en_cuadro_ += n;
  }
  if (++pasadas_ >= kPasadasPorCuadroSonido) {
    pasadas_ = 0;
    en_cuadro_ = 0;
  }
}

bool Sonido::alternar() {
  activo_ = !activo_;
  if (!activo_ && salida_ != nullptr) {
    salida_->callar();
  }
  return activo_;
}

const char* Sonido::aviso() const {
  if (!activo_) {
    return "Sound off";
  }
  return disponible() ? "Sound on" : "Sound on, but there is no audio device";
}

bool es_tecla_sonido(const SDL_Event& evento) {
  return (evento.type == SDL_KEYDOWN || evento.type == SDL_KEYUP) &&
         evento.key.keysym.sym == kTeclaSonido;
}
