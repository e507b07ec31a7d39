// control_tiempo - the window's loop of passes with time in the user's hands: pause, steps,
// speed, going back; it only decides when passes are taken, never what a pass does
#include "tiempo/control_tiempo.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>

#include "base/citar.h"
#include "base/entero.h"
#include "bucle/ayuda.h"
#include "bucle/pasada.h"
#include "formatos/guardado.h"
#include "formatos/instantanea.h"
#include "render/ayuda.h"
#include "render/cuadro.h"
#include "render/mostrar.h"
#include "render/sin_ver.h"
#include "tiempo/adelantar.h"
#include "tiempo/captura.h"
#include "tiempo/fundir_movimientos.h"
#include "tiempo/historia.h"
#include "tiempo/mando.h"

namespace {

// The designed pass (a picture every ten of them: kMsCuadro).
constexpr double kMsPasada = 3.0;
// The work between two pictures of a long jump forward.
constexpr std::int64_t kMsTramo = 25;
// What readying a rewind's next pictures costs beyond its passes: two restores and slack.
constexpr Uint32 kMsPreparar = 12;
// How often a paused window looks at its input.
constexpr Uint32 kMsEspera = 10;

// The scene between two passes into a new file of the working folder, where the program
// reads its bitmaps and a person finds it next to what they ran; a notice names it. A file
// not saved is said in the window and on standard error, with the folder and the reason;
// false then.
bool guardar_escena(const Bucle& bucle, std::int64_t pasada, Escena& escena, Video& video) {
  std::string ruta;
  std::string error;
  const bool ok =
      guardar_nuevo(capturar(bucle, pasada, escena, video), std::time(nullptr), ruta, error);
  if (ok) {
    video.ayuda.aviso = "Saved " + ruta + " (sandbox --open " + ruta + ")";
  } else {
    const std::string carpeta = carpeta_de_trabajo();
    std::cerr << "sandbox: cannot save the sandbox in " << citar(carpeta) << ": " << error << '\n';
    video.ayuda.aviso = "Not saved in " + carpeta + ": " + error;
  }
  video.ayuda.aviso_pasadas = kPasadasAviso;
  return ok;
}

bool pide_guardar(const SDL_Event& evento) {
  return evento.type == SDL_KEYDOWN && evento.key.keysym.sym == kTeclaGuardar;
}

// Entrada as the time controls see an SDL event.
Entrada entrada_de(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      return Entrada::tecla_pulsada;
    case SDL_KEYUP:
      return Entrada::tecla_soltada;
    case SDL_MOUSEBUTTONDOWN:
      return Entrada::boton_pulsado;
    case SDL_MOUSEBUTTONUP:
      return Entrada::boton_soltado;
    case SDL_MOUSEMOTION:
      return Entrada::movimiento;
    default:
      return Entrada::otra;
  }
}

// The window's side of the time controls: it feeds the machine SDL's events and the
// session's state, carries out what it decides with the history and the pass, and draws.
class Reloj {
 public:
  Reloj(Bucle& bucle, Escena& escena, Video& video, const SesionVentana& sesion)
      : bucle_(bucle),
        escena_(escena),
        video_(video),
        sesion_(sesion),
        maquina_(sesion.primera, sesion.cinta != nullptr ? sesion.cinta->pasadas : sesion.primera,
                 sesion.cinta != nullptr) {
    if (sesion.cinta != nullptr) {
      historia_.cargar(*sesion.cinta);
    }
  }
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;

  bool correr() {
    if (!empezar()) {
      return false;
    }
    while (sigue()) {
      const Uint32 espera = paso();
      if (espera > 0) {
        SDL_Delay(espera);
      }
    }
    return terminar();
  }

  bool empezar() {
    if (!historia_.empezar(bucle_, maquina_.pasada(), escena_, video_)) {
      return false;
    }
    reiniciar_ritmo();
    return true;
  }

  bool sigue() const { return maquina_.sigue(bucle_.corriendo, parado(), sesion_.limite, ok_); }

