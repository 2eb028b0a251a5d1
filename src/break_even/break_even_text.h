// What a break-even says in words, for its text and its records alike.
#pragma once

#include <string>
#include <vector>

#include "break_even/break_even_evaluation.h"

// "expected damage of sword by str, against axe's", with the hit points
// where the figure needs them (an enemy of --enemy or --ac heads the
// output: figures/figure_enemy.h).
std::string breakEvenTitle(const BreakEvenResult& result);

// "axe: 2.77; str from 0 to 200": the second set-up's figure and the range.
// Names as they are.
std::string breakEvenTarget(const BreakEvenResult& result);

// A crossing or a level stretch.
struct BreakEvenEvent {
  const Crossing* crossing = nullptr;  // else
  const LevelStretch* level = nullptr;
  Single at() const { return crossing != nullptr ? crossing->levelFrom : level->from; }
};

// The crossings and level stretches in the order of their values.
std::vector<BreakEvenEvent> eventsInOrder(const BreakEvenResult& result);

// One line for each crossing ("sword overtakes axe from str=83.4") and
// each level stretch ("sword and axe are level from str=40 to str=55"), in
// the order of their values, then, where only level stretches break even,
// which set-up is ahead elsewhere; "never in this range: axe is ahead from
// str=0 to str=200" where nothing crosses and nothing is level. Names as
// they are.
std::vector<std::string> breakEvenNotes(const BreakEvenResult& result);
