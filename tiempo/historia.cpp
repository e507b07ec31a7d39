// historia - a session's past: the events its passes took, and snapshots to go back from
#include "tiempo/historia.h"

#include <algorithm>
#include <string>

#include "base/entero.h"
#include "bucle/ayuda.h"
#include "bucle/pasada.h"
#include "formatos/cinta.h"
#include "render/obstaculos.h"

namespace {

std::size_t bytes_de(const Instantanea& i) {
  return sizeof(Instantanea) + (i.cuerpos.capacity() + i.gotas.capacity()) * sizeof(CuerpoGuardado);
}

// Past a wipe more than this share of the layer costs less painted whole than box by box.
constexpr double kParteParaTodo = 0.5;

}  // namespace

Historia::Historia(const PlanInstantaneas& plan) : plan_(plan) {}

Historia::~Historia() {
  SDL_FreeSurface(base_marco_);
  SDL_FreeSurface(base_desnuda_);
}

bool Historia::empezar(const Bucle& bucle, std::int64_t pasada, Escena& escena, Video& video) {
  antiguas_.clear();
  viejas_.clear();
  recientes_.clear();
  paso_antiguo_ = plan_.intervalo_viejo;
  generaciones_.assign(1, Generacion());
  generacion_ = 0;
  vaciados_ = escena.l1.vaciados();
  bytes_ = 0;
  if (!suplente_.preparar(video.pantalla) || base(true, video) == nullptr ||
      base(false, video) == nullptr) {
    return false;
  }
  tomar_instantanea(bucle, pasada, escena, video);
  return true;
}

void Historia::cargar(const Guion& guion) {
  // Event i is taken at the later of its own pass and the pass after event i - 1's.
  linea_ = Guion();
  linea_.pasadas = guion.pasadas;
  std::int64_t libre = 0;
  for (const EventoGuion& e : guion.eventos) {
    const std::int64_t toma = std::max(e.pasada, libre);
    linea_.eventos.push_back({toma, e.evento, e.linea});
    libre = toma + 1;
  }
}

void Historia::anotar(std::int64_t pasada, const SDL_Event& evento) {
  linea_.en(pasada, evento);
}

void Historia::tras_pasada(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                           const Video& video) {
  // A wipe is followed into its generation at the pass that made it, whoever plays the pass
  // and however its passes were cut into runs: two wipes between two looks would otherwise
  // count as one, and scenes that looked at other passes would disagree on the generation.
  if (escena.l1.vaciados() != vaciados_) {
    seguir_circulos(escena);
    // The new generation's record counts against the budget as a snapshot does.
    aclarar(pasada);
  }
  const Guardada& u = ultima();
  if (pasada - u.instantanea.pasada >= intervalo_para(u.bytes)) {
    tomar_instantanea(bucle, pasada, escena, video);
    aclarar(pasada);
  }
}

Historia::Guardada Historia::capturar(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                                      const Video& video) {
  seguir_circulos(escena);
  Guardada g{capturar_sin_circulos(bucle, pasada, escena, video), generacion_,
             static_cast<std::size_t>(escena.l1.cantidad()), 0};
  g.bytes = bytes_de(g.instantanea);
  return g;
}

void Historia::tomar_instantanea(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                                 const Video& video) {
  Guardada g = capturar(bucle, pasada, escena, video);
  bytes_ += g.bytes;
  recientes_.push_back(std::move(g));
}

void Historia::tomar_instantanea_camino(const Bucle& bucle, std::int64_t pasada, Escena& escena,
                                        const Video& video) {
  if (camino_.count(pasada) != 0) {
    return;
  }
  Guardada g = capturar(bucle, pasada, escena, video);
  bytes_camino_ += g.bytes;
  camino_.emplace(pasada, std::move(g));
  // A rewind goes back: what lies ahead of the picture it shows is what it needs least, then
  // what lies farthest below, which it needs last.
  while (bytes_camino_ > plan_.bytes_camino && camino_.size() > 1) {
    const auto ultima = std::prev(camino_.end());
    soltar_camino(ultima->first > mostrada_camino_ ? ultima : camino_.begin());
  }
}