  // One turn of the loop; the milliseconds to wait before the next.
  Uint32 paso() {
    const Turno turno = maquina_.turno(bucle_.corriendo);
    if (turno == Turno::rebobinar) {
      return rebobinar();
    }
    const bool quieta = turno == Turno::esperar;
    Uint32 espera = quieta ? esperar() : jugar();
    // Standing still, the spare time first readies the way back below, for J's first
    // pictures; a replay's then runs its scene ahead, for the jumps to land near their pass.
    if (quieta && maquina_.en_pausa() && !maquina_.rebobinando() && ok_) {
      espera = preparar_en_pausa(espera);
    }
    return replay() && !maquina_.rebobinando() && ok_
               ? adelanto_.usar_espera(espera, historia_, escena_, video_, maquina_.fin(), ok_)
               : espera;
  }

  bool terminar() {
    // Ended behind its newest pass, the user's session first runs through what it kept:
    // the dump and the recording's run line are the newest pass's, and nothing kept is lost.
    if (ok_ && maquina_.detras()) {
      ir_a(maquina_.fin(), false);
    }
    return ok_;
  }

  std::int64_t pasadas() const {
    return (maquina_.replay() ? maquina_.pasada() : maquina_.fin()) - sesion_.primera;
  }

  std::int64_t en_pasada() const { return maquina_.pasada(); }

 private:
  bool replay() const { return maquina_.replay(); }
  bool parado() const { return sesion_.parar != nullptr && *sesion_.parar != 0; }
  bool al_final() const { return maquina_.al_final(bucle_.corriendo); }
  bool detras() const { return maquina_.detras(); }

  // The event the timeline holds for the pass about to run, or null.
  const SDL_Event* evento_de_linea(SDL_Event& evento) const {
    const auto& ev = historia_.linea().eventos;
    const std::int64_t n = maquina_.pasada();
    const auto t = std::lower_bound(
        ev.begin(), ev.end(), n, [](const EventoGuion& g, std::int64_t p) { return g.pasada < p; });
    if (t != ev.end() && t->pasada == n) {
      evento = t->evento;
      return &evento;
    }
    return nullptr;
  }

  // The user's event for the pass about to run, from what they hold or SDL's queue; null for
  // none, and for a press the time bar took.
  const SDL_Event* evento_del_usuario(SDL_Event& evento, bool& de_la_barra) {
    if (mando_.siguiente(evento)) {
      return &evento;
    }
    fundir_movimientos();
    if (leer_evento(video_.muestra, video_.pantalla, evento) != 1) {
      return nullptr;
    }
    // A press on the time bar is the bar's, V the sound's, the O key the list's.
    de_la_barra = atender_barra(evento) || atender_sonido(evento) || atender_lista(evento);
    return de_la_barra ? nullptr : &evento;
  }

  // One pass as the program plays it, with the event it takes.
  void una_pasada(bool mostrar_cuadro) {
    SDL_Event evento;
    const SDL_Event* e = nullptr;
    if ((replay() || detras()) && !maquina_.en_pausa()) {
      // The user's input acts on time, on the help, on quitting, and may take over; a
      // step's input is read before it.
      atender_entrada(false);
    }
    // What the input did may leave no pass to take here: a quit, a pause, a rewind, or a jump
    // to a replay's end.
    if (!maquina_.toma_pasada(bucle_.corriendo)) {
      return;
    }
    const bool repetida = replay() || detras();
    bool del_usuario = false;
    if (repetida) {
      // The timeline holds each event at the pass that takes it.
      e = evento_de_linea(evento);
    } else {
      bool de_la_barra = false;
      e = evento_del_usuario(evento, de_la_barra);
      if (de_la_barra) {
        // A press on the time bar, V or O: no pass takes it.
        return;
      }
      if (e != nullptr) {
        const std::int64_t antes = maquina_.pasada();
        tomar_en_pasada(*e);
        // A jump took the session elsewhere: this pass is not the one the key came to.
        if (maquina_.pasada() != antes || maquina_.sale()) {
          return;
        }
        del_usuario = true;
      }
    }
    correr_pasada(e, mostrar_cuadro, repetida && !replay());
    if (del_usuario && pide_guardar(*e) &&
        !guardar_escena(bucle_, maquina_.pasada(), escena_, video_)) {
      // The pass took the key as one it ignores; the state after it is saved.
      perder_salida();
    }
  }

