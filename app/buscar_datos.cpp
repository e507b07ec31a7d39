// buscar_datos - where the bitmaps are: the data folder the programs read them from
#include "app/buscar_datos.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The background stands for the whole set: a folder without it is not a data folder, and a
// folder with it that lacks another bitmap is named by that bitmap's own error line.
constexpr const char* kTestigo = "Fondo/fondo.bmp";

bool tiene_datos(const fs::path& carpeta) {
  std::error_code ec;
  return fs::exists(carpeta / kTestigo, ec);
}

// Linux names the running executable here, however it was started.
fs::path carpeta_ejecutable() {
  std::error_code ec;
  const fs::path ejecutable = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : ejecutable.parent_path();
}

std::string lista(const std::vector<std::string>& lugares) {
  std::string texto;
  for (std::size_t i = 0; i < lugares.size(); ++i) {
    texto += i == 0 ? "" : i + 1 == lugares.size() ? " and " : ", ";
    texto += lugares[i];
  }
  return texto;
}

}  // namespace

bool buscar_datos(std::string& datos, std::string& error) {
  datos.clear();
  const char* nombrada = std::getenv(kVariableDatos);
  if (nombrada != nullptr && *nombrada != '\0') {
    if (tiene_datos(nombrada)) {
      datos = nombrada;
      return true;
    }
    error = std::string("cannot find ") + kTestigo + " in " + nombrada + ", the data folder " +
            kVariableDatos + " names";
    return false;
  }
  std::vector<std::string> lugares;
  const fs::path propia = carpeta_ejecutable();
  if (!propia.empty()) {
    for (const fs::path& carpeta : {propia, (propia / DATOS_INSTALADOS).lexically_normal()}) {
      if (tiene_datos(carpeta)) {
        datos = carpeta.string();
        return true;
      }
      lugares.push_back(carpeta.string());
    }
  }
  std::error_code ec;
  const fs::path trabajo = fs::current_path(ec);
  if (tiene_datos(".")) {
    return true;
  }
  lugares.push_back("the working folder" + (ec ? std::string() : " " + trabajo.string()));
  error = std::string("cannot find ") + kTestigo + ": looked in " + lista(lugares) + "; " +
          kVariableDatos + " can name the folder that holds it";
  return false;
}