void Historia::soltar_camino(std::map<std::int64_t, Guardada>::iterator i) {
  bytes_camino_ -= i->second.bytes;
  camino_.erase(i);
}

bool Historia::volver_a(std::int64_t destino, std::int64_t paso, Bucle& bucle, std::int64_t& pasada,
                        Escena& escena, Video& video) {
  fijar_escalera(destino, paso);
  base_camino_ = destino;
  mostrada_camino_ = destino;
  const bool ok = ir_a(destino, bucle, pasada, escena, video);
  paso_camino_ = 0;
  // The picture shown now: time spared later runs passes elsewhere and comes back to it.
  if (ok && pasada == destino) {
    tomar_instantanea_camino(bucle, pasada, escena, video);
  }
  return ok;
}

bool Historia::preparar_vuelta(std::int64_t actual, std::int64_t paso, Uint32 plazo, Bucle& bucle,
                               std::int64_t& pasada, Escena& escena, Video& video) {
  if (pasada != actual) {
    return true;
  }
  // Where the scene stands, to come back to: kept once, as a rewind's picture is.
  if (camino_.count(actual) == 0) {
    mostrada_camino_ = actual;
    tomar_instantanea_camino(bucle, pasada, escena, video);
  }
  // What lies ahead of the picture shown was shown: room for the pictures to come.
  mostrada_camino_ = actual;
  while (std::prev(camino_.end())->first > actual) {
    soltar_camino(std::prev(camino_.end()));
  }
  // Readying takes what room is left and never more: the next pictures' snapshots stay.
  if (bytes_camino_ + bytes_ultima() > plan_.bytes_camino) {
    return true;
  }
  fijar_escalera(actual, paso);
  base_camino_ = actual;
  // The first rung below whose snapshot is not ready yet.
  std::int64_t q = actual - paso_camino_;
  while (q > 0 && !peldano(q)) {
    q -= paso_camino_;
  }
  while (q > 0 && camino_.count(q) != 0) {
    q -= paso_camino_ * cada_camino_;
  }
  // This stretch and the next below are readied, no deeper: a paused session stops there.
  const Guardada* g = anterior_o_igual(q);
  if (q <= suelo_camino_ || g == nullptr || g->instantanea.pasada == q) {
    paso_camino_ = 0;
    return true;
  }
  plazo_ = plazo;
  const bool ok = ir_a(q, bucle, pasada, escena, video);
  paso_camino_ = 0;
  plazo_ = 0;
  if (ok && pasada == q) {
    tomar_instantanea_camino(bucle, pasada, escena, video);
  }
  return ok && ir_a(actual, bucle, pasada, escena, video) && pasada == actual;
}

void Historia::fijar_escalera(std::int64_t destino, std::int64_t paso) {
  paso_camino_ = std::max<std::int64_t>(1, paso);
  // The stretch between the session's snapshots around destino and the one below it (the
  // next a rewind enters, perhaps a thinned one): the rungs of both, with the picture shown
  // and the one being taken, fit the way back's budget together.
  const Guardada* antes = nullptr;
  const Guardada* despues = nullptr;
  vecinas(destino, antes, despues);
  cada_camino_ = 1;
  resto_camino_ = destino % paso_camino_;
  suelo_camino_ = 0;
  if (antes == nullptr) {
    return;
  }
  const std::int64_t s = antes->instantanea.pasada;
  std::int64_t tramo = (despues != nullptr ? despues->instantanea.pasada : destino) - s;
  suelo_camino_ = s;
  if (s > 0) {
    const Guardada* previa = nullptr;
    vecinas(s - 1, previa, despues);
    if (previa != nullptr) {
      tramo = std::max(tramo, s - previa->instantanea.pasada);
      suelo_camino_ = previa->instantanea.pasada;
    }
  }
  const std::int64_t cuadros = tramo / paso_camino_ + 1;
  const double caben = static_cast<double>(plan_.bytes_camino) /
                           static_cast<double>(std::max<std::size_t>(1, antes->bytes)) -
                       2;
  cada_camino_ = caben < 2 ? cuadros
                           : std::max<std::int64_t>(
                                 1, entero_truncado(2 * static_cast<double>(cuadros) / caben) + 1);
}

