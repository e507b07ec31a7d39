// comprobar_pantalla - whether the X display the program would open answers
#pragma once

#include <string>

/// Empty when the X display DISPLAY names accepts a connection; otherwise why not, in a few
/// words for the error line.
std::string comprobar_pantalla();
