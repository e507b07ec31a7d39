#include "render/cuadro.h"
// Not written yet.