  // The pass itself, seen or not; `de_lo_guardado` for a pass of the kept future, whose
  // console lines were printed when it first ran.
  void correr_pasada(const SDL_Event* e, bool mostrar_cuadro, bool de_lo_guardado) {
    if (compone(bucle_)) {
      poner_barra();
    }
    {
      // At high speed the pictures nobody sees go to the history's stand-in.
      const SinVer sin_ver(video_, historia_.suplente(), !mostrar_cuadro);
      if (sesion_.sonido != nullptr) {
        sesion_.sonido->antes_de_pasada(escena_, maquina_.ritmo());
      }
      dar_pasada(bucle_, escena_, video_, e, de_lo_guardado ? nullptr : &std::cout);
      if (sesion_.sonido != nullptr) {
        sesion_.sonido->tras_pasada(escena_);
      }
    }
    maquina_.avanzar();
    historia_.tras_pasada(bucle_, maquina_.pasada(), escena_, video_);
    if (de_lo_guardado && maquina_.pasada() == maquina_.fin()) {
      // Back at the newest pass: the user's input is the passes' again, what they hold first.
      mando_.volver(historia_.linea().eventos, maquina_.pasada(), escena_.mx, escena_.my);
      if (!maquina_.en_pausa()) {
        mando_.soltar_pausa();
      }
    }
  }

  // A new branch at the pass the session stands at: the kept future is dropped from the
  // history and from the recording, which goes on from here; the simulation is first told
  // what the user holds, as after a pause.
  void tomar_mando() {
    const std::int64_t n = maquina_.pasada();
    mando_.volver(historia_.linea().eventos, n, escena_.mx, escena_.my);
    historia_.cortar(n, escena_);
    if (sesion_.grabacion != nullptr) {
      sesion_.grabacion->cortar(n);
      vigilar_grabacion();
    }
    const std::int64_t reemplazadas = maquina_.tomar_mando();
    char texto[128];
    std::snprintf(texto, sizeof texto,
                  "New branch at pass %lld: %lld passes after it replaced (%s)",
                  static_cast<long long>(n), static_cast<long long>(reemplazadas),
                  tiempo_de_pasada(reemplazadas).c_str());
    avisar(video_.ayuda, texto);
    redibujar_ = true;
    if (!maquina_.en_pausa()) {
      mando_.soltar_pausa();
    }
  }

  // The user's event a pass takes: a time key acts here and is nothing to the pass.
  void tomar_en_pasada(const SDL_Event& e) {
    // The picture on the screen, before this pass's event hides the panel.
    bool fallida = false;
    atender_captura(e, video_, fallida);
    if (fallida) {
      perder_salida();
    }
    if (e.type == SDL_KEYDOWN && tecla_de_tiempo(e.key.keysym.sym)) {
      tecla(e.key.keysym.sym);
    } else if (e.type == SDL_KEYUP && e.key.keysym.sym == kTeclaAtras) {
      maquina_.dejar_de_rebobinar();
    }
    const std::int64_t n = maquina_.pasada();
    if (sesion_.grabacion != nullptr) {
      sesion_.grabacion->anotar(n, e);
      vigilar_grabacion();
    }
    if (!linea_de_evento(n, e).empty()) {
      historia_.anotar(n, e);
    }
    mando_.entregado(e);
  }

