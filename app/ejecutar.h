// ejecutar - the program: its files, the start-up, the loop with time in the user's hands,
// the tear-down
#pragma once

#include <csignal>
#include <string>

#include "app/opciones.h"

/// The program: its files, start-up with the bitmaps of the data folder (empty: the working
/// folder), the paced loop of passes, tear-down. With a count of passes above 0 it ends after
/// that many, as Escape would, and prints how long they took. A nonzero *parar (a signal
/// handler's flag) ends the session where it stands, the recording whole, with status 128
/// plus the signal's number.
int ejecutar(const Opciones& opciones, const std::string& datos = {},
             const volatile std::sig_atomic_t* parar = nullptr);
