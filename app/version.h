// version - the version of the programs, as the build file sets it
#pragma once

/// The version, e.g. "1.0.0".
const char* version();
