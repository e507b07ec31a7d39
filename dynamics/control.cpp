#include "dynamics/control.h"
// Not written yet.
