// nombre_sellado - the name of a file the window makes when asked
#include "formatos/nombre_sellado.h"

#include <cstdio>

std::string nombre_sellado(std::time_t momento, int n, std::string_view extension) {
  std::tm local{};
  char fecha[32];
  if (n < 1 || n > kSelladosPorSegundo || localtime_r(&momento, &local) == nullptr ||
      std::strftime(fecha, sizeof fecha, "%Y%m%d-%H%M%S", &local) == 0) {
    return {};
  }
  char contador[8];
  std::snprintf(contador, sizeof contador, "-%02d", n);
  std::string nombre = std::string("sandbox-") + fecha + contador;
  nombre.append(extension);
  return nombre;
}
