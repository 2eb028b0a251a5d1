/*
 * Reads FIELD=FROM..TO[:STEP] into the list of values to sweep and applies those values to
 * set-ups. Parsing cuts the text, checks the bounds, lists the values and refuses a list that
 * repeats itself. A relative range, written FIELD+=, holds offsets, so rangeFitsSetUps must check
 * it again against each set-up's own value. Sums are taken in Extended and rounded to Single once,
 * both for the grid and for the values between.
 */
#include "sweep/sweep_range.h"

#include <cfloat>
#include <cmath>

#include "console/answer_rules.h"
#include "console/visible_text.h"
#include "setups/set_up_text.h"

namespace {

std::string fieldList(Mode mode) {
  std::string list;
  for (SetUpField field : fieldsOf(mode)) {
    if (!list.empty()) list += ", ";
    list += fieldName(field);
  }
  return list;
}

// One number of the range through the number rule; `what` names its place.
std::optional<Single> rangeNumber(std::string_view text, std::string_view what,
                                  std::string& problem) {
  if (text.empty()) {
    problem = std::string(what) + " is missing";
    return std::nullopt;
  }
  // The rule can fail in two ways: a ValueError brings its own message, and other text is reported
  // as not a number.
  const AnswerOutcome<Single> outcome = numberRule(text);
  if (outcome.accepted()) return outcome.value();
  if (const auto* fault = std::get_if<ValueError>(&outcome.result)) {
    problem = std::string(what) + ": " + quotedText(text) + ": " + std::string(fault->message);
  } else {
    problem = std::string(what) + ": " + quotedText(text) + " is not a number";
  }
  return std::nullopt;
}

}  // namespace

// Multiplies i by the step afresh instead of adding it up, so rounding errors do not grow along
// the range. The step must be above 0, as the callers' parsing ensures, for the values to rise and
// pass `to`.
std::optional<std::vector<Single>> rangeValues(Single from, Single to, Single step, int limit) {
  std::vector<Single> values;
  for (int i = 0;; ++i) {
    // Exact in Extended: a 24-bit significand times a number below 2^11.
    const Extended exact = static_cast<Extended>(from) + static_cast<Extended>(i) * step;
    if (exact > static_cast<Extended>(FLT_MAX) * 2) break;  // far above any TO
    const Single value = static_cast<Single>(exact);
    // Compares the rounded value, so that `to` itself is not lost. From 0 by 0.1 to 0.7, the exact
    // seventh multiple is about 0.70000001, just above the Single 0.7, but it rounds to that
    // Single and is kept.
    if (!(value <= to)) break;
    // Reached only when one more value would still fit, so a range of exactly `limit` values
    // passes.
    if (static_cast<int>(values.size()) == limit) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

// A quick look at the shape only: a known field before the first '=' and ".." after it. The
// numbers are left to the parser.
bool looksLikeRange(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  return equals != std::string_view::npos && fieldNamed(argument.substr(0, equals)) &&
         argument.find("..", equals) != std::string_view::npos;
}

// Cuts "1..5:0.5" into from "1", to "5" and step "0.5". The colon is sought only after the dots.
// The numbers are read before they are compared, so an unreadable one is reported ahead of a wrong
// order.
std::optional<RangeBounds> parseRangeBounds(std::string_view bounds, std::string_view form,
                                            std::string& problem) {
  const std::size_t dots = bounds.find("..");
  if (dots == std::string_view::npos) {
    problem = "expected " + std::string(form);
    return std::nullopt;
  }
  std::string_view fromText = bounds.substr(0, dots);
  std::string_view toText = bounds.substr(dots + 2);
  std::string_view stepText;
  // Tells "1..5:" from "1..5": the first has an empty step and fails as missing, the second leaves
  // `step` empty for the caller to fill.
  bool hasStep = false;
  if (const std::size_t colon = toText.find(':'); colon != std::string_view::npos) {
    stepText = toText.substr(colon + 1);
    toText = toText.substr(0, colon);
    hasStep = true;
  }
  RangeBounds out;
  const std::optional<Single> from = rangeNumber(fromText, "from", problem);
  if (!from) return std::nullopt;
  const std::optional<Single> to = rangeNumber(toText, "to", problem);
  if (!to) return std::nullopt;
  if (hasStep) {
    out.step = rangeNumber(stepText, "step", problem);
    if (!out.step) return std::nullopt;
  }
  out.from = *from;
  out.to = *to;
  // Equal bounds are allowed and give a single value.
  if (out.from > out.to) {
    problem = "from " + quotedText(fromText) + " is after to " + quotedText(toText);
    return std::nullopt;
  }
  if (out.step && !(*out.step > 0)) {
    problem = "step " + quotedText(stepText) + " is not above 0";
    return std::nullopt;
  }
  out.stepText = hasStep ? std::string(stepText) : std::string();
  return out;
}

std::optional<SweepRange> parseSweepRange(std::string_view text, std::string& error) {
  const std::string where = "sweep range " + quotedText(text) + ": ";
  const auto fail = [&](const std::string& problem) {
    error = where + problem;
    return std::nullopt;
  };
  constexpr std::string_view form = "FIELD=FROM..TO[:STEP]";
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return fail("expected " + std::string(form));
  std::string_view name = text.substr(0, equals);
  // In "ac+=0..5" the name before the '=' is "ac+"; the plus marks offsets and is taken off before
  // the field is looked up.
  const bool relative = name.ends_with('+');
  if (relative) name.remove_suffix(1);
  const std::optional<SetUpField> field = fieldNamed(name);
  if (!field) return fail(unknownFieldText(name));

  std::string problem;
  const std::optional<RangeBounds> bounds =
      parseRangeBounds(text.substr(equals + 1), form, problem);
  if (!bounds) return fail(problem);
  SweepRange range;
  range.field = *field;
  range.relative = relative;
  range.from = bounds->from;
  range.to = bounds->to;
  range.step = bounds->step.value_or(Single{1});
  std::optional<std::vector<Single>> values = rangeValues(range.from, range.to, range.step);
  if (!values) {
    return fail("more than " + std::to_string(sweepValueLimit) + " values");
  }
  // Without a typed step the default is quoted as "1", since stepText is then empty.
  if (const auto repeats = repeatsProblem(*values, bounds->step ? bounds->stepText : "1")) {
    return fail(*repeats);
  }
  range.values = std::move(*values);
  return range;
}

// Comparing neighbours is enough because the values never fall. From 16777216 by 1, the next sum
// 16777217 has no Single of its own and rounds back to 16777216, which is a repeat.
std::optional<std::string> repeatsProblem(std::span<const Single> values,
                                          std::string_view stepText) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    if (values[i] == values[i - 1]) {
      return "step " + quotedText(stepText) + " is too small for the values there (they repeat)";
    }
  }
  return std::nullopt;
}

