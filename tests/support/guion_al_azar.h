// guion_al_azar - random sessions for the tests of going back and forth
#pragma once

#include <cstdint>

#include "formatos/guion.h"
#include "harness/azar.h"

/// A random session from pass desde, pasadas long: keys of every kind, drags, drops and
/// twins, and a wipe now and then.
Guion guion_al_azar(Azar& azar, std::int64_t desde, std::int64_t pasadas);