bool Historia::peldano(std::int64_t pasada) const {
  return paso_camino_ > 0 && pasada < base_camino_ && (base_camino_ - pasada) % paso_camino_ == 0 &&
         (pasada - resto_camino_) / paso_camino_ % cada_camino_ == 0;
}

void Historia::vecinas(std::int64_t destino, const Guardada*& antes,
                       const Guardada*& despues) const {
  antes = nullptr;
  despues = nullptr;
  // The three stretches lie one after the other, oldest first.
  for (const auto* tramo : {&antiguas_, &viejas_, &recientes_}) {
    for (const Guardada& g : *tramo) {
      if (g.instantanea.pasada <= destino) {
        antes = &g;
      } else {
        despues = &g;
        return;
      }
    }
  }
}

void Historia::seguir_circulos(Escena& escena) {
  Obstaculos& l1 = escena.l1;
  if (l1.vaciados() != vaciados_) {
    // A wipe. Replayed again after going back, it leads into the generation it led to the
    // first time, whose circles the same passes place again.
    vaciados_ = l1.vaciados();
    ++generacion_;
    if (generacion_ == generaciones_.size()) {
      generaciones_.emplace_back();
    }
  }
  std::vector<Circulo>& log = generaciones_[generacion_].circulos;
  const std::size_t n = static_cast<std::size_t>(l1.cantidad());
  if (n <= log.size()) {
    return;
  }
  std::size_t i = 0;
  for (l1.ir_primero(); !l1.fin(); l1.avanzar(), ++i) {
    if (i >= log.size()) {
      log.push_back(*l1.actual());
    }
  }
}

void Historia::aclarar(std::int64_t pasada) {
  while (recientes_.size() > 1 && recientes_.front().instantanea.pasada < pasada - plan_.ventana) {
    Guardada& g = recientes_.front();
    const Guardada* previa = ultima_vieja();
    const bool queda = previa == nullptr || g.instantanea.pasada - previa->instantanea.pasada >=
                                                intervalo_viejo_para(g.bytes);
    if (queda) {
      viejas_.push_back(std::move(g));
    } else {
      bytes_ -= g.bytes;
    }
    recientes_.pop_front();
  }
  const std::int64_t hora = pasada - plan_.ventana - plan_.ventana_vieja;
  while (!viejas_.empty() && viejas_.front().instantanea.pasada < hora) {
    Guardada& g = viejas_.front();
    const bool queda = antiguas_.empty() ||
                       g.instantanea.pasada - antiguas_.back().instantanea.pasada >= paso_antiguo_;
    if (queda) {
      antiguas_.push_back(std::move(g));
    } else {
      bytes_ -= g.bytes;
    }
    viejas_.pop_front();
  }
  // Each thinning halves what the oldest take: rarely, and less often the longer the session.
  while (bytes() > plan_.bytes_maximos && reducir()) {
  }
}

bool Historia::reducir() {
  if (antiguas_.size() > 2) {
    espaciar_antiguas();
    return true;
  }
  // The first hour's alone take more than all may: one in two of them goes, the first and the
  // newest kept. The spacing of the stretch then follows from the snapshots' size again.
  for (auto* tramo : {&viejas_, &recientes_}) {
    if (tramo->size() > 2) {
      std::size_t k = 1;
      for (std::size_t i = 1; i < tramo->size(); ++i) {
        if (i % 2 == 0 || i + 1 == tramo->size()) {
          if (i != k) {
            (*tramo)[k] = std::move((*tramo)[i]);
          }
          ++k;
        } else {
          bytes_ -= (*tramo)[i].bytes;
        }
      }
      tramo->erase(tramo->begin() + static_cast<std::ptrdiff_t>(k), tramo->end());
      soltar_generaciones();
      return true;
    }
  }
  return false;
}