bool rangeFitsSetUps(std::string_view text, const SweepRange& range,
                     std::span<const NamedSetUp> setUps, std::string& error) {
  const std::string where = "sweep range " + quotedText(text) + ": ";
  const std::string field(fieldName(range.field));
  for (const NamedSetUp& s : setUps) {
    const Mode mode = s.setUp.mode;
    // Checked before the set-up's field is read below.
    if (!modeHasField(mode, range.field)) {
      error = where + visibleText(s.name) + " has no field " + field + " (a " +
              std::string(modeName(mode)) + " has " + fieldList(mode) + ")";
      return false;
    }
    // Plain values are the same for each set-up and were checked in parsing; only offsets can go
    // wrong on a particular set-up.
    if (!range.relative) continue;
    const std::string own =
        visibleText(s.name) + "'s own " + field + " " + valueText(s.setUp[range.field]);
    for (std::size_t v = 0; v < range.values.size(); ++v) {
      const Single value = sweptValue(range, s.setUp, v);
      if (!std::isfinite(value)) {
        error = where + own + " " + offsetText(range.values[v]) + " is too large (Overflow)";
        return false;
      }
      // Offsets 0 and 1 differ, yet on an own value of 16777216 both give 16777216, so the test is
      // made on the sums.
      if (v > 0 && value == sweptValue(range, s.setUp, v - 1)) {
        error = where + "step " + quotedText(valueText(range.step)) +
                " is too small for the values of " + own + " (they repeat)";
        return false;
      }
    }
  }
  return true;
}

Single sweptValue(const SweepRange& range, const SetUp& setUp, std::size_t v) {
  return sweptValueAt(range, setUp, range.values[v]);
}

// Takes a value and not an index, so the crossing search can ask for points between the grid
// values. Grid points come through here too and round the same way.
Single sweptValueAt(const SweepRange& range, const SetUp& setUp, Single v) {
  if (!range.relative) return v;
  return static_cast<Single>(static_cast<Extended>(setUp[range.field]) + static_cast<Extended>(v));
}

std::string rangePointText(const SweepRange& range, std::size_t v) {
  return rangeValueText(range, range.values[v]);
}

std::string rangeValueText(const SweepRange& range, Single v) {
  const std::string field(fieldName(range.field));
  if (range.relative) return field + offsetText(v);
  return field + "=" + valueText(v);
}

// A negative number brings its own sign, so only the others get a plus: 12.5 becomes "+12.5", and
// rangeValueText can join it straight to the field name.
std::string offsetText(Single offset) {
  const std::string text = valueText(offset);
  return text.starts_with('-') ? text : "+" + text;
}

// Changes its own copy, so many threads can start from the same set-up at once.
SetUp withValue(SetUp setUp, SetUpField field, Single value) {
  setUp[field] = value;
  return setUp;
}
