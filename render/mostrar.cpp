// mostrar - the composed picture shown in the window, scaled or full screen, and the
// pointer's positions taken back to the playfield's pixels
#include "render/mostrar.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/entero.h"

namespace {

bool mismo_formato(const SDL_PixelFormat& a, const SDL_PixelFormat& b) {
  return a.BytesPerPixel == b.BytesPerPixel && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
         a.Bmask == b.Bmask;
}

SDL_Rect rectangulo(int x, int y, int w, int h) {
  return SDL_Rect{bajo_16(x), bajo_16(y), bajo_16u(w), bajo_16u(h)};
}

// A plain copy of one surface onto another of its size and format.
bool copiar(SDL_Surface* origen, SDL_Surface* destino) {
  SDL_Rect todo = rectangulo(0, 0, origen->w, origen->h);
  SDL_Rect donde = todo;
  return SDL_LowerBlit(origen, &todo, destino, &donde) == 0;
}

SDL_Surface* superficie_como(const SDL_Surface* ventana, int ancho, int alto) {
  const SDL_PixelFormat* f = ventana->format;
  return SDL_CreateRGBSurface(SDL_SWSURFACE, ancho, alto, f->BitsPerPixel, f->Rmask, f->Gmask,
                              f->Bmask, f->Amask);
}

// The bars of the full screen around the picture: black, painted with every picture, since
// SDL may hand out a surface whose pixels are not the ones flipped last.
void pintar_bandas(SDL_Surface* ventana, const SDL_Rect& d) {
  const int W = ventana->w;
  const int H = ventana->h;
  const SDL_Rect bandas[] = {
      rectangulo(0, 0, W, d.y),
      rectangulo(0, d.y + d.h, W, H - d.y - d.h),
      rectangulo(0, d.y, d.x, d.h),
      rectangulo(d.x + d.w, d.y, W - d.x - d.w, d.h),
  };
  for (SDL_Rect r : bandas) {
    if (r.w > 0 && r.h > 0) {
      SDL_FillRect(ventana, &r, 0);
    }
  }
}

// The passes compose into a surface of ours, with the picture the window shows: it must
// outlive the window's surface, which a new mode frees. False when it cannot be made.
bool componer_aparte(Muestra& m, SDL_Surface*& pantalla) {
  if (m.cuadro != nullptr) {
    return true;
  }
  m.cuadro = superficie_como(pantalla, pantalla->w, pantalla->h);
  if (m.cuadro == nullptr || !copiar(pantalla, m.cuadro)) {
    SDL_FreeSurface(m.cuadro);
    m.cuadro = nullptr;
    return false;
  }
  pantalla = m.cuadro;
  return true;
}

// The window of ancho x alto (full screen or not) the picture, composed apart, is scaled into
// from now on, or shown straight in when it is the picture's size out of full screen. False
// when SDL refuses the mode or gives another pixel format than the picture's.
bool poner_modo(Muestra& m, SDL_Surface*& pantalla, int ancho, int alto, bool completa) {
  const int w = pantalla->w;
  const int h = pantalla->h;
  SDL_Surface* ventana =
      SDL_SetVideoMode(ancho, alto, m.bits, completa ? m.modo | SDL_FULLSCREEN : m.modo);
  m.ventana = ventana;
  if (ventana == nullptr) {
    return false;
  }
  if (!mismo_formato(*ventana->format, *m.cuadro->format)) {
    return false;
  }
  m.completa = completa;
  if (!completa && ancho == w && alto == h && copiar(m.cuadro, ventana)) {
    // The picture's own size: composed straight into the window again.
    pantalla = ventana;
    SDL_FreeSurface(m.cuadro);
    m.cuadro = nullptr;
    m.ventana = nullptr;
    m.escala = Escala();
    return true;
  }
  const SDL_Rect destino =
      completa ? rectangulo_centrado(w, h, ancho, alto) : rectangulo(0, 0, ventana->w, ventana->h);
  m.escala = preparar_escala(w, h, destino);
  return true;
}

}  // namespace

int lado_escalado(int lado, double factor) {
  return std::max(1, entero_truncado(lado * factor + 0.5));
}

SDL_Rect rectangulo_centrado(int ancho, int alto, int ancho_pantalla, int alto_pantalla) {
  const std::int64_t W = ancho_pantalla;
  const std::int64_t H = alto_pantalla;
  // The width limits when W / ancho <= H / alto.
  const bool por_ancho = W * alto <= H * ancho;
  const auto w = static_cast<int>(por_ancho ? W : std::max<std::int64_t>(1, ancho * H / alto));
  const auto h = static_cast<int>(por_ancho ? std::max<std::int64_t>(1, alto * W / ancho) : H);
  return rectangulo((ancho_pantalla - w) / 2, (alto_pantalla - h) / 2, w, h);
}

