// atrapar_senales - SIGINT, SIGTERM and SIGHUP as a flag the programs read between steps
#include "base/atrapar_senales.h"

#include <signal.h>

#include <initializer_list>

namespace {

// A handler may only store to a flag of this type; it is the one state signals share.
volatile std::sig_atomic_t senal = 0;

extern "C" void al_recibir(int numero) {
  senal = numero;
}

}  // namespace

void atrapar_senales() {
  struct sigaction accion {};
  accion.sa_handler = al_recibir;
  sigemptyset(&accion.sa_mask);
  accion.sa_flags = SA_RESTART;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(s, &accion, nullptr);
  }
}

const volatile std::sig_atomic_t& senal_recibida() {
  return senal;
}
