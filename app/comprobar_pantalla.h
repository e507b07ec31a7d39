// comprobar_pantalla - whether the X display the program would open answers
#pragma once

#include <string>

/// The check's connection to the X display, held open while the program runs. An X server
/// left without clients resets itself and refuses connections meanwhile: had the check closed
/// its connection, SDL's own opening of the display (twice in the classic library, which
/// first tries whether one opens) could meet that reset and fail.
class TestigoPantalla {
 public:
  TestigoPantalla() = default;
  TestigoPantalla(const TestigoPantalla&) = delete;
  TestigoPantalla& operator=(const TestigoPantalla&) = delete;
  ~TestigoPantalla();

  void* pantalla = nullptr;                 ///< Xlib's Display, or null
  int (*cerrar)(void* pantalla) = nullptr;  ///< Xlib's XCloseDisplay
};

/// Empty when the X display DISPLAY names accepts a connection, which testigo then holds;
/// otherwise why not, in a few words for the error line.
std::string comprobar_pantalla(TestigoPantalla& testigo);