  Uint32 jugar() {
    const double v = maquina_.ritmo();
    const Uint32 t_inicio = SDL_GetTicks();
    const bool rapido = v == 0 || v > 1;
    // At high speed the window shows a picture at the designed rate; the passes compose
    // every one of theirs all the same, into a surface nobody sees.
    const bool mostrar = !rapido || !compone(bucle_) || t_inicio - ultimo_cuadro_ >= kMsCuadro;
    if (compone(bucle_) && mostrar) {
      ultimo_cuadro_ = t_inicio;
    }
    una_pasada(mostrar);
    if (v == 1) {
      return espera_tras_pasada(t_inicio);
    }
    if (v == 0) {
      return 0;
    }
    ++pasadas_ritmo_;
    const double debido = static_cast<double>(SDL_GetTicks() - t0_ritmo_) * v / kMsPasada;
    const double adelanto = static_cast<double>(pasadas_ritmo_) - debido;
    if (adelanto > 0) {
      return static_cast<Uint32>(entero_truncado(adelanto * kMsPasada / v)) + (v < 1 ? 0 : 1);
    }
    if (adelanto < -100) {
      // Far behind: the machine cannot keep this speed; no burst to catch up.
      reiniciar_ritmo();
    }
    return 0;
  }

  void reiniciar_ritmo() {
    t0_ritmo_ = SDL_GetTicks();
    pasadas_ritmo_ = 0;
  }

  // Paused, or at a replay's end: the picture stays, the input is looked at. The wait comes
  // after the steps, which run only when no wait is asked for.
  Uint32 esperar() {
    atender_entrada(true);
    // Where the time bar was pressed or dragged to, once a picture: its newest position.
    ir_al_objetivo();
    if (redibujar_) {
      mostrar();
    }
    const Uint32 espera = maquina_.espera(bucle_.corriendo) ? kMsEspera : 0;
    // Steps asked for while paused.
    while (maquina_.pide_paso() && !maquina_.sale() && !parado() && !maquina_.rebobinando() &&
           !al_final() && bucle_.corriendo && maquina_.pasada() < kMaxPasada) {
      if (!detras()) {
        mando_.soltar_pausa();
      }
      // On to the next picture: the passes up to the one that composes it.
      const bool ultima = maquina_.paso_acaba(compone(bucle_));
      una_pasada(false);
      if (ultima) {
        maquina_.olvidar_pasos();
      }
      redibujar_ = true;
    }
    maquina_.olvidar_pasos();
    if (redibujar_) {
      mostrar();
    }
    return espera;
  }

  // Paused: a wait of espera ms, less what readying the way back below took of it.
  Uint32 preparar_en_pausa(Uint32 espera) {
    const Uint32 t = SDL_GetTicks();
    const std::int64_t paso = maquina_.paso_atras();
    std::int64_t n = maquina_.pasada();
    if (espera <= 1 || n - paso <= sesion_.primera) {
      return espera;
    }
    if (!historia_.preparar_vuelta(n, paso, t + espera - 1, bucle_, n, escena_, video_)) {
      ok_ = false;
    }
    maquina_.situar(n);
    const Uint32 gastado = SDL_GetTicks() - t;
    return gastado < espera ? espera - gastado : 0;
  }

  // J held: earlier pictures at the designed picture rate, as far back as the speed says.
  Uint32 rebobinar() {
    atender_entrada(true);
    if (!maquina_.rebobinando() || maquina_.sale()) {
      return 0;
    }
    const std::int64_t paso = maquina_.paso_atras();
    // The picture made last turn goes up first, on time whatever making the next one costs;
    // the first of a rewind is made and shown at once. The session then stands at the next
    // one, made and not yet shown (letting go of J shows it).
    const bool primera = compuesto_ != maquina_.pasada();
    if (primera) {
      volver(std::max(sesion_.primera, maquina_.pasada() - paso), paso);
      mostrar();
    } else {
      exhibir();
    }
    const Uint32 debido = maquina_.cuadro_atras_mostrado(primera, ultimo_cuadro_);
    volver(std::max(sesion_.primera, maquina_.pasada() - paso), paso);
    componer();
    compuesto_ = maquina_.pasada();
    // Time to spare before the next picture readies the ones after it.
    std::int64_t n = maquina_.pasada();
    if (antes_que(SDL_GetTicks() + kMsPreparar, debido) && n - paso > sesion_.primera &&
        !historia_.preparar_vuelta(n, paso, debido - kMsPreparar, bucle_, n, escena_, video_)) {
      ok_ = false;
    }
    maquina_.situar(n);
    const Uint32 ahora = SDL_GetTicks();
    return antes_que(ahora, debido) ? debido - ahora : 0;
  }

