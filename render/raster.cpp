#include "render/raster.h"
// Not written yet.
