// elegir_archivo - the O key's list: the saved sandboxes, recordings and scripts of the working
// folder and the installed examples, chosen with the arrows and opened with Enter
#include "tiempo/elegir_archivo.h"

#include <algorithm>
#include <iostream>
#include <set>

#include "base/citar.h"
#include "bucle/ayuda.h"
#include "formatos/guardado.h"
#include "render/mostrar.h"

namespace {

// How often the list looks at its input and at the signals' flag.
constexpr Uint32 kMsEspera = 10;
// The rows a page key moves by.
constexpr int kPagina = 10;

std::string fila_de(const Abrible& a) {
  std::string texto = a.nombre;
  texto.resize(std::max<std::size_t>(texto.size() + 2, 48), ' ');
  return texto + nombre_de_clase(a.clase);
}

bool elegible(const std::vector<std::optional<Abrible>>& entradas, int i) {
  return i >= 0 && i < static_cast<int>(entradas.size()) &&
         entradas[static_cast<std::size_t>(i)].has_value();
}

// The picture under the list, kept so that each of its pictures starts from it.
class Fondo {
 public:
  explicit Fondo(SDL_Surface* pantalla)
      : copia_(SDL_ConvertSurface(pantalla, pantalla->format, SDL_SWSURFACE)) {}
  ~Fondo() { SDL_FreeSurface(copia_); }
  Fondo(const Fondo&) = delete;
  Fondo& operator=(const Fondo&) = delete;
  void poner(SDL_Surface* pantalla) const {
    if (copia_ != nullptr) {
      SDL_BlitSurface(copia_, nullptr, pantalla, nullptr);
    }
  }

 private:
  SDL_Surface* copia_;
};

}  // namespace

std::string titulo_de_carpeta(const std::string& carpeta) {
  return carpeta.empty() ? "In the working folder:" : "Examples, in " + carpeta + ":";
}

VistaLista vista_de(const std::vector<std::string>& carpetas,
                    std::vector<std::optional<Abrible>>& entradas) {
  VistaLista vista;
  entradas.clear();
  for (const std::string& carpeta : carpetas) {
    std::string error;
    const std::vector<Abrible> lista = listar_abribles(carpeta, error);
    vista.filas.push_back({titulo_de_carpeta(carpeta), true});
    entradas.emplace_back();
    if (!error.empty()) {
      vista.filas.push_back({"  cannot be read: " + error, true});
      entradas.emplace_back();
    } else if (lista.empty()) {
      vista.filas.push_back({"  nothing to open", true});
      entradas.emplace_back();
    }
    for (const Abrible& a : lista) {
      vista.filas.push_back({fila_de(a), false});
      entradas.emplace_back(a);
    }
  }
  vista.elegida = -1;
  for (int i = 0; i < static_cast<int>(entradas.size()) && vista.elegida < 0; ++i) {
    if (elegible(entradas, i)) {
      vista.elegida = i;
    }
  }
  return vista;
}

void mover_eleccion(VistaLista& vista, const std::vector<std::optional<Abrible>>& entradas,
                    int paso) {
  const int sentido = paso < 0 ? -1 : 1;
  for (int n = paso < 0 ? -paso : paso; n > 0 && vista.elegida >= 0; --n) {
    int i = vista.elegida + sentido;
    while (i >= 0 && i < static_cast<int>(entradas.size()) && !elegible(entradas, i)) {
      i += sentido;
    }
    if (!elegible(entradas, i)) {
      break;
    }
    vista.elegida = i;
  }
  // The chosen row in sight; at the top, the heading above it too.
  const int alto = filas_a_la_vista();
  if (vista.elegida >= 0) {
    int arriba = vista.elegida;
    while (arriba > 0 && !elegible(entradas, arriba - 1) && vista.elegida - (arriba - 1) < alto) {
      --arriba;
    }
    vista.primera = std::min(vista.primera, arriba);
    vista.primera = std::max(vista.primera, vista.elegida - alto + 1);
  }
  vista.primera =
      std::clamp(vista.primera, 0, std::max(0, static_cast<int>(vista.filas.size()) - alto));
}

