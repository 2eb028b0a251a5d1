// The worth of a point in each field of a set-up: how the exact figures
// move with one more and one less, as differences of the figures of the
// set-ups themselves (what two compares would show).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/hit_figures.h"
#include "setups/set_up.h"

struct FieldWorth {
  SetUpField field = SetUpField::str;
  double moreExpected = 0;  // expected damage with +1, minus the set-up's
  double lessExpected = 0;  // with -1, minus the set-up's
  // With an enemy: the hits for a 90% kill with +1 and -1, minus the
  // set-up's; nullopt where one side is not reached.
  std::optional<double> moreHits90;
  std::optional<double> lessHits90;
};

// The set-up with `delta` added to `field`, as typed (the nearest Single).
SetUp withDelta(const SetUp& setUp, SetUpField field, double delta);

// Every field of the mode, the most worth first: by the hits a point more
// takes off a 90% kill where there is an enemy, then by the expected damage
// it adds. nullopt with `why` where some figures are refused.
std::optional<std::vector<FieldWorth>> pointWorth(const SetUp& setUp, const FigureRequest& request,
                                                  const HitFigures& figures, std::string& why);

// The field to raise first: the first of `worth` whose point more helps;
// nullopt where none does.
std::optional<FieldWorth> raiseFirst(const std::vector<FieldWorth>& worth);
