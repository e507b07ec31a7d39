#include "dynamics/paso_fisico.h"
// Not written yet.
