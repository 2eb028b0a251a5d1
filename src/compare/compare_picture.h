// The picture of `compare --format svg`: the damage of one hit of each
// set-up, overlaid (drawn by charts/svg_chart.h, distributionSvg).
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "charts/svg_chart.h"
#include "setups/resolve_set_ups.h"

// The distributions on shared bins (at most about 80 of a round width over
// the smallest to the largest damage of all set-ups), each with its
// expected value and, apart from the bins, its chance of 0 damage, worked out on the work pool
// (`done` and `threads` as for parallelFor). nullopt with `why` ("sword: ...") when a set-up has no
// exact figures.
std::optional<DistributionChart> comparePicture(std::span<const NamedSetUp> setUps,
                                                std::string& why,
                                                std::atomic<std::size_t>* done = nullptr,
                                                unsigned threads = 0);
