// The picture of `compare --format svg`: the damage of one hit of each
// set-up, overlaid.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "setups/set_up.h"

// The distributions on shared bins (at most about 80 of a round width over
// the smallest to the largest damage of all set-ups), each with its expected
// value marked (charts/svg_chart.h, distributionSvg). nullopt with `why`
// ("sword: ...") when a set-up has no exact figures.
std::optional<std::string> distributionPicture(std::span<const std::string> names,
                                               std::span<const SetUp> setUps, std::string& why);
