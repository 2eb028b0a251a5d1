// The best of a row, for every table and printer that marks it (compare's
// rows, sweep's values): one rule, so that the same set-ups are marked the
// same wherever they stand side by side.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Which figure of a row is the best; `none` for a row that only informs
// (a standard deviation).
enum class Better : std::uint8_t { none, higher, lower };

// [i]: whether figures[i] is marked. The best figure is marked, and every
// one equal to it. A missing figure (an enemy never killed, a kill chance
// not reached within the table) is worse than any figure there is: it is
// never marked, and beside a figure it is a difference. Nothing is marked
// where all figures are level (the same figure, or all missing): no set-up
// then stands out, and one set-up alone is no contest. An infinite figure
// ranks as a number above every finite one.
std::vector<bool> bestOf(std::span<const std::optional<double>> figures, Better better);
