// carpeta_temporal - a folder of one test's own under the system's temporary folder
#pragma once

#include <string>

/// Makes a new, empty folder under the temporary folder ($TMPDIR, else /tmp) named after
/// `prefijo` and returns its path. Throws when none can be made: a test never falls back
/// on a folder another run shares (and would then remove it).
std::string carpeta_temporal(const std::string& prefijo);