  // Goes to pass p; what came after it stays, to play again or be replaced. A long way
  // forward through passes no snapshot holds (a replay's end, far ahead) goes a stretch at a
  // time, each about a picture's worth of work, with a picture between and quitting heard.
  void ir_a(std::int64_t p, bool a_la_vista = true) {
    maquina_.usar();
    while (ok_) {
      std::int64_t n = maquina_.pasada();
      const std::int64_t desde = std::max(n, historia_.guardada_antes_de(p));
      const std::int64_t meta = a_la_vista && p > desde + tramo_ ? desde + tramo_ : p;
      const Uint32 t = SDL_GetTicks();
      // The last stretch of a jump in sight leaves the way back below its pass ready, as a
      // rewind does: J pressed on arrival shows its first pictures on time.
      const bool llegada =
          a_la_vista && meta == p
              ? historia_.volver_a(meta, maquina_.paso_atras(), bucle_, n, escena_, video_)
              : historia_.ir_a(meta, bucle_, n, escena_, video_);
      maquina_.situar(n);
      if (!llegada) {
        ok_ = false;
        return;
      }
      if (meta == p) {
        break;
      }
      // The next stretch sized to take about kMsTramo.
      const std::int64_t ms = std::max<std::int64_t>(1, SDL_GetTicks() - t);
      tramo_ = std::clamp<std::int64_t>(tramo_ * kMsTramo / ms, kPasadasPorCuadro, 1'000'000);
      mostrar();
      quitar_si_pide();
      if (maquina_.sale()) {
        break;
      }
    }
    redibujar_ = true;
    reiniciar_ritmo();
  }

  // Back to p, a rewind's picture: the next ones, paso apart below it, are kept on the way.
  void volver(std::int64_t p, std::int64_t paso) {
    maquina_.usar();
    std::int64_t n = maquina_.pasada();
    if (!historia_.volver_a(p, paso, bucle_, n, escena_, video_)) {
      ok_ = false;
    }
    maquina_.situar(n);
    redibujar_ = true;
    reiniciar_ritmo();
  }

  // A line of the recording that could not be written is told at once, in the window and on
  // standard error; the session plays on, and the program ends with status 1.
  void vigilar_grabacion() {
    std::string aviso;
    if (sesion_.grabacion->tomar_aviso(aviso)) {
      std::cerr << "sandbox: " << citar(sesion_.grabacion->ruta()) << ": " << aviso << '\n';
      avisar(video_.ayuda, "Recording stopped: " + aviso);
      redibujar_ = true;
    }
  }

  void perder_salida() {
    if (sesion_.perdida != nullptr) {
      *sesion_.perdida = true;
    }
  }

  // Quitting asked for (Escape, the window's close, a signal) in the middle of a long jump:
  // the request stays queued and the session ends as it would.
  void quitar_si_pide() {
    if (parado()) {
      maquina_.quitar();
      return;
    }
    SDL_PumpEvents();
    SDL_Event e[128];
    const int n = SDL_PeepEvents(e, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    for (int i = 0; i < n; ++i) {
      if (e[i].type == SDL_QUIT ||
          (e[i].type == SDL_KEYDOWN && e[i].key.keysym.sym == SDLK_ESCAPE)) {
        maquina_.quitar();
      }
    }
  }

  // Every event waiting: in a replay, or while no pass takes input, the user's input acts on
  // time, on the help and on quitting only; while paused the rest is kept in the mando.
  void atender_entrada(bool en_pausa) {
    SDL_Event e;
    while (leer_evento(video_.muestra, video_.pantalla, e) == 1) {
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) {
        // Quitting takes no pass: the session ends where it stands.
        maquina_.quitar();
        return;
      }
      if (atender_barra(e) || atender_sonido(e)) {
        continue;
      }
      if (atender_lista(e)) {
        if (maquina_.sale()) {
          return;
        }
        continue;
      }
      // What comes after a press or a drag on the bar acts where it took the session.
      ir_al_objetivo();
      if (!atender_evento(e, en_pausa)) {
        return;
      }
    }
  }