void Historia::espaciar_antiguas() {
  paso_antiguo_ = paso_antiguo_ > kMaxPasada / 2 ? kMaxPasada : 2 * paso_antiguo_;
  std::size_t k = 1;
  for (std::size_t i = 1; i < antiguas_.size(); ++i) {
    Guardada& g = antiguas_[i];
    if (g.instantanea.pasada - antiguas_[k - 1].instantanea.pasada >= paso_antiguo_) {
      if (i != k) {
        antiguas_[k] = std::move(g);
      }
      ++k;
    } else {
      bytes_ -= g.bytes;
    }
  }
  antiguas_.erase(antiguas_.begin() + static_cast<std::ptrdiff_t>(k), antiguas_.end());
  soltar_generaciones();
}

void Historia::soltar_generaciones() {
  std::vector<bool> usada(generaciones_.size(), false);
  usada[generacion_] = true;
  if (generacion_ajena_ != kSinGeneracion) {
    usada[generacion_ajena_] = true;
  }
  for (const auto* tramo : {&antiguas_, &viejas_, &recientes_}) {
    for (const Guardada& g : *tramo) {
      usada[g.generacion] = true;
    }
  }
  for (const auto& [p, g] : camino_) {
    usada[g.generacion] = true;
  }
  // A wipe replayed again leads into its generation all the same, which its passes then
  // fill again from the scene's circles.
  for (std::size_t i = 0; i < generaciones_.size(); ++i) {
    if (!usada[i]) {
      std::vector<Circulo>().swap(generaciones_[i].circulos);
    }
  }
}

const Historia::Guardada& Historia::ultima() const {
  if (!recientes_.empty()) {
    return recientes_.back();
  }
  return viejas_.empty() ? antiguas_.back() : viejas_.back();
}

const Historia::Guardada* Historia::ultima_vieja() const {
  if (!viejas_.empty()) {
    return &viejas_.back();
  }
  return antiguas_.empty() ? nullptr : &antiguas_.back();
}

std::int64_t Historia::intervalo_para(std::size_t bytes) const {
  // Saturates at 2^31 passes, 74 days at the designed rate: far past any session.
  const std::int64_t n =
      entero_truncado(static_cast<double>(bytes) * static_cast<double>(plan_.ventana) /
                      static_cast<double>(plan_.bytes_recientes));
  return std::max(plan_.intervalo, n + 1);
}

std::int64_t Historia::intervalo_viejo_para(std::size_t bytes) const {
  const std::int64_t n =
      entero_truncado(static_cast<double>(bytes) * static_cast<double>(plan_.ventana_vieja) /
                      static_cast<double>(plan_.bytes_viejos));
  return std::max(plan_.intervalo_viejo, n + 1);
}

const Historia::Guardada* Historia::anterior_o_igual(std::int64_t destino) const {
  auto antes = [](std::int64_t d, const Guardada& g) { return d < g.instantanea.pasada; };
  auto r = std::upper_bound(recientes_.begin(), recientes_.end(), destino, antes);
  auto v = std::upper_bound(viejas_.begin(), viejas_.end(), destino, antes);
  auto a = std::upper_bound(antiguas_.begin(), antiguas_.end(), destino, antes);
  const Guardada* g = nullptr;
  if (r != recientes_.begin()) {
    g = &*std::prev(r);
  } else if (v != viejas_.begin()) {
    g = &*std::prev(v);
  } else if (a != antiguas_.begin()) {
    g = &*std::prev(a);
  }
  // A snapshot of a rewind's way back, when it lies nearer.
  const auto c = camino_.upper_bound(destino);
  if (c != camino_.begin() && (g == nullptr || std::prev(c)->first > g->instantanea.pasada)) {
    g = &std::prev(c)->second;
  }
  return g;
}

