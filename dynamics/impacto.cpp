#include "dynamics/impacto.h"
// Not written yet.