  // V turns the sound on and off: a key no pass takes and no recording holds.
  bool atender_sonido(const SDL_Event& e) {
    if (sesion_.sonido == nullptr || !es_tecla_sonido(e)) {
      return false;
    }
    if (e.type == SDL_KEYDOWN) {
      sesion_.sonido->alternar();
      avisar(video_.ayuda, sesion_.sonido->aviso());
      redibujar_ = true;
    }
    return true;
  }

  // The O key shows the list of files to open; no pass runs while it shows. True when e
  // was the list's.
  bool atender_lista(const SDL_Event& e) {
    if (sesion_.abrir == nullptr || e.type != SDL_KEYDOWN || e.key.keysym.sym != kTeclaAbrir) {
      return false;
    }
    if (elegir_archivo(video_, *sesion_.abrir, sesion_.parar) != FinLista::cerrada) {
      maquina_.quitar();
    }
    redibujar_ = true;
    mostrar();
    reiniciar_ritmo();
    return true;
  }

  // One event of atender_entrada; false when the rest of the input waits for the passes.
  bool atender_evento(const SDL_Event& e, bool en_pausa) {
    const bool libre = en_pausa || detras();
    if (e.type == SDL_KEYDOWN && tecla_de_tiempo(e.key.keysym.sym)) {
      tecla(e.key.keysym.sym);
      // Playing again, what came after the key is for the passes to take, not lost as input
      // while paused; a step is taken before the input typed after it is read.
      return !maquina_.deja_de_leer(en_pausa);
    }
    if (e.type == SDL_KEYUP && e.key.keysym.sym == kTeclaAtras) {
      redibujar_ = maquina_.soltar_atras() || redibujar_;
    } else if (bool fallida = false; atender_captura(e, video_, fallida)) {
      if (fallida) {
        perder_salida();
      }
      redibujar_ = true;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kTeclaAyuda) {
      video_.ayuda.panel = !video_.ayuda.panel;
      redibujar_ = true;
    } else if (libre && !replay() && pide_guardar(e)) {
      // No pass is taken: the scene as it stands, between two passes, is saved.
      if (!guardar_escena(bucle_, maquina_.pasada(), escena_, video_)) {
        perder_salida();
      }
      redibujar_ = true;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kTeclaMarca && (libre || replay())) {
      cambiar_marca(video_.ayuda);
      redibujar_ = true;
    } else if (replay() && e.type == SDL_KEYDOWN) {
      avisar(video_.ayuda, "A replay plays: K pauses, J rewinds, End ends; Esc quits");
      redibujar_ = true;
    } else if (maquina_.toma_el_mando(
                   entrada_de(e), e.type == SDL_KEYDOWN ? e.key.keysym.sym : 0,
                   e.type == SDL_KEYDOWN && nombre_de_tecla(e.key.keysym.sym) != nullptr)) {
      mando_.visto(e);
      tomar_mando();
      // Playing, what came after the press is for the passes to take.
      return maquina_.en_pausa();
    } else if (libre && !replay() && mando_.visto(e) && en_pausa) {
      video_.ayuda.aviso = "Paused: K plays, N or M steps; keys still held then act";
      video_.ayuda.aviso_pasadas = kPasadasAviso;
      redibujar_ = true;
    }
    return true;
  }

  // A time key: the machine decides, the loop carries it out.
  void tecla(SDLKey k) {
    redibujar_ = true;
    const Orden orden = maquina_.tecla(accion_de_tecla(k));
    if (orden.soltar_pausa) {
      mando_.soltar_pausa();
    }
    if (orden.reiniciar_ritmo) {
      reiniciar_ritmo();
    }
    if (orden.ir_a >= 0) {
      ir_a(orden.ir_a);
    }
    if (orden.pausar_al_llegar) {
      maquina_.pausar();
    }
  }