SDL_Surface* Historia::base(bool marco, Video& video) {
  SDL_Surface*& b = marco ? base_marco_ : base_desnuda_;
  if (b != nullptr) {
    return b;
  }
  // Made as the layer itself is made: a wipe's repaint of a copy, and the border if asked.
  SDL_Surface* real = video.lienzo;
  const bool con_marco = video.lienzo_con_marco;
  video.lienzo = SDL_ConvertSurface(real, real->format, SDL_SWSURFACE);
  if (video.lienzo != nullptr) {
    reiniciar_lienzo(video);
    if (marco) {
      pegar_marco(video);
    }
    b = video.lienzo;
  }
  video.lienzo = real;
  video.lienzo_con_marco = con_marco;
  return b;
}

bool Historia::restaurar_guardada(const Guardada& g, Bucle& bucle, std::int64_t& pasada,
                                  Escena& escena, Video& video) {
  const std::vector<Circulo>& log = generaciones_[g.generacion].circulos;
  const std::size_t n = g.circulos;
  const std::size_t ahora = static_cast<std::size_t>(escena.l1.cantidad());
  const bool misma = g.generacion == generacion_;
  SDL_Surface* lienzo = video.lienzo;
  std::vector<SDL_Rect> cajas;
  if (misma && n < ahora) {
    cajas = cajas_pintadas(log.data() + n, ahora - n, lienzo->w, lienzo->h);
  }
  std::int64_t area = 0;
  for (const SDL_Rect& c : cajas) {
    area += std::int64_t{c.w} * c.h;
  }
  if (misma && n <= ahora && area <= kParteParaTodo * lienzo->w * lienzo->h) {
    // Only where the circles placed since painted: the rest of the layer is already right.
    repintar_cajas(lienzo, base(g.instantanea.marco, video), log.data(), n, cajas);
  } else if (misma && n > ahora) {
    pintar_obstaculos(log.data() + ahora, n - ahora, lienzo);
  } else {
    SDL_BlitSurface(base(g.instantanea.marco, video), nullptr, lienzo, nullptr);
    pintar_obstaculos(log.data(), n, lienzo);
  }
  video.lienzo_con_marco = g.instantanea.marco;
  if (!restaurar_sin_circulos(g.instantanea, bucle, pasada, escena)) {
    return false;
  }
  // The index is costly to build: kept when it already holds exactly these circles.
  if (!misma || n != ahora) {
    if (!poner_circulos(escena.l1, log.data(), n)) {
      return false;
    }
  }
  generacion_ = g.generacion;
  vaciados_ = escena.l1.vaciados();
  return true;
}

bool Historia::ir_a(std::int64_t destino, Bucle& bucle, std::int64_t& pasada, Escena& escena,
                    Video& video) {
  seguir_circulos(escena);
  const Guardada* g = anterior_o_igual(destino);
  const bool adelante = pasada <= destino && (g == nullptr || g->instantanea.pasada <= pasada);
  if (!adelante && (g == nullptr || !restaurar_guardada(*g, bucle, pasada, escena, video))) {
    return false;
  }
  {
    const SinVer sin_ver(video, suplente_);
    const AyudaApartada apartada(video.ayuda);
    Cinta cinta(linea_);
    cinta.saltar_a(pasada);
    while (pasada < destino && bucle.corriendo &&
           (plazo_ == 0 || static_cast<Sint32>(SDL_GetTicks() - plazo_) < 0)) {
      const SDL_Event* e = cinta.pendiente(pasada);
      if (e != nullptr) {
        cinta.avanzar();
      }
      dar_pasada(bucle, escena, video, e, nullptr);
      ++pasada;
      tras_pasada(bucle, pasada, escena, video);
      if (peldano(pasada)) {
        tomar_instantanea_camino(bucle, pasada, escena, video);
      }
    }
  }
  return true;
}

