// Number texts shared by the sweep's printers.
#pragma once

#include <optional>
#include <string>

#include "numerics/arithmetic.h"

// The shortest text that reads back to the same double: a Single is widened
// exactly first, so 0.1 as a Single is "0.10000000149011612". CSV and JSON
// numbers.
std::string roundTripText(double value);
