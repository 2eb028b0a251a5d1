// What an accepted line means: the text rule of a text question and the
// number rule of a number question. Both are pure functions of the line.
#pragma once

#include <string_view>
#include <variant>

#include "console/text_string.h"
#include "numerics/arithmetic.h"

struct Redo {};
struct ValueError {
  std::string_view message;  // "Overflow" or "Type mismatch"
};

template <class Value>
struct AnswerOutcome {
  std::variant<Value, Redo, ValueError> result;

  bool accepted() const { return result.index() == 0; }
  const Value& value() const { return std::get<0>(result); }
};

// Leading blanks skipped; a quoted value runs to the closing quote (or end);
// otherwise up to the first comma or end, trailing spaces removed. Accepted
// only when nothing but blanks follows the value.
AnswerOutcome<TextString> textRule(std::string_view line);

// One decimal or based (&H, &O, &) number with an optional type suffix,
// converted decimal -> nearest double -> nearest Single.
AnswerOutcome<Single> numberRule(std::string_view line);
