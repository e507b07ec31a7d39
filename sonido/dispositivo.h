// dispositivo - the sounds played on SDL's audio device: the mixer runs in SDL's audio
// thread, the sounds are handed to it under SDL's audio lock
#pragma once

#include <string>

#include "sonido/mezclador.h"
#include "sonido/sonido.h"

class Dispositivo : public Salida {
 public:
  Dispositivo() = default;
  Dispositivo(const Dispositivo&) = delete;
  Dispositivo& operator=(const Dispositivo&) = delete;
  /// Lets what still sounds play out, then closes the device.
  ~Dispositivo() override;

  /// Opens SDL's audio device and starts it playing (silence until a sound comes). Without
  /// a device, false, and the reason in `error`: the program then plays silently.
  bool abrir(std::string& error);

  void entregar(const Senal* senales, int n) override;
  void callar() override;
  bool disponible() const override { return abierto_; }

 private:
  static void llenar(void* yo, Uint8* flujo, int bytes);
  // Waits until what was handed over has been played, as long as a sound can last.
  void terminar_de_sonar();

  Mezclador mezclador_;
  bool abierto_ = false;
  bool subsistema_ = false;
};
