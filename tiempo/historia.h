// historia - a session's past: the events its passes took, and snapshots to go back from
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "bucle/bucle.h"
#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "model/escena.h"
#include "render/sin_ver.h"
#include "render/video.h"

/// How snapshots are spaced and thinned. A snapshot is taken every `intervalo` passes or
/// more: as many more as keep the last `ventana` passes' snapshots within `bytes_recientes`.
/// Once older than the window, a snapshot stays only when it lies `intervalo_viejo` passes or
/// more after the one kept before it (more again for large ones, within `bytes_viejos` per
/// `ventana_vieja` passes). Older still, past the first hour, they keep one spacing, at
/// first `intervalo_viejo`, doubled (and every other one dropped) whenever the snapshots and
/// their circles would take more than `bytes_maximos` in all: however long the session, the
/// history stays within it. The start-up's is never dropped, so every pass stays reachable
/// by replaying forward from one before it.
struct PlanInstantaneas {
  std::int64_t intervalo = 100;
  std::int64_t ventana = 180'000;  ///< ten minutes at the designed rate
  std::size_t bytes_recientes = std::size_t{24} << 20;
  std::int64_t intervalo_viejo = 3'000;
  std::int64_t ventana_vieja = 900'000;  ///< the other fifty minutes of an hour
  std::size_t bytes_viejos = std::size_t{32} << 20;
  std::size_t bytes_maximos = std::size_t{128} << 20;
  /// What a rewind's way back may keep beyond the rest (Historia::volver_a).
  std::size_t bytes_camino = std::size_t{16} << 20;
};

/// The past of one session, from its start-up: the events its passes acted on, at the pass
/// that took each, and snapshots of its state. Going to a pass restores the nearest snapshot
/// at or before it and runs the passes from there with the events they took, silently.
class Historia {
 public:
  explicit Historia(const PlanInstantaneas& plan = PlanInstantaneas());
  ~Historia();
  Historia(const Historia&) = delete;
  Historia& operator=(const Historia&) = delete;

  /// Starts the past at the state given, the session's start-up (pasada 0): its snapshot is
  /// the first; a timeline already loaded stays. False when the layer's plain picture cannot
  /// be made.
  bool empezar(const Bucle& bucle, std::int64_t pasada, Escena& escena, Video& video);

  /// A replay's timeline in place of the events noted so far: each event at the pass that
  /// takes it, one event a pass.
  void cargar(const Guion& guion);

  /// The event that the pass numbered pasada took and acted on (no other kind is needed).
  void anotar(std::int64_t pasada, const SDL_Event& evento);

  /// After a pass, pasada passes having run: a snapshot when one is due; the old thinned.
  void tras_pasada(const Bucle& bucle, std::int64_t pasada, Escena& escena, const Video& video);

  /// The state after `destino` passes, which no event of the timeline may lie beyond: the
  /// nearest snapshot restored (or the present kept, when it lies between that and destino),
  /// then the passes to destino run with their events, no console line printed and no
  /// picture shown. The help and the notices stay as they were. False when memory runs out.
  bool ir_a(std::int64_t destino, Bucle& bucle, std::int64_t& pasada, Escena& escena, Video& video);

  /// As ir_a, for a rewind that goes on back `paso` passes a picture: the passes run on the
  /// way to destino leave a snapshot at the passes the next pictures will show (destino less
  /// a multiple of paso), so those pictures restore one and run nothing. Where a stretch
  /// between the session's snapshots has more pictures than fit twice over in the plan's
  /// bytes_camino, only one picture in cuadros_por_peldano() keeps one (a rung), and the
  /// others run the few passes from the rung above them. When room is short, what lies ahead
  /// of the picture shown goes first, then what lies farthest below.
  bool volver_a(std::int64_t destino, std::int64_t paso, Bucle& bucle, std::int64_t& pasada,
                Escena& escena, Video& video);
  std::int64_t cuadros_por_peldano() const { return cada_camino_; }

  /// While a rewind stands at `actual` (pass paso back a picture), or a paused session that
  /// may rewind from there, time to spare: the way back below is made ready (the scene where
  /// it stands kept first), the passes to the next rung not ready run from the snapshot
  /// before it until the ticks reach `plazo`, leaving the rungs on the way; then the scene is
  /// put back at actual as it was. It takes only the room left in the budget and readies the
  /// stretch it stands in and the one below, no deeper. False when memory runs out.
  bool preparar_vuelta(std::int64_t actual, std::int64_t paso, Uint32 plazo, Bucle& bucle,
                       std::int64_t& pasada, Escena& escena, Video& video);

  /// Where a scene's circles stand in the record the history keeps of them. The history's own
  /// is the shown scene's; a scene run ahead of it keeps its own here.
  struct Cursor {
    std::size_t generacion = kSinGeneracion;  ///< none yet: the scene was never put anywhere
    std::uint64_t vaciados = 0;
  };
  static constexpr std::size_t kSinGeneracion = static_cast<std::size_t>(-1);

  /// A second scene, run ahead of the shown one through a timeline no one changes (a
  /// replay's): first put at the newest snapshot when it stands nowhere yet or behind it (the
  /// shown scene went past it), then its passes run towards destino until the ticks reach
  /// plazo, silently, leaving the snapshots that playing them leaves; at destino, the
  /// timeline's end, one snapshot more there. The shown scene's circles and snapshots are
  /// left as they were. False when memory runs out.
  bool adelantar(std::int64_t destino, Uint32 plazo, Bucle& bucle, std::int64_t& pasada,
                 Escena& escena, Video& video, Cursor& cursor);
  /// The pass of the newest snapshot.
  std::int64_t ultima_guardada() const;

