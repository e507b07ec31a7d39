// sonido - the session's sound: the sounds of the passes the user sees played forward, handed
// to where they are played; on and off with a key or --mute. It never changes a pass: it
// reads the scene before and after one
#pragma once

#include <SDL.h>

#include <cstdint>

#include "model/escena.h"
#include "sonido/detectar_senales.h"
#include "sonido/senal.h"

/// The key that turns the sound on and off. The simulation ignores it; no pass takes it and
/// no recording holds it.
inline constexpr SDLKey kTeclaSonido = SDLK_v;

/// Played at most this many sounds each picture's worth of passes: more are not heard apart.
inline constexpr int kSenalesPorCuadro = 6;
/// The passes of a picture.
inline constexpr std::int64_t kPasadasPorCuadroSonido = 10;
/// Faster than this many passes per designed pass, the passes run unseen between pictures
/// and make no sound.
inline constexpr double kVelocidadConSonido = 2.0;

/// Where the sounds go: the audio device's glue, or a test's mixer.
class Salida {
 public:
  virtual ~Salida() = default;
  /// Starts the sounds given; called between passes, never inside one.
  virtual void entregar(const Senal* senales, int n) = 0;
  /// Stops whatever sounds.
  virtual void callar() = 0;
  /// False when there is no device to play on.
  virtual bool disponible() const = 0;
};

class Sonido {
 public:
  /// Sounds go to `salida` (not owned, may be null: nothing is heard); muted from the start
  /// when `mudo`.
  Sonido(Salida* salida, bool mudo) : salida_(salida), activo_(!mudo) {}

  /// Before a pass played forward at `velocidad` passes per designed pass (0 is as fast as
  /// the machine goes): the scene is looked at when the sound is on and the speed is up to
  /// kVelocidadConSonido.
  void antes_de_pasada(Escena& escena, double velocidad);
  /// After it: its sounds handed over.
  void tras_pasada(Escena& escena);

  /// On when it was off and off when it was on; true when on.
  bool alternar();
  bool activo() const { return activo_; }
  bool disponible() const { return salida_ != nullptr && salida_->disponible(); }
  /// The notice for the state the sound is in.
  const char* aviso() const;

 private:
  Salida* salida_;
  bool activo_;
  Detector detector_;
  std::int64_t pasadas_ = 0;  // passes heard in the current picture's worth
  int en_cuadro_ = 0;         // sounds handed over in it
};

/// True for V pressed or let go: the sound's key, which the caller keeps from the pass.
bool es_tecla_sonido(const SDL_Event& evento);
