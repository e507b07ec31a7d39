#include "dynamics/movimiento.h"
// Not written yet.
