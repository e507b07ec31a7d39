// carpeta_temporal - a folder of one test's own under the system's temporary folder
#include "support/carpeta_temporal.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

std::string carpeta_temporal(const std::string& prefijo) {
  std::string plantilla = (std::filesystem::temp_directory_path() / (prefijo + "-XXXXXX")).string();
  if (mkdtemp(plantilla.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder " + plantilla + ": " +
                             std::strerror(errno));
  }
  return plantilla;
}
