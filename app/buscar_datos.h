// buscar_datos - where the bitmaps are: the data folder the programs read them from
#pragma once

#include <string>

/// The environment variable that names the data folder.
inline constexpr const char* kVariableDatos = "SANDBOX_DATA";

/// The folder of the data folder that holds the examples: the golden runs and a few saved
/// sandboxes, which the window's list of files to open shows.
inline constexpr const char* kCarpetaEjemplos = "examples";

/// Finds the data folder. When SANDBOX_DATA names one, that folder and no other: a folder the
/// user names is not second-guessed. Otherwise the first that holds the bitmaps of: the
/// folder of the running executable (a build folder), the installed data folder beside it
/// (DATOS_INSTALADOS, relative to the executable's folder), and the working folder, which is
/// returned as an empty path so that names read as before. False, with error naming the file
/// that is missing and every folder looked in, when none holds them.
bool buscar_datos(std::string& datos, std::string& error);
