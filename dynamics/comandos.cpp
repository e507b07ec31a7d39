#include "dynamics/comandos.h"
// Not written yet.
