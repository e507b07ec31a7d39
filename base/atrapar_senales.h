// atrapar_senales - SIGINT, SIGTERM and SIGHUP as a flag the programs read between steps
#pragma once

#include <csignal>

/// Catches SIGINT, SIGTERM and SIGHUP from here on: each only records its number in the flag
/// senal_recibida() gives, and a system call it interrupts is restarted. Installed before SDL
/// starts, which then leaves the three alone (it would turn SIGINT and SIGTERM into a quit
/// event, and leave SIGHUP to end the program with its files unfinished).
void atrapar_senales();

/// The signal that asked the program to stop, 0 while none has.
const volatile std::sig_atomic_t& senal_recibida();
