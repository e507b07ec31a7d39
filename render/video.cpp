#include "render/video.h"
// Not written yet.
