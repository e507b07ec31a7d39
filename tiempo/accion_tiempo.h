// accion_tiempo - what each time key does, as the time controls see it: no SDL here, the
// keys' own list is in teclas_tiempo.cpp
#pragma once

/// What a time key does.
enum class AccionTiempo {
  ninguna,      ///< not a time key
  pausa,        ///< pause / play
  cuadro,       ///< paused: on to the next picture
  pasada,       ///< paused: on by one pass
  mas_lenta,    ///< one speed slower
  mas_rapida,   ///< one speed faster
  normal,       ///< the designed speed
  atras,        ///< held: back through the session
  salto_atras,  ///< back 5 seconds
  inicio,       ///< back to the session's first pass
  fin,          ///< the newest pass, or a replay's end; paused there
};

/// The action of a key, given as SDL's key code; ninguna for a key the time controls leave
/// to the simulation. Defined beside the keys' names, from the one list of the time keys.
AccionTiempo accion_de_tecla(int tecla);
