#include "render/obstaculos.h"
// Not written yet.