bool Historia::adelantar(std::int64_t destino, Uint32 plazo, Bucle& bucle, std::int64_t& pasada,
                         Escena& escena, Video& video, Cursor& cursor) {
  // The other scene's place among the circles in the history's own for a while; the shown
  // scene's generation stays in use meanwhile.
  std::swap(generacion_, cursor.generacion);
  std::swap(vaciados_, cursor.vaciados);
  generacion_ajena_ = cursor.generacion;
  const Guardada& u = ultima();
  bool ok = true;
  if (generacion_ == kSinGeneracion || pasada < u.instantanea.pasada) {
    // Putting a snapshot back reads the circles the scene holds now from the record.
    if (generacion_ != kSinGeneracion) {
      seguir_circulos(escena);
    }
    ok = restaurar_guardada(u, bucle, pasada, escena, video);
  }
  if (ok && pasada < destino) {
    plazo_ = plazo;
    ok = ir_a(destino, bucle, pasada, escena, video);
    plazo_ = 0;
  }
  // The timeline's end is where End goes: a snapshot there leaves it nothing to run.
  if (ok && pasada == destino && ultima().instantanea.pasada < pasada) {
    tomar_instantanea(bucle, pasada, escena, video);
    aclarar(pasada);
  }
  generacion_ajena_ = kSinGeneracion;
  std::swap(generacion_, cursor.generacion);
  std::swap(vaciados_, cursor.vaciados);
  return ok;
}

std::int64_t Historia::ultima_guardada() const {
  return ultima().instantanea.pasada;
}

void Historia::cortar(std::int64_t pasada, Escena& escena) {
  auto& ev = linea_.eventos;
  ev.erase(std::lower_bound(ev.begin(), ev.end(), pasada,
                            [](const EventoGuion& e, std::int64_t p) { return e.pasada < p; }),
           ev.end());
  // The way back of a rewind beyond the cut is another future's.
  while (!camino_.empty() && std::prev(camino_.end())->first > pasada) {
    bytes_camino_ -= std::prev(camino_.end())->second.bytes;
    camino_.erase(std::prev(camino_.end()));
  }
  // The newest first, from whichever stretch holds it; the first of all stays.
  for (auto* tramo : {&recientes_, &viejas_, &antiguas_}) {
    while (!tramo->empty() && tramo->back().instantanea.pasada > pasada &&
           antiguas_.size() + viejas_.size() + recientes_.size() > 1) {
      bytes_ -= tramo->back().bytes;
      tramo->pop_back();
    }
  }
  // The circles the scene holds stay; those placed after them in the dropped passes go.
  seguir_circulos(escena);
  generaciones_.resize(generacion_ + 1);
  generaciones_[generacion_].circulos.resize(static_cast<std::size_t>(escena.l1.cantidad()));
}

std::int64_t Historia::guardada_antes_de(std::int64_t destino) const {
  const Guardada* g = anterior_o_igual(destino);
  return g != nullptr ? g->instantanea.pasada : -1;
}

std::vector<std::int64_t> Historia::pasadas_guardadas() const {
  std::vector<std::int64_t> v;
  for (const auto* tramo : {&antiguas_, &viejas_, &recientes_}) {
    for (const Guardada& g : *tramo) {
      v.push_back(g.instantanea.pasada);
    }
  }
  return v;
}

std::size_t Historia::bytes() const {
  std::size_t total = bytes_;
  for (const Generacion& g : generaciones_) {
    total += sizeof(Generacion) + g.circulos.capacity() * sizeof(Circulo);
  }
  return total;
}

std::size_t Historia::bytes_ultima() const {
  return ultima().bytes;
}

std::int64_t Historia::intervalo_actual() const {
  return intervalo_para(bytes_ultima());
}

std::int64_t Historia::intervalo_viejo_actual() const {
  return intervalo_viejo_para(bytes_ultima());
}
