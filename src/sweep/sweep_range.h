// The range of a sweep, `FIELD=FROM..TO[:STEP]`: one field of every set-up
// taken through evenly spaced values.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/arithmetic.h"
#include "setups/resolve_set_ups.h"
#include "setups/set_up.h"

// At most this many values in one sweep.
inline constexpr int sweepValueLimit = 1001;

struct SweepRange {
  SetUpField field = SetUpField::ac;
  Single from = 0;
  Single to = 0;
  Single step = 1;
  // Value number i is FROM + i * STEP worked out in Extended from the three
  // Singles and rounded once to the nearest Single, so no value carries the
  // rounding of the ones before it. The values run while that Single is not
  // above TO: 0..1:0.1 ends at 1, although ten times the Single nearest to
  // 0.1 is a little above 1 before it is stored.
  std::vector<Single> values;
};

// The range as written, every number read by the dialogue's number rule
// (the step defaults to 1). nullopt with `error` set to one line naming the
// argument and what is wrong: an unknown field, FROM after TO, a step of 0
// or below, more than sweepValueLimit values, values that repeat because the
// step is below the spacing of Singles there, or a number the rule refuses.
std::optional<SweepRange> parseSweepRange(std::string_view text, std::string& error);

// The values FROM + i * STEP, i = 0, 1, ..., that are not above TO, as
// SweepRange::values describes; nullopt when there would be more than
// `limit`.
std::optional<std::vector<Single>> rangeValues(Single from, Single to, Single step,
                                               int limit = sweepValueLimit);

// Every set-up's mode has the range's field; else false with `error` naming
// the first set-up that lacks it ("sweep range 'agi=0..9': weapon-1 has no
// field agi (a weapon has str, min, max, req-str, ac, blow, pierce)").
bool rangeFitsSetUps(std::string_view text, SetUpField field, std::span<const NamedSetUp> setUps,
                     std::string& error);

// The set-up with `field` set to `value`.
SetUp withValue(SetUp setUp, SetUpField field, Single value);
