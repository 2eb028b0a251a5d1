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

std::optional<std::vector<Single>> rangeValues(Single from, Single to, Single step, int limit) {
  std::vector<Single> values;
  for (int i = 0;; ++i) {
    // Exact in Extended: a 24-bit significand times a number below 2^11.
    const Extended exact = static_cast<Extended>(from) + static_cast<Extended>(i) * step;
    if (exact > static_cast<Extended>(FLT_MAX) * 2) break;  // far above any TO
    const Single value = static_cast<Single>(exact);
    if (!(value <= to)) break;
    if (static_cast<int>(values.size()) == limit) return std::nullopt;
    values.push_back(value);
  }
  return values;
}

std::optional<SweepRange> parseSweepRange(std::string_view text, std::string& error) {
  const std::string where = "sweep range " + quotedText(text) + ": ";
  const auto fail = [&](const std::string& problem) {
    error = where + problem;
    return std::nullopt;
  };
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return fail("expected FIELD=FROM..TO[:STEP]");
  const std::string_view name = text.substr(0, equals);
  const std::optional<SetUpField> field = fieldNamed(name);
  if (!field) return fail(unknownFieldText(name));

  std::string_view bounds = text.substr(equals + 1);
  const std::size_t dots = bounds.find("..");
  if (dots == std::string_view::npos) return fail("expected FIELD=FROM..TO[:STEP]");
  std::string_view fromText = bounds.substr(0, dots);
  std::string_view toText = bounds.substr(dots + 2);
  std::string_view stepText;
  bool hasStep = false;
  if (const std::size_t colon = toText.find(':'); colon != std::string_view::npos) {
    stepText = toText.substr(colon + 1);
    toText = toText.substr(0, colon);
    hasStep = true;
  }

  SweepRange range;
  range.field = *field;
  std::string problem;
  const std::optional<Single> from = rangeNumber(fromText, "from", problem);
  if (!from) return fail(problem);
  const std::optional<Single> to = rangeNumber(toText, "to", problem);
  if (!to) return fail(problem);
  std::optional<Single> step = Single{1};
  if (hasStep) step = rangeNumber(stepText, "step", problem);
  if (!step) return fail(problem);
  range.from = *from;
  range.to = *to;
  range.step = *step;

  if (range.from > range.to)
    return fail("from " + quotedText(fromText) + " is after to " + quotedText(toText));
  if (!(range.step > 0)) return fail("step " + quotedText(stepText) + " is not above 0");
  std::optional<std::vector<Single>> values = rangeValues(range.from, range.to, range.step);
  if (!values) {
    return fail("more than " + std::to_string(sweepValueLimit) + " values");
  }
  for (std::size_t i = 1; i < values->size(); ++i) {
    if ((*values)[i] == (*values)[i - 1]) {
      return fail("step " + quotedText(hasStep ? stepText : "1") +
                  " is too small for the values there (they repeat)");
    }
  }
  range.values = std::move(*values);
  return range;
}

bool rangeFitsSetUps(std::string_view text, SetUpField field, std::span<const NamedSetUp> setUps,
                     std::string& error) {
  for (const NamedSetUp& s : setUps) {
    const Mode mode = s.setUp.mode;
    if (modeHasField(mode, field)) continue;
    error = "sweep range " + quotedText(text) + ": " + visibleText(s.name) + " has no field " +
            std::string(fieldName(field)) + " (a " + std::string(modeName(mode)) + " has " +
            fieldList(mode) + ")";
    return false;
  }
  return true;
}

SetUp withValue(SetUp setUp, SetUpField field, Single value) {
  setUp[field] = value;
  return setUp;
}