SDL_Surface* abrir_muestra(Muestra& m, int ancho, int alto, int bits, Uint32 modo) {
  m.bits = bits;
  m.modo = modo;
  m.completa = m.completa && m.escritorio_ancho > 0 && m.escritorio_alto > 0;
  const int w = m.completa ? m.escritorio_ancho : m.ancho > 0 ? m.ancho : ancho;
  const int h = m.completa ? m.escritorio_alto : m.alto > 0 ? m.alto : alto;
  SDL_Surface* ventana = SDL_SetVideoMode(w, h, bits, m.completa ? modo | SDL_FULLSCREEN : modo);
  if (ventana == nullptr || (!m.completa && w == ancho && h == alto)) {
    return ventana;
  }
  m.cuadro = superficie_como(ventana, ancho, alto);
  if (m.cuadro == nullptr) {
    return nullptr;
  }
  m.ventana = ventana;
  m.escala = preparar_escala(ancho, alto,
                             m.completa ? rectangulo_centrado(ancho, alto, ventana->w, ventana->h)
                                        : rectangulo(0, 0, ventana->w, ventana->h));
  return m.cuadro;
}

void presentar(Muestra& m, SDL_Surface* pantalla) {
  if (m.ventana == nullptr || pantalla != m.cuadro) {
    // Straight in the window, or a picture composed where nobody sees it.
    SDL_Flip(pantalla);
    return;
  }
  if (m.completa) {
    pintar_bandas(m.ventana, m.escala.destino);
  }
  escalar(m.cuadro, m.ventana, m.escala);
  SDL_Flip(m.ventana);
}

bool alternar_pantalla_completa(Muestra& m, SDL_Surface*& pantalla) {
  if (pantalla == nullptr || (m.cuadro != nullptr && pantalla != m.cuadro)) {
    return false;
  }
  if (m.escritorio_ancho <= 0 || m.escritorio_alto <= 0) {
    std::fprintf(stderr, "sandbox: no full screen: the screen's size is unknown\n");
    return false;
  }
  const bool completa = !m.completa;
  if (!componer_aparte(m, pantalla)) {
    std::fprintf(stderr, "sandbox: cannot %s full screen: no memory for the picture\n",
                 completa ? "go to" : "leave");
    return false;
  }
  const int w = pantalla->w;
  const int h = pantalla->h;
  const int ancho = completa ? m.escritorio_ancho : m.ancho > 0 ? m.ancho : w;
  const int alto = completa ? m.escritorio_alto : m.alto > 0 ? m.alto : h;
  if (!poner_modo(m, pantalla, ancho, alto, completa)) {
    std::fprintf(stderr, "sandbox: cannot %s full screen at %dx%d: %s\n",
                 completa ? "go to" : "leave", ancho, alto, SDL_GetError());
    // Back to the mode it was in; the picture goes on being composed whatever SDL says.
    const bool antes = !completa;
    const int ancho_antes = antes ? m.escritorio_ancho : m.ancho > 0 ? m.ancho : w;
    const int alto_antes = antes ? m.escritorio_alto : m.alto > 0 ? m.alto : h;
    if (!poner_modo(m, pantalla, ancho_antes, alto_antes, antes)) {
      m.ventana = nullptr;
    }
    presentar(m, pantalla);
    return false;
  }
  presentar(m, pantalla);
  return true;
}

void llevar_al_cuadro(const Muestra& m, SDL_Event& e) {
  if (m.ventana == nullptr) {
    return;
  }
  const Escala& s = m.escala;
  const SDL_Rect& d = s.destino;
  const auto x = [&](int v) { return bajo_16u(coordenada_de_origen(v, d.x, d.w, s.ancho)); };
  const auto y = [&](int v) { return bajo_16u(coordenada_de_origen(v, d.y, d.h, s.alto)); };
  if (e.type == SDL_MOUSEMOTION) {
    e.motion.x = x(e.motion.x);
    e.motion.y = y(e.motion.y);
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    e.button.x = x(e.button.x);
    e.button.y = y(e.button.y);
  }
}

int leer_evento(Muestra& m, SDL_Surface*& pantalla, SDL_Event& evento) {
  while (SDL_PollEvent(&evento) == 1) {
    if ((evento.type == SDL_KEYDOWN || evento.type == SDL_KEYUP) &&
        evento.key.keysym.sym == kTeclaPantallaCompleta) {
      if (evento.type == SDL_KEYDOWN) {
        alternar_pantalla_completa(m, pantalla);
      }
      continue;
    }
    llevar_al_cuadro(m, evento);
    return 1;
  }
  return 0;
}

void cerrar_muestra(Muestra& m, SDL_Surface*& pantalla) {
  if (m.cuadro != nullptr) {
    if (pantalla == m.cuadro) {
      pantalla = m.ventana;
    }
    SDL_FreeSurface(m.cuadro);
    m.cuadro = nullptr;
  }
  m.ventana = nullptr;
}
