// version - the version of the programs, as the build file sets it
#include "app/version.h"

const char* version() {
  return SANDBOX_VERSION;
}