  /// Forgets what came after `pasada` passes, where the scene now is: the events of the
  /// passes from pasada on and the snapshots after it.
  void cortar(std::int64_t pasada, Escena& escena);

  /// The pass of the nearest snapshot at or before destino, where going there starts; -1 for
  /// none.
  std::int64_t guardada_antes_de(std::int64_t destino) const;

  /// The events kept, at the passes that took them.
  const Guion& linea() const { return linea_; }
  /// The passes of the snapshots kept, oldest first.
  std::vector<std::int64_t> pasadas_guardadas() const;
  /// What the snapshots and the circles they share take in memory: at most the plan's
  /// bytes_maximos once the first hour's fit in it.
  std::size_t bytes() const;
  /// What the snapshots of the way back take, beyond bytes().
  std::size_t bytes_camino() const { return bytes_camino_; }
  /// The spacing the snapshots past the first hour keep now.
  std::int64_t intervalo_antiguo_actual() const { return paso_antiguo_; }
  /// The passes between snapshots the plan asks for now, and once they are old: both grow
  /// with the size of the last snapshot.
  std::int64_t intervalo_actual() const;
  std::int64_t intervalo_viejo_actual() const;
  /// The bytes of the last snapshot taken, its circles left out.
  std::size_t bytes_ultima() const;
  /// The stand-in the passes played unseen compose on, made by empezar.
  const Suplente& suplente() const { return suplente_; }

 private:
  struct Guardada {
    Instantanea instantanea;  ///< without its circles, which generaciones_ hold
    std::size_t generacion;   ///< the circles: a prefix of this generation's
    std::size_t circulos;     ///< of this many
    std::size_t bytes;
  };
  /// The circles placed from a wipe (or the start-up) to the next, in order.
  struct Generacion {
    std::vector<Circulo> circulos;
  };

  Guardada capturar(const Bucle& bucle, std::int64_t pasada, Escena& escena, const Video& video);
  void tomar_instantanea(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                         const Video& video);
  /// A snapshot of the way back at this pass, others let go beyond the budget as volver_a
  /// says.
  void tomar_instantanea_camino(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                                const Video& video);
  /// The way back's rungs for a rewind at destino going back paso passes a picture: one
  /// picture in cada_camino_ keeps a snapshot, as few as let this stretch's and the next's
  /// fit in the way back's budget together.
  void fijar_escalera(std::int64_t destino, std::int64_t paso);
  void soltar_camino(std::map<std::int64_t, Guardada>::iterator i);
  /// Whether the way back keeps a snapshot at this pass.
  bool peldano(std::int64_t pasada) const;
  /// The session's snapshots (not the way back's) at or before destino and after it.
  void vecinas(std::int64_t destino, const Guardada*& antes, const Guardada*& despues) const;
  /// Brings the current generation up to the circles l1 holds, a new one after a wipe.
  void seguir_circulos(Escena& escena);
  /// Drops the old snapshots that the thinning does not keep.
  void aclarar(std::int64_t pasada);
  /// Fewer snapshots, the oldest first; false when no stretch can lose one.
  bool reducir();
  /// The oldest snapshots at twice their spacing, the first kept; the circles that no
  /// snapshot needs any more let go.
  void espaciar_antiguas();
  void soltar_generaciones();
  /// The newest snapshot kept, and the newest of those past the window (null when none).
  const Guardada& ultima() const;
  const Guardada* ultima_vieja() const;
  bool restaurar_guardada(const Guardada& g, Bucle& bucle, std::int64_t& pasada, Escena& escena,
                          Video& video);
  const Guardada* anterior_o_igual(std::int64_t destino) const;
  std::int64_t intervalo_para(std::size_t bytes) const;
  std::int64_t intervalo_viejo_para(std::size_t bytes) const;
  SDL_Surface* base(bool marco, Video& video);

  PlanInstantaneas plan_;
  Guion linea_;
  std::deque<Guardada> antiguas_;   ///< past the first hour, paso_antiguo_ apart
  std::deque<Guardada> viejas_;     ///< beyond the window, within the hour, thinned
  std::deque<Guardada> recientes_;  ///< within the window, oldest first
  std::int64_t paso_antiguo_ = 0;   ///< doubled each time antiguas_ are thinned
  std::vector<Generacion> generaciones_;
  std::size_t generacion_ = 0;                     ///< the generation of l1's circles
  std::size_t generacion_ajena_ = kSinGeneracion;  ///< the shown scene's, while another runs
  std::uint64_t vaciados_ = 0;                     ///< l1's wipe count when last seen
  std::size_t bytes_ = 0;                          ///< of the snapshots kept
  std::map<std::int64_t, Guardada> camino_;        ///< a rewind's way back, by pass
  std::size_t bytes_camino_ = 0;
  std::int64_t paso_camino_ = 0;         ///< while the way back is made: its paso,
  std::int64_t base_camino_ = 0;         ///< the pass its pictures are paso apart below,
  std::int64_t mostrada_camino_ = 0;     ///< the pass of the rewind's picture shown,
  std::int64_t cada_camino_ = 1;         ///< one in this many of them a rung, that is
  std::int64_t resto_camino_ = 0;        ///< those whose picture count from 0 it divides,
  std::int64_t suelo_camino_ = 0;        ///< and readied down to this pass, no further
  Uint32 plazo_ = 0;                     ///< and when to stop running passes (0: at the pass asked)
  Suplente suplente_;                    ///< the screen while passes are replayed unseen
  SDL_Surface* base_marco_ = nullptr;    ///< the plain layer with its border,
  SDL_Surface* base_desnuda_ = nullptr;  ///< and as a wipe leaves it
};
