// maquina_tiempo - what the time controls decide, without SDL: pause, steps, speed, going
// back, the time bar's press and drag and its text, taking over the kept future, and what the
// window's loop does next turn. It is given keys, pointer positions and where the session
// stands, and answers with what the loop is to carry out; the loop feeds it and draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tiempo/accion_tiempo.h"

/// Passes in a jump back: 5 seconds at the designed 3 ms a pass.
inline constexpr std::int64_t kPasadasSalto = 1667;

/// The speeds, slowest first, as passes per designed pass; the last runs as fast as the
/// machine allows. The designed rate is kVelocidadNormal.
inline constexpr double kVelocidades[] = {0.125, 0.25, 0.5, 1, 2, 4, 8, 0};
inline constexpr int kVelocidadNormal = 3;

/// Passes gone back per picture while rewinding at the designed rate: the session's own pace.
inline constexpr std::int64_t kPasadasPorCuadro = 10;

/// The designed time between two pictures, in ms: a picture every ten designed passes.
inline constexpr std::uint32_t kMsCuadro = 30;

/// Whether tick a comes before tick b, across the wrap of a 32-bit millisecond count.
bool antes_que(std::uint32_t a, std::uint32_t b);

/// The time bar's line is padded to this many characters: one width whatever its numbers, so
/// that the passes along it stay where they are.
inline constexpr std::size_t kColumnasBarra = 84;

/// The time of a pass at the designed rate, in whole tenths of a second: `m:ss.t`, and
/// `h:mm:ss.t` from the first hour on.
std::string tiempo_de_pasada(std::int64_t pasada);

/// What the user did, as far as the time controls care.
enum class Entrada {
  tecla_pulsada,
  tecla_soltada,
  boton_pulsado,
  boton_soltado,
  movimiento,
  otra,
};

/// Where the time bar sits on the screen, in pixels.
struct RectBarra {
  int x = 0, y = 0, w = 0, h = 0;
};

/// What the loop does with its next turn.
enum class Turno {
  rebobinar,  ///< J held: an earlier picture
  esperar,    ///< paused or at a replay's end: input looked at, steps taken
  jugar,      ///< passes at the chosen speed
};

/// What a time key asks of the loop beyond the machine's own state, in this order.
struct Orden {
  bool soltar_pausa = false;      ///< the simulation is told what the user holds now
  bool reiniciar_ritmo = false;   ///< the pacing counts again from now
  std::int64_t ir_a = -1;         ///< the session goes to this pass (none below 0)
  bool pausar_al_llegar = false;  ///< and pauses once there
};

/// The time controls' state: where the session stands between its first and newest pass,
/// and what the user asked of time.
class MaquinaTiempo {
 public:
  /// A session at `primera` whose newest pass is `fin`; a replay's end is its recording's.
  MaquinaTiempo(std::int64_t primera, std::int64_t fin, bool replay);

  std::int64_t pasada() const { return n_; }
  std::int64_t fin() const { return fin_; }
  std::int64_t primera() const { return primera_; }
  bool replay() const { return replay_; }
  bool en_pausa() const { return pausa_; }
  bool rebobinando() const { return atras_; }
  bool sale() const { return salir_; }
  bool usada() const { return usado_; }
  int velocidad() const { return velocidad_; }
  /// Passes per designed pass at the chosen speed; 0 for as fast as the machine allows.
  double ritmo() const { return kVelocidades[velocidad_]; }

  /// The session went back: the passes up to its newest are kept and play again.
  bool detras() const { return !replay_ && n_ < fin_; }
  /// A replay at its end: the recording's last pass, or its simulation ended (`corriendo`
  /// false).
  bool al_final(bool corriendo) const { return replay_ && (n_ >= fin_ || !corriendo); }

