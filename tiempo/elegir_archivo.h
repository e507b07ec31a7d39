// elegir_archivo - the O key's list: the saved sandboxes, recordings and scripts of the working
// folder and the installed examples, chosen with the arrows and opened with Enter
#pragma once

#include <SDL.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formatos/guion.h"
#include "formatos/instantanea.h"
#include "formatos/listar_abribles.h"
#include "render/lista_archivos.h"
#include "render/video.h"

/// The key that shows the list; the simulation ignores it, and it is never recorded.
inline constexpr SDLKey kTeclaAbrir = SDLK_o;

/// A file opened from the list, read whole and checked: what the next session starts from.
struct Apertura {
  std::string ruta;
  ClaseAbrible clase = ClaseAbrible::guardado;
  Guion guion;                                ///< a replay's script; empty for a saved sandbox
  std::shared_ptr<const Instantanea> inicio;  ///< the state it goes on from, or null
};

/// What the window's loop is given for the list: where it looks, and what was opened there.
struct PedidoAbrir {
  /// The folders listed, each under its heading: the working folder (empty) first.
  std::vector<std::string> carpetas;
  std::optional<Apertura> abierta;  ///< set when a file was opened: the session then ends
};

/// The heading of a folder's files in the list: the working folder (empty), or the examples'.
std::string titulo_de_carpeta(const std::string& carpeta);

/// The rows of the list for the files found in each folder, each folder under its heading
/// (one that holds none says so), and the entries the rows that can be chosen stand for.
VistaLista vista_de(const std::vector<std::string>& carpetas,
                    std::vector<std::optional<Abrible>>& entradas);

/// Moves the choice by `paso` rows that can be chosen (negative: up), stopping at either end,
/// and scrolls so that it stays in sight.
void mover_eleccion(VistaLista& vista, const std::vector<std::optional<Abrible>>& entradas,
                    int paso);

/// Reads and checks the file as --open or --replay would (a script with a saved state at its
/// head, which starts as a saved sandbox does, replays); false with the line the command line
/// would print after the program's name.
bool abrir_archivo(const Abrible& abrible, Apertura& apertura, std::string& error,
                   const volatile std::sig_atomic_t* parar = nullptr);

/// What the list ended with.
enum class FinLista {
  cerrada,  ///< Escape or O: the session goes on
  abierta,  ///< a file was opened into pedido.abierta
  salir,    ///< the window was closed or a signal came: the session ends
};

/// Shows the list over the picture on the screen and works the user's input until it ends;
/// no pass is taken meanwhile. A file that fails to open leaves the list with a notice naming
/// it and the reason (also on standard error); the session goes on. What was let go of while
/// the list showed, of keys and buttons pressed before it, is put back on the queue, so that
/// nothing stays held that is not.
FinLista elegir_archivo(Video& video, PedidoAbrir& pedido, const volatile std::sig_atomic_t* parar);
