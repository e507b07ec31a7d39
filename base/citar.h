// citar - a piece of untrusted text as an error line may show it
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Longest piece of the text an error line shows, in characters as written.
inline constexpr std::size_t kCitaMaxima = 80;

/// The text as it can safely reach a terminal: printable ASCII as it is, a backslash doubled,
/// anything else (control bytes, NUL, bytes above 127) as \xNN. Past kCitaMaxima characters
/// the rest is cut and the cut said: "...(N bytes in all)".
std::string citar(std::string_view texto);
