// nombre_sellado - the name of a file the window makes when asked (a screenshot, a saved
// sandbox): the local time and a counter, so that a plain listing shows them in the order made
#pragma once

#include <ctime>
#include <string>
#include <string_view>

/// Files of one kind a second can name; the counter has two digits.
inline constexpr int kSelladosPorSegundo = 99;

/// The name of the n-th file (n from 1) made within the second of `momento`, local time:
/// sandbox-YYYYMMDD-HHMMSS-NN followed by `extension`, NN the counter in two digits. Every
/// part has a fixed width, so names sort in the order taken under any collation. Empty when
/// n is outside 1 to kSelladosPorSegundo or the clock gives no date.
std::string nombre_sellado(std::time_t momento, int n, std::string_view extension);
