// control_tiempo - the window's loop of passes with time in the user's hands: pause, steps,
// speed, going back; it only decides when passes are taken, never what a pass does
#include "tiempo/control_tiempo.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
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
#include "tiempo/adelantar.h"
#include "tiempo/captura.h"
#include "tiempo/fundir_movimientos.h"
#include "tiempo/historia.h"
#include "tiempo/mando.h"

namespace {

// The designed pass, and a picture every ten of them.
constexpr double kMsPasada = 3.0;
constexpr Uint32 kMsCuadro = 30;
// The work between two pictures of a long jump forward.
constexpr std::int64_t kMsTramo = 25;
// What readying a rewind's next pictures costs beyond its passes: two restores and slack.
constexpr Uint32 kMsPreparar = 12;
// How often a paused window looks at its input.
constexpr Uint32 kMsEspera = 10;
// Passes gone back per picture while rewinding at the designed rate: the session's own pace.
constexpr std::int64_t kPasadasPorCuadro = 10;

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

class Reloj {
 public:
  Reloj(Bucle& bucle, Escena& escena, Video& video, const SesionVentana& sesion)
      : bucle_(bucle),
        escena_(escena),
        video_(video),
        sesion_(sesion),
        n_(sesion.primera),
        fin_(sesion.primera) {
    if (sesion.cinta != nullptr) {
      historia_.cargar(*sesion.cinta);
      fin_ = sesion.cinta->pasadas;
    }
  }
  ~Reloj() { SDL_FreeSurface(suplente_); }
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
    const SDL_PixelFormat* f = video_.pantalla->format;
    suplente_ = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, f->BitsPerPixel, f->Rmask, f->Gmask,
                                     f->Bmask, f->Amask);
    if (suplente_ == nullptr || !historia_.empezar(bucle_, n_, escena_, video_)) {
      return false;
    }
    reiniciar_ritmo();
    return true;
  }

  bool sigue() const {
    if (salir_ || parado() || (sesion_.limite > 0 && n_ - sesion_.primera >= sesion_.limite) ||
        n_ >= kMaxPasada || !ok_) {
      return false;
    }
    // A replay that reached its end while playing ends; paused there, it waits.
    return replay() ? !(al_final() && !pausa_ && !atras_) : bucle_.corriendo;
  }

  // One turn of the loop; the milliseconds to wait before the next.
  Uint32 paso() {
    if (atras_) {
      return rebobinar();
    }
    const bool quieta = pausa_ || al_final();
    Uint32 espera = quieta ? esperar() : jugar();
    // Standing still, the spare time first readies the way back below, for J's first
    // pictures; a replay's then runs its scene ahead, for the jumps to land near their pass.
    if (quieta && pausa_ && !atras_ && ok_) {
      espera = preparar_en_pausa(espera);
    }
    return replay() && !atras_ && ok_
               ? adelanto_.usar_espera(espera, historia_, escena_, video_, fin_, ok_)
               : espera;
  }

  bool terminar() {
    // Ended behind its newest pass, the user's session first runs through what it kept:
    // the dump and the recording's run line are the newest pass's, and nothing kept is lost.
    if (ok_ && detras()) {
      ir_a(fin_, false);
    }
    return ok_;
  }

  std::int64_t pasadas() const { return (replay() ? n_ : fin_) - sesion_.primera; }

  std::int64_t en_pasada() const { return n_; }

 private:
  bool replay() const { return sesion_.cinta != nullptr; }
  bool parado() const { return sesion_.parar != nullptr && *sesion_.parar != 0; }
  bool al_final() const { return replay() && (n_ >= fin_ || !bucle_.corriendo); }
  // The user's session went back: the passes up to its newest are kept and play again.
  bool detras() const { return !replay() && n_ < fin_; }

  // The event the timeline holds for the pass about to run, or null.
  const SDL_Event* evento_de_linea(SDL_Event& evento) const {
    const auto& ev = historia_.linea().eventos;
    const auto t =
        std::lower_bound(ev.begin(), ev.end(), n_,
                         [](const EventoGuion& g, std::int64_t p) { return g.pasada < p; });
    if (t != ev.end() && t->pasada == n_) {
      evento = t->evento;
      return &evento;
    }
    return nullptr;
  }

  // One pass as the program plays it, with the event it takes.
  void una_pasada(bool mostrar_cuadro) {
    SDL_Event evento;
    const SDL_Event* e = nullptr;
    if ((replay() || detras()) && !pausa_) {
      // The user's input acts on time, on the help, on quitting, and may take over; a
      // step's input is read before it.
      atender_entrada(false);
    }
    // What the input did may leave no pass to take here: a quit, a pause, a rewind, or a jump
    // to a replay's end.
    if (salir_ || atras_ || (pausa_ && pasos_ == 0) || al_final()) {
      return;
    }
    const bool repetida = replay() || detras();
    bool del_usuario = false;
    if (repetida) {
      // The timeline holds each event at the pass that takes it.
      e = evento_de_linea(evento);
    } else {
      if (!mando_.siguiente(evento)) {
        fundir_movimientos();
        if (leer_evento(video_.muestra, video_.pantalla, evento) == 1) {
          e = &evento;
          if (atender_barra(evento) || atender_sonido(evento) || atender_lista(evento)) {
            // A press on the time bar is the bar's, V the sound's, the O key the list's: no
            // pass takes them.
            return;
          }
        }
      } else {
        e = &evento;
      }
      if (e != nullptr) {
        const std::int64_t antes = n_;
        tomar_en_pasada(*e);
        // A jump took the session elsewhere: this pass is not the one the key came to.
        if (n_ != antes || salir_) {
          return;
        }
        del_usuario = true;
      }
    }
    if (compone(bucle_)) {
      poner_barra();
    }
    SDL_Surface* pantalla = video_.pantalla;
    if (!mostrar_cuadro) {
      video_.pantalla = suplente_;
    }
    {
      // The kept future's console lines were printed when its passes first ran.
      std::optional<Silencio> silencio;
      if (repetida && !replay()) {
        silencio.emplace();
      }
      if (sesion_.sonido != nullptr) {
        sesion_.sonido->antes_de_pasada(escena_, kVelocidades[velocidad_]);
      }
      pasada(bucle_, escena_, video_, e);
      if (sesion_.sonido != nullptr) {
        sesion_.sonido->tras_pasada(escena_);
      }
    }
    video_.pantalla = pantalla;
    ++n_;
    historia_.tras_pasada(bucle_, n_, escena_, video_);
    if (repetida && !replay() && n_ == fin_) {
      // Back at the newest pass: the user's input is the passes' again, what they hold first.
      mando_.volver(historia_.linea().eventos, n_, escena_.mx, escena_.my);
      if (!pausa_) {
        mando_.soltar_pausa();
      }
    }
    fin_ = replay() ? fin_ : std::max(fin_, n_);
    // The pass took the key as one it ignores; the state after it is saved.
    if (del_usuario && pide_guardar(*e) && !guardar_escena(bucle_, n_, escena_, video_)) {
      perder_salida();
    }
  }

  // A key or a button the simulation takes, pressed behind the newest pass: the user takes
  // over there. Pointer motion and letting go do not.
  static bool toma_el_mando(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN) {
      return true;
    }
    return e.type == SDL_KEYDOWN && !tecla_de_tiempo(e.key.keysym.sym) &&
           nombre_de_tecla(e.key.keysym.sym) != nullptr;
  }

  // A new branch at the pass the session stands at: the kept future is dropped from the
  // history and from the recording, which goes on from here; the simulation is first told
  // what the user holds, as after a pause.
  void tomar_mando() {
    const std::int64_t reemplazadas = fin_ - n_;
    mando_.volver(historia_.linea().eventos, n_, escena_.mx, escena_.my);
    historia_.cortar(n_, escena_);
    if (sesion_.grabacion != nullptr) {
      sesion_.grabacion->cortar(n_);
      vigilar_grabacion();
    }
    fin_ = n_;
    char texto[128];
    std::snprintf(texto, sizeof texto,
                  "New branch at pass %lld: %lld passes after it replaced (%s)",
                  static_cast<long long>(n_), static_cast<long long>(reemplazadas),
                  tiempo_de_pasada(reemplazadas).c_str());
    avisar(video_.ayuda, texto);
    redibujar_ = true;
    if (!pausa_) {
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
      atras_ = false;
    }
    if (sesion_.grabacion != nullptr) {
      sesion_.grabacion->anotar(n_, e);
      vigilar_grabacion();
    }
    if (!linea_de_evento(n_, e).empty()) {
      historia_.anotar(n_, e);
    }
    mando_.entregado(e);
  }

  Uint32 jugar() {
    const double v = kVelocidades[velocidad_];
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
    const Uint32 espera =
        !salir_ && !atras_ && pasos_ == 0 && (pausa_ || al_final()) ? kMsEspera : 0;
    // Steps asked for while paused.
    while (pasos_ != 0 && !salir_ && !parado() && !atras_ && !al_final() && bucle_.corriendo &&
           n_ < kMaxPasada) {
      if (!detras()) {
        mando_.soltar_pausa();
      }
      if (pasos_ > 0) {
        una_pasada(false);
        pasos_ = 0;
      } else {
        // On to the next picture: the passes up to the one that composes it.
        const bool ultima = compone(bucle_);
        una_pasada(false);
        pasos_ = ultima ? 0 : pasos_;
      }
      redibujar_ = true;
    }
    pasos_ = 0;
    if (redibujar_) {
      mostrar();
    }
    return espera;
  }

  // Passes gone back per picture while rewinding at the speed set.
  std::int64_t paso_atras() const {
    const double v = kVelocidades[velocidad_];
    return v == 0
               ? 30 * kPasadasPorCuadro
               : std::max<std::int64_t>(
                     1, std::int64_t{entero_truncado(static_cast<double>(kPasadasPorCuadro) * v)});
  }

  // Paused: a wait of espera ms, less what readying the way back below took of it.
  Uint32 preparar_en_pausa(Uint32 espera) {
    const Uint32 t = SDL_GetTicks();
    if (espera <= 1 || n_ - paso_atras() <= sesion_.primera) {
      return espera;
    }
    if (!historia_.preparar_vuelta(n_, paso_atras(), t + espera - 1, bucle_, n_, escena_, video_)) {
      ok_ = false;
    }
    const Uint32 gastado = SDL_GetTicks() - t;
    return gastado < espera ? espera - gastado : 0;
  }

  // J held: earlier pictures at the designed picture rate, as far back as the speed says.
  Uint32 rebobinar() {
    const Uint32 t = SDL_GetTicks();
    atender_entrada(true);
    if (!atras_ || salir_) {
      return 0;
    }
    const std::int64_t paso = paso_atras();
    // The picture made last turn goes up first, on time whatever making the next one costs;
    // the first of a rewind is made and shown at once. The session then stands at the next
    // one, made and not yet shown (letting go of J shows it).
    if (compuesto_ == n_) {
      exhibir();
    } else {
      volver(std::max(sesion_.primera, n_ - paso), paso);
      mostrar();
    }
    volver(std::max(sesion_.primera, n_ - paso), paso);
    componer();
    compuesto_ = n_;
    // Time to spare before the next picture readies the ones after it.
    if (SDL_GetTicks() - t + kMsPreparar < kMsCuadro && n_ - paso > sesion_.primera &&
        !historia_.preparar_vuelta(n_, paso, t + kMsCuadro - kMsPreparar, bucle_, n_, escena_,
                                   video_)) {
      ok_ = false;
    }
    const Uint32 gastado = SDL_GetTicks() - t;
    return gastado < kMsCuadro ? kMsCuadro - gastado : 0;
  }

  // Goes to pass p; what came after it stays, to play again or be replaced. A long way
  // forward through passes no snapshot holds (a replay's end, far ahead) goes a stretch at a
  // time, each about a picture's worth of work, with a picture between and quitting heard.
  void ir_a(std::int64_t p, bool a_la_vista = true) {
    usado_ = true;
    while (ok_) {
      const std::int64_t desde = std::max(n_, historia_.guardada_antes_de(p));
      const std::int64_t meta = a_la_vista && p > desde + tramo_ ? desde + tramo_ : p;
      const Uint32 t = SDL_GetTicks();
      if (!historia_.ir_a(meta, bucle_, n_, escena_, video_)) {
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
      if (salir_) {
        break;
      }
    }
    redibujar_ = true;
    reiniciar_ritmo();
  }

  // Back to p, a rewind's picture: the next ones, paso apart below it, are kept on the way.
  void volver(std::int64_t p, std::int64_t paso) {
    usado_ = true;
    if (!historia_.volver_a(p, paso, bucle_, n_, escena_, video_)) {
      ok_ = false;
    }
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
      salir_ = true;
      return;
    }
    SDL_PumpEvents();
    SDL_Event e[128];
    const int n = SDL_PeepEvents(e, 128, SDL_PEEKEVENT, SDL_ALLEVENTS);
    for (int i = 0; i < n; ++i) {
      if (e[i].type == SDL_QUIT ||
          (e[i].type == SDL_KEYDOWN && e[i].key.keysym.sym == SDLK_ESCAPE)) {
        salir_ = true;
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
        salir_ = true;
        return;
      }
      if (atender_barra(e) || atender_sonido(e)) {
        continue;
      }
      if (atender_lista(e)) {
        if (salir_) {
          return;
        }
        continue;
      }
      // What comes after a press or a drag on the bar acts where it took the session.
      ir_al_objetivo();
      if (e.type == SDL_KEYDOWN && tecla_de_tiempo(e.key.keysym.sym)) {
        tecla(e.key.keysym.sym);
        if (en_pausa && !pausa_ && !replay()) {
          // Playing again: what came after the key is for the passes to take, not lost as
          // input while paused.
          return;
        }
        if (pausa_ && pasos_ != 0) {
          // A step is taken before the input typed after it is read.
          return;
        }
      } else if (e.type == SDL_KEYUP && e.key.keysym.sym == kTeclaAtras) {
        soltar_atras();
      } else if (bool fallida = false; atender_captura(e, video_, fallida)) {
        if (fallida) {
          perder_salida();
        }
        redibujar_ = true;
      } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kTeclaAyuda) {
        video_.ayuda.panel = !video_.ayuda.panel;
        redibujar_ = true;
      } else if ((en_pausa || detras()) && !replay() && pide_guardar(e)) {
        // No pass is taken: the scene as it stands, between two passes, is saved.
        if (!guardar_escena(bucle_, n_, escena_, video_)) {
          perder_salida();
        }
        redibujar_ = true;
      } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == kTeclaMarca &&
                 (en_pausa || replay() || detras())) {
        cambiar_marca(video_.ayuda);
        redibujar_ = true;
      } else if (replay() && e.type == SDL_KEYDOWN) {
        avisar(video_.ayuda, "A replay plays: K pauses, J rewinds, End ends; Esc quits");
        redibujar_ = true;
      } else if (detras() && !atras_ && toma_el_mando(e)) {
        mando_.visto(e);
        tomar_mando();
        if (!pausa_) {
          // What came after the press is for the passes to take.
          return;
        }
      } else if ((en_pausa || detras()) && !replay() && mando_.visto(e) && en_pausa) {
        video_.ayuda.aviso = "Paused: K plays, N or M steps; keys still held then act";
        video_.ayuda.aviso_pasadas = kPasadasAviso;
        redibujar_ = true;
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
    salir_ = elegir_archivo(video_, *sesion_.abrir, sesion_.parar) != FinLista::cerrada;
    redibujar_ = true;
    mostrar();
    reiniciar_ritmo();
    return true;
  }

  void soltar_atras() {
    if (atras_) {
      atras_ = false;
      pausa_ = true;
      redibujar_ = true;
    }
  }

  void tecla(SDLKey k) {
    usado_ = true;
    redibujar_ = true;
    if (k == kTeclaPausa || k == SDLK_PAUSE) {
      pausa_ = !pausa_;
      if (!pausa_ && !detras()) {
        mando_.soltar_pausa();
        reiniciar_ritmo();
      }
    } else if (k == kTeclaCuadro && pausa_) {
      pasos_ = -1;
    } else if (k == kTeclaPasada && pausa_) {
      pasos_ = 1;
    } else if (k == SDLK_MINUS || k == SDLK_KP_MINUS) {
      velocidad_ = velocidad_ > 0 ? velocidad_ - 1 : 0;
      reiniciar_ritmo();
    } else if (k == SDLK_EQUALS || k == SDLK_PLUS || k == SDLK_KP_PLUS) {
      velocidad_ = std::min(velocidad_ + 1, static_cast<int>(std::size(kVelocidades)) - 1);
      reiniciar_ritmo();
    } else if (k == SDLK_0 || k == SDLK_KP0) {
      velocidad_ = kVelocidadNormal;
      reiniciar_ritmo();
    } else if (k == kTeclaAtras) {
      atras_ = true;
    } else if (k == kTeclaSaltoAtras) {
      ir_a(std::max(sesion_.primera, n_ - kPasadasSalto));
    } else if (k == kTeclaInicio) {
      // The scene the session began with: the start-up, or the saved sandbox it opened.
      ir_a(sesion_.primera);
    } else if (k == kTeclaFin) {
      // The newest pass of the session, or a replay's end; paused there.
      ir_a(fin_);
      pausa_ = true;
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
    if (objetivo_ >= 0) {
      const std::int64_t p = objetivo_;
      objetivo_ = -1;
      ir_a(p);
    }
  }

  // The bar's line and where the session stands along it.
  void poner_barra() {
    video_.ayuda.barra = barra();
    const std::int64_t tramo = fin_ - sesion_.primera;
    video_.ayuda.barra_parte =
        usado_ ? (tramo > 0 ? static_cast<double>(n_ - sesion_.primera) / tramo : 1.0) : -1.0;
  }

  // The pass under x on the time bar: its left edge the session's first, its right its newest.
  std::int64_t pasada_en(int x) const {
    const SDL_Rect r = rectangulo_barra(video_.ayuda.barra);
    const std::int64_t dentro = std::clamp<std::int64_t>(x - r.x, 0, r.w - 1);
    return sesion_.primera + (fin_ - sesion_.primera) * dentro / std::max(1, r.w - 1);
  }

  // A press on the time bar while it shows, the drag after it and its release are the bar's:
  // the session pauses and goes to the pass under the pointer. True when e was the bar's.
  bool atender_barra(const SDL_Event& e) {
    if (e.type == SDL_MOUSEBUTTONDOWN && !video_.ayuda.barra.empty()) {
      const SDL_Rect r = rectangulo_barra(video_.ayuda.barra);
      if (e.button.x >= r.x && e.button.x < r.x + r.w && e.button.y >= r.y &&
          e.button.y < r.y + r.h) {
        arrastre_ = true;
        atras_ = false;
        pausa_ = true;
        objetivo_ = pasada_en(e.button.x);
        return true;
      }
    } else if (arrastre_ && e.type == SDL_MOUSEMOTION) {
      objetivo_ = pasada_en(e.motion.x);
      return true;
    } else if (arrastre_ && e.type == SDL_MOUSEBUTTONUP) {
      arrastre_ = false;
      objetivo_ = pasada_en(e.button.x);
      return true;
    }
    return false;
  }

  std::string barra() const {
    if (!usado_) {
      return std::string();
    }
    const double v = kVelocidades[velocidad_];
    char velocidad[16];
    if (v == 0) {
      std::snprintf(velocidad, sizeof velocidad, "max");
    } else if (v < 1) {
      std::snprintf(velocidad, sizeof velocidad, "1/%dx", entero_truncado(1 / v));
    } else {
      std::snprintf(velocidad, sizeof velocidad, "%dx", entero_truncado(v));
    }
    const char* estado = atras_ ? "REWIND" : al_final() ? "END" : pausa_ ? "PAUSED" : "PLAYING";
    // The pass's time at the designed rate, how far back the session reaches, and how far
    // ahead what it kept does.
    char texto[192];
    std::snprintf(texto, sizeof texto, "pass %lld  %s  %s  %s  back to %s  ahead to %s",
                  static_cast<long long>(n_), tiempo_de_pasada(n_).c_str(), velocidad, estado,
                  tiempo_de_pasada(sesion_.primera).c_str(), tiempo_de_pasada(fin_).c_str());
    // One width whatever the numbers, so that the bar's passes stay where they are.
    std::string linea = texto;
    linea.resize(std::max<std::size_t>(linea.size(), kColumnasBarra), ' ');
    return linea;
  }

  Bucle& bucle_;
  Escena& escena_;
  Video& video_;
  const SesionVentana& sesion_;
  Historia historia_;
  Adelanto adelanto_;
  Mando mando_;
  SDL_Surface* suplente_ = nullptr;
  std::int64_t n_ = 0;
  std::int64_t fin_ = 0;
  int velocidad_ = kVelocidadNormal;
  int pasos_ = 0;  // paused: 1 for one pass, -1 for the next picture
  bool pausa_ = false;
  bool atras_ = false;
  bool usado_ = false;  // the time controls have been used: the bar shows
  bool redibujar_ = false;
  std::int64_t compuesto_ = -1;  // the pass of a rewind's next picture, made and not shown
  std::int64_t tramo_ = 1000;    // passes in a stretch of a long jump forward
  bool arrastre_ = false;        // the time bar is being dragged
  std::int64_t objetivo_ = -1;   // the pass the bar was taken to, until the session goes there
  bool salir_ = false;
  bool ok_ = true;
  Uint32 ultimo_cuadro_ = 0;
  Uint32 t0_ritmo_ = 0;
  std::int64_t pasadas_ritmo_ = 0;
};

}  // namespace

std::string tiempo_de_pasada(std::int64_t pasada) {
  // Whole tenths of a second, exact for any pass count.
  const std::int64_t decimas = pasada / 100 * 3 + pasada % 100 * 3 / 100;
  const std::int64_t segundos = decimas / 10;
  char texto[48];
  if (segundos >= 3600) {
    std::snprintf(texto, sizeof texto, "%lld:%02lld:%02lld.%lld",
                  static_cast<long long>(segundos / 3600),
                  static_cast<long long>(segundos / 60 % 60), static_cast<long long>(segundos % 60),
                  static_cast<long long>(decimas % 10));
  } else {
    std::snprintf(texto, sizeof texto, "%lld:%02lld.%lld", static_cast<long long>(segundos / 60),
                  static_cast<long long>(segundos % 60), static_cast<long long>(decimas % 10));
  }
  return texto;
}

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
