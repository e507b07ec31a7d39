// control_tiempo - the window's loop of passes with time in the user's hands: pause, steps,
// speed, going back; it only decides when passes are taken, never what a pass does
#pragma once

#include <SDL.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bucle/bucle.h"
#include "formatos/grabacion.h"
#include "formatos/guion.h"
#include "model/escena.h"
#include "render/video.h"
#include "sonido/sonido.h"
#include "tiempo/elegir_archivo.h"
#include "tiempo/maquina_tiempo.h"
#include "tiempo/teclas_tiempo.h"

/// The key that saves the scene to a new file; the simulation ignores it.
inline constexpr SDLKey kTeclaGuardar = SDLK_s;

/// What the loop is given: the user's session (recorded or not) or a recording to replay.
struct SesionVentana {
  Grabacion* grabacion = nullptr;  ///< the user plays and this records, when not null
  const Guion* cinta = nullptr;    ///< a replay: the events come from here, not the user
  std::int64_t primera = 0;        ///< the pass the scene is at: a saved sandbox's, else 0
  std::int64_t limite = 0;         ///< above 0: the run ends once this many passes have run
  bool* perdida = nullptr;         ///< set when a file asked for (S, F12) was not saved
  /// A signal handler's flag: nonzero ends the session where it stands, as quitting does.
  const volatile std::sig_atomic_t* parar = nullptr;
  /// The sounds of the passes played forward go here, when not null; V turns them on and off.
  Sonido* sonido = nullptr;
  /// The O key's list of files to open, when not null; a file opened there ends the session
  /// as quitting does, and is left in it for the next.
  PedidoAbrir* abrir = nullptr;
};

/// Runs the session in the window until it quits, the replay reaches its end while playing,
/// or the limit; returns the passes the session then holds beyond `primera` (fewer than were
/// run when it went back), which no going back passes. In the user's session the S key saves
/// the scene to a new file. False in `ok` when the history could not be kept (out of memory).
std::int64_t jugar_con_tiempo(Bucle& bucle, Escena& escena, Video& video,
                              const SesionVentana& sesion, bool& ok);

/// The same loop a turn at a time, for a shell that hands control back between turns (the web
/// page): empezar once, then paso while sigue, each followed by the wait it returns (in ms),
/// then terminar once; pasadas as jugar_con_tiempo returns it.
class PasosConTiempo {
 public:
  PasosConTiempo(Bucle& bucle, Escena& escena, Video& video, const SesionVentana& sesion);
  ~PasosConTiempo();
  PasosConTiempo(const PasosConTiempo&) = delete;
  PasosConTiempo& operator=(const PasosConTiempo&) = delete;

  /// False when the history could not be started.
  bool empezar();
  bool sigue() const;
  Uint32 paso();
  /// False when the history could not be kept.
  bool terminar();
  std::int64_t pasadas() const;
  /// The pass the scene is at now (behind the newest after going back).
  std::int64_t pasada() const;

 private:
  struct Turnos;
  std::unique_ptr<Turnos> turnos_;
};
