// The range of a sweep, `FIELD=FROM..TO[:STEP]`: one field of every set-up
// taken through evenly spaced values; or `FIELD+=FROM..TO[:STEP]`, the same
// offsets added to each set-up's own value of the field.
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
  // FIELD+=: `values` are offsets from each set-up's own value
  // (sweptValue), not values of the field.
  bool relative = false;
  // Value number i is FROM + i * STEP worked out in Extended from the three
  // Singles and rounded once to the nearest Single, so no value carries the
  // rounding of the ones before it. The values run while that Single is not
  // above TO: 0..1:0.1 ends at 1, although ten times the Single nearest to
  // 0.1 is a little above 1 before it is stored.
  std::vector<Single> values;
};

// The range as written, every number read by the dialogue's number rule
// (the step defaults to 1); "str+=0..40:5" is relative, "str=+0..+40" the
// values 0 to 40. nullopt with `error` set to one line naming the
// argument and what is wrong: an unknown field, FROM after TO, a step of 0
// or below, more than sweepValueLimit values, values that repeat because the
// step is below the spacing of Singles there, or a number the rule refuses.
std::optional<SweepRange> parseSweepRange(std::string_view text, std::string& error);

// Whether a command-line argument is written as a range, FIELD=...
// with ".." after the '=' (a set-up never is: names and labels hold no
// "..", and no number of a set-up does).
bool looksLikeRange(std::string_view argument);

// FROM..TO[:STEP] as written, each number read by the dialogue's number
// rule; nullopt with `problem` set (without the argument's name) where a
// number is refused, FROM is after TO or STEP is not above 0. `form` is how
// the argument is written, for the message of a missing "..".
struct RangeBounds {
  Single from = 0;
  Single to = 0;
  std::optional<Single> step;  // when given
  std::string stepText;        // as written
};
std::optional<RangeBounds> parseRangeBounds(std::string_view bounds, std::string_view form,
                                            std::string& problem);

// Why `values` are no range ("step '0.0000001' is too small for the values
// there (they repeat)"), or nullopt when no value repeats the one before.
std::optional<std::string> repeatsProblem(std::span<const Single> values,
                                          std::string_view stepText);

// The values FROM + i * STEP, i = 0, 1, ..., that are not above TO, as
// SweepRange::values describes; nullopt when there would be more than
// `limit`.
std::optional<std::vector<Single>> rangeValues(Single from, Single to, Single step,
                                               int limit = sweepValueLimit);

// Every set-up's mode has the range's field and, for a relative range,
// each of its values is a finite Single and no two are the same; else false
// with `error` naming the first set-up at fault ("sweep range 'agi=0..9':
// weapon-1 has no field agi (a weapon has str, min, max, req-str, ac, blow,
// pierce)").
bool rangeFitsSetUps(std::string_view text, const SweepRange& range,
                     std::span<const NamedSetUp> setUps, std::string& error);

// The value of the field at range.values[v] for `setUp`: that value, or for
// a relative range the set-up's own plus that offset, worked out in Extended
// and rounded once to a Single.
Single sweptValue(const SweepRange& range, const SetUp& setUp, std::size_t v);
// The same at any value (offset) `v` of the range, between its values too.
Single sweptValueAt(const SweepRange& range, const SetUp& setUp, Single v);

// The set-up with `field` set to `value`.
SetUp withValue(SetUp setUp, SetUpField field, Single value);

// A point of the range as notes name it: "ac=35", or "str+10" (relative).
std::string rangePointText(const SweepRange& range, std::size_t v);
// The same at any value (offset) of the range: "ac=33.5", "str+12.5".
std::string rangeValueText(const SweepRange& range, Single v);

// An offset with its sign, as a relative range's rows show it: "+10", "-5",
// "+0".
std::string offsetText(Single offset);
