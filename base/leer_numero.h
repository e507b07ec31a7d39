// leer_numero - a count or a position as the user writes it, on the command line or in a script
#pragma once

#include <cstdint>
#include <string_view>

/// Reads a whole number written as plain decimal digits, and nothing else: no sign, no space,
/// no exponent (leading zeros are digits like any other). True with the value when it lies
/// within [minimo, maximo].
bool leer_numero(std::string_view texto, std::int64_t minimo, std::int64_t maximo,
                 std::int64_t& valor);