bool abrir_archivo(const Abrible& abrible, Apertura& apertura, std::string& error,
                   const volatile std::sig_atomic_t* parar) {
  Apertura nueva;
  nueva.ruta = abrible.ruta;
  nueva.clase = abrible.clase;
  std::string motivo;
  bool ok = false;
  if (abrible.clase == ClaseAbrible::guardado) {
    auto estado = std::make_shared<Instantanea>();
    ok = leer_guardado(abrible.ruta, *estado, motivo);
    nueva.inicio = std::move(estado);
    // A script may carry the state it goes on from at its head: one that reads as a script
    // replays, and any other keeps the saved sandbox's reason.
    std::string otro;
    if (!ok && leer_guion(abrible.ruta, nueva.guion, otro, parar)) {
      nueva.clase = ClaseAbrible::guion;
      nueva.inicio = nueva.guion.inicio;
      ok = true;
    }
  } else {
    ok = leer_guion(abrible.ruta, nueva.guion, motivo, parar);
    nueva.inicio = nueva.guion.inicio;
  }
  if (!ok) {
    error = citar(abrible.ruta) + ": " + motivo;
    return false;
  }
  apertura = std::move(nueva);
  return true;
}

FinLista elegir_archivo(Video& video, PedidoAbrir& pedido,
                        const volatile std::sig_atomic_t* parar) {
  std::vector<std::optional<Abrible>> entradas;
  VistaLista vista = vista_de(pedido.carpetas, entradas);
  mover_eleccion(vista, entradas, 0);
  const Fondo fondo(video.pantalla);
  // Keys and buttons that went down while the list showed are its own; letting go of any
  // other is the session's.
  std::set<SDLKey> pulsadas;
  std::vector<SDL_Event> devolver;
  FinLista fin = FinLista::cerrada;
  bool sigue = true;
  bool pintar = true;
  while (sigue) {
    if (parar != nullptr && *parar != 0) {
      fin = FinLista::salir;
      break;
    }
    if (pintar) {
      fondo.poner(video.pantalla);
      pintar_lista(video.pantalla, video.ayuda.letras, vista);
      presentar(video.muestra, video.pantalla);
      pintar = false;
    }
    // Read as SDL gives it, the pointer in the window's pixels: what is put back is read
    // again by the window's loop, which takes it to the playfield's once. F11 acts here too.
    SDL_Event e;
    if (SDL_PollEvent(&e) != 1) {
      SDL_Delay(kMsEspera);
      continue;
    }
    if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) &&
        e.key.keysym.sym == kTeclaPantallaCompleta) {
      if (e.type == SDL_KEYDOWN) {
        alternar_pantalla_completa(video.muestra, video.pantalla);
        pintar = true;
      }
    } else if (e.type == SDL_QUIT) {
      fin = FinLista::salir;
      sigue = false;
    } else if (e.type == SDL_KEYUP) {
      if (pulsadas.erase(e.key.keysym.sym) == 0) {
        devolver.push_back(e);
      }
    } else if (e.type == SDL_MOUSEBUTTONUP) {
      devolver.push_back(e);
    } else if (e.type == SDL_KEYDOWN) {
      const SDLKey k = e.key.keysym.sym;
      pulsadas.insert(k);
      pintar = true;
      if (k == SDLK_ESCAPE || k == kTeclaAbrir) {
        sigue = false;
      } else if (k == SDLK_UP || k == SDLK_DOWN || k == SDLK_PAGEUP || k == SDLK_PAGEDOWN) {
        const int paso = k == SDLK_UP       ? -1
                         : k == SDLK_DOWN   ? 1
                         : k == SDLK_PAGEUP ? -kPagina
                                            : kPagina;
        mover_eleccion(vista, entradas, paso);
      } else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && elegible(entradas, vista.elegida)) {
        std::string error;
        Apertura apertura;
        if (abrir_archivo(*entradas[static_cast<std::size_t>(vista.elegida)], apertura, error,
                          parar)) {
          pedido.abierta = std::move(apertura);
          fin = FinLista::abierta;
        } else {
          std::cerr << "sandbox: " << error << '\n';
          avisar(video.ayuda, "Not opened: " + error);
        }
        sigue = false;
      }
    }
  }
  fondo.poner(video.pantalla);
  presentar(video.muestra, video.pantalla);
  // What was let go of comes before what is still queued, as it came; letting go of the list's
  // own keys is nobody's.
  std::vector<SDL_Event> resto;
  for (SDL_Event e; SDL_PollEvent(&e) == 1;) {
    if (e.type != SDL_KEYUP || pulsadas.erase(e.key.keysym.sym) == 0) {
      resto.push_back(e);
    }
  }
  devolver.insert(devolver.end(), resto.begin(), resto.end());
  for (SDL_Event& e : devolver) {
    SDL_PushEvent(&e);
  }
  return fin;
}