  // The picture of the scene as it stands, with the help and the bar; what only a pass's own
  // picture may record in the scene (the sprites' rectangles, the drag's radius) stays.
  void mostrar() {
    componer();
    exhibir();
  }
  void componer() {
    redibujar_ = false;
    poner_barra();
    pintar_vista(video_, escena_);
    pintar_ayuda(video_.pantalla, video_.ayuda, escena_, &video_.ayuda_guardada);
  }
  void exhibir() {
    compuesto_ = -1;
    presentar(video_.muestra, video_.pantalla);
    ultimo_cuadro_ = SDL_GetTicks();
  }

  void ir_al_objetivo() {
    const std::int64_t p = maquina_.tomar_objetivo();
    if (p >= 0) {
      ir_a(p);
    }
  }

  // The bar's line and where the session stands along it.
  void poner_barra() {
    video_.ayuda.barra = maquina_.texto_barra(bucle_.corriendo);
    video_.ayuda.barra_parte = maquina_.parte_barra();
  }

  // A press on the time bar while it shows, the drag after it and its release are the bar's.
  bool atender_barra(const SDL_Event& e) {
    const SDL_Rect r = rectangulo_barra(video_.ayuda.barra);
    const RectBarra barra{r.x, r.y, r.w, r.h};
    const Entrada entrada = entrada_de(e);
    if (entrada == Entrada::movimiento) {
      return maquina_.puntero(entrada, e.motion.x, e.motion.y, barra, !video_.ayuda.barra.empty());
    }
    if (entrada == Entrada::boton_pulsado || entrada == Entrada::boton_soltado) {
      return maquina_.puntero(entrada, e.button.x, e.button.y, barra, !video_.ayuda.barra.empty());
    }
    return false;
  }

  Bucle& bucle_;
  Escena& escena_;
  Video& video_;
  const SesionVentana& sesion_;
  MaquinaTiempo maquina_;
  Historia historia_;
  Adelanto adelanto_;
  Mando mando_;
  bool redibujar_ = false;
  std::int64_t compuesto_ = -1;  // the pass of a rewind's next picture, made and not shown
  std::int64_t tramo_ = 1000;    // passes in a stretch of a long jump forward
  bool ok_ = true;
  Uint32 ultimo_cuadro_ = 0;
  Uint32 t0_ritmo_ = 0;
  std::int64_t pasadas_ritmo_ = 0;
};

}  // namespace

struct PasosConTiempo::Turnos {
  Turnos(Bucle& bucle, Escena& escena, Video& video, const SesionVentana& sesion)
      : reloj(bucle, escena, video, sesion) {}
  Reloj reloj;
};

PasosConTiempo::PasosConTiempo(Bucle& bucle, Escena& escena, Video& video,
                               const SesionVentana& sesion)
    : turnos_(std::make_unique<Turnos>(bucle, escena, video, sesion)) {}

PasosConTiempo::~PasosConTiempo() = default;

bool PasosConTiempo::empezar() {
  return turnos_->reloj.empezar();
}

bool PasosConTiempo::sigue() const {
  return turnos_->reloj.sigue();
}

Uint32 PasosConTiempo::paso() {
  return turnos_->reloj.paso();
}

bool PasosConTiempo::terminar() {
  return turnos_->reloj.terminar();
}

std::int64_t PasosConTiempo::pasadas() const {
  return turnos_->reloj.pasadas();
}

std::int64_t PasosConTiempo::pasada() const {
  return turnos_->reloj.en_pasada();
}

std::int64_t jugar_con_tiempo(Bucle& bucle, Escena& escena, Video& video,
                              const SesionVentana& sesion, bool& ok) {
  Reloj reloj(bucle, escena, video, sesion);
  ok = reloj.correr();
  return reloj.pasadas();
}
