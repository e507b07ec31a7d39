#include "app/eventos.h"
// Not written yet.
