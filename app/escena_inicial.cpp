#include "app/escena_inicial.h"
// Not written yet.
