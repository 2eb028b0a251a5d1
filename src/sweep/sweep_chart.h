// What a sweep's chart shows, for the terminal chart of its text and for its
// picture alike.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "charts/line_chart.h"
#include "sweep/sweep_evaluation.h"

// "expected damage by ac" ("... by str offset from each set-up's own" in a
// relative sweep), and the hit points where the figure needs them;
// with --enemy or --ac, the enemy ("... against troll (armour class 40, 800
// hit points)").
std::string sweepTitle(const SweepResult& result);

// What the set-ups share besides the `varied` fields, for a picture shared
// on its own: the enemy ("enemy: ac=30, 500 hit points", with `hitPoints`
// where the figure needs them) and the other fields every set-up has with
// the same value ("every set-up: str=60, blow=10"; a set-up alone under its
// name); empty when nothing is shared.
std::string fixedInputsText(std::span<const NamedSetUp> setUps, std::span<const SetUpField> varied,
                            std::optional<double> hitPoints);

// fixedInputsText of the sweep's set-ups, its field varied.
std::string sweepSubtitle(const SweepResult& result);

// The chart of the sweep's figure: one series per set-up, the crossings
// marked, "never" where a set-up never kills.
LineChart sweepChart(const SweepResult& result);