  /// Whether the loop goes on: not once quitting was asked, a signal came (`parado`), the
  /// `limite` of passes beyond the first ran (0: none), the last pass was reached or the
  /// history failed (`ok` false); a replay that reached its end while playing ends, the
  /// user's session while its simulation runs.
  bool sigue(bool corriendo, bool parado, std::int64_t limite, bool ok) const;
  Turno turno(bool corriendo) const;
  /// Whether a pass may be taken now: none once quitting, rewinding, paused with no step
  /// asked for, or at a replay's end.
  bool toma_pasada(bool corriendo) const;
  /// Whether a turn spent waiting waits before the next.
  bool espera(bool corriendo) const;

  /// The history put the session at pass n.
  void situar(std::int64_t n) { n_ = n; }
  /// A pass ran: the session is one on, and its newest pass follows it in the user's session.
  void avanzar();
  /// The user took over at the pass the session stands at: what came after it is gone.
  /// Returns the passes dropped.
  std::int64_t tomar_mando();
  /// Going somewhere in time shows the bar from then on.
  void usar() { usado_ = true; }
  void pausar() { pausa_ = true; }
  void quitar() { salir_ = true; }

  /// A time key pressed: the machine's state changes and the loop is told what to do.
  Orden tecla(AccionTiempo accion);
  /// Having worked a time key in the input of a turn that took no pass, whether the rest of
  /// the input waits: for the passes once a paused session plays again (not in a replay),
  /// and for after a step asked for.
  bool deja_de_leer(bool leido_en_pausa) const;
  /// J let go while rewinding: the session stays paused where it went back to. True when it
  /// was rewinding.
  bool soltar_atras();
  /// J let go, as an event a pass takes: no more rewinding.
  void dejar_de_rebobinar() { atras_ = false; }

  /// Whether a step was asked for while paused.
  bool pide_paso() const { return pasos_ != 0; }
  /// Whether the pass about to run ends the step asked for: a step of one pass does, a step
  /// on to the next picture ends at the pass that composes it (`compone`).
  bool paso_acaba(bool compone) const { return pasos_ > 0 || compone; }
  void olvidar_pasos() { pasos_ = 0; }

  /// J held: how many passes back each picture goes at the chosen speed.
  std::int64_t paso_atras() const;
  /// A rewind's picture went up at tick `mostrado` (`primero` of its rewind or not); the
  /// tick the next one is due. Each is due kMsCuadro after the one before it was due, not
  /// after it went up, so a late turn is not carried into the next picture; the first, and
  /// one late by half a picture or more, count from themselves.
  std::uint32_t cuadro_atras_mostrado(bool primero, std::uint32_t mostrado);

  /// An input behind the newest pass that takes the user's hands there: a key the
  /// simulation knows (`de_la_simulacion`) that is no time key, or a button pressed; never
  /// pointer motion nor letting go, and not while rewinding.
  bool toma_el_mando(Entrada entrada, int tecla, bool de_la_simulacion) const;

  /// A press on the bar while it shows (`barra`), the drag after it and its release are the
  /// bar's: the session pauses and is to go to the pass under the pointer. True when the
  /// input was the bar's.
  bool puntero(Entrada entrada, int x, int y, const RectBarra& barra, bool visible);
  /// The pass the bar was taken to, once; below 0 when none is waiting.
  std::int64_t tomar_objetivo();
  /// The pass under x on the bar: its left edge the session's first, its right its newest.
  std::int64_t pasada_en(int x, const RectBarra& barra) const;

  /// The bar's line, padded to kColumnasBarra; empty until the time controls are used.
  std::string texto_barra(bool corriendo) const;
  /// Where the session stands along the bar, 0 to 1; below 0 while the bar has no mark.
  double parte_barra() const;

 private:
  std::int64_t primera_;
  std::int64_t n_;
  std::int64_t fin_;
  bool replay_;
  int velocidad_ = kVelocidadNormal;
  int pasos_ = 0;  // paused: 1 for one pass, -1 for the next picture
  bool pausa_ = false;
  bool atras_ = false;
  bool usado_ = false;          // the time controls have been used: the bar shows
  bool arrastre_ = false;       // the time bar is being dragged
  std::int64_t objetivo_ = -1;  // the pass the bar was taken to, until the session goes there
  std::uint32_t debido_ = 0;    // when a rewind's next picture is due
  bool salir_ = false;
};
