// flujo - the fuzzers' input stream: events decoded from bytes, and the rules between passes
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "bucle/pasada.h"
#include "model/escena.h"

/// Reads an input byte by byte; past the end every read gives zeros.
class LectorBytes {
 public:
  LectorBytes(const std::uint8_t* datos, std::size_t n) : p_(datos), fin_(datos + n) {}
  bool queda() const { return p_ < fin_; }
  std::uint8_t byte() { return p_ < fin_ ? *p_++ : 0; }
  Uint16 palabra() {
    const Uint16 bajo = byte();
    return static_cast<Uint16>(bajo | byte() << 8);
  }
  /// Where the next read starts.
  const std::uint8_t* posicion() const { return p_; }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* fin_;
};

/// The event of an operation byte whose top three bits (op) are 0 to 5, its low five bits
/// being arg; what the event carries besides is read from lector:
///   0 key down, 1 key up: the key of table entry arg; arg 31 reads a 16-bit symbol
///   2 mouse motion to two 16-bit words (x, y), anywhere at all
///   3 button press, 4 button release: the button number is the next byte
///   5 arg 0: quit request; other args: an event of a kind the program ignores
SDL_Event evento_de(unsigned op, unsigned arg, LectorBytes& lector);

/// Prints which rule broke after which pass and aborts, so the fuzzer keeps the input.
[[noreturn]] void romper(const char* regla, long pasada);

/// What holds between any two passes, whatever came before; aborts through romper.
/// Walks the lists with cursors the program moves to the end or sets before every use; the
/// list of circles, which may be long, only when `con_circulos`.
void comprobar_reglas(const Bucle& bucle, Escena& escena, long pasada, bool con_circulos = true);

/// The grid finds, for every body and drop, the same circle as the scan of the whole list.
void comprobar_indice(Escena& escena, long pasada);

/// Gives SIGINT and SIGTERM back their default action after SDL's start-up, which turns them
/// into quit events: libFuzzer then installs its own handlers, and a run can be stopped.
void devolver_senales();

/// Sends standard output to /dev/null: the console lines would drown the fuzzer's own report.
void silenciar_consola();
