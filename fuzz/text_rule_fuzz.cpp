// Arbitrary bytes through the text rule. Any byte may occur, byte 0 included:
// the rule must not depend on the editor keeping it out.
//
// Invariants checked:
//  - the outcome is Accepted or Redo, never a value error;
//  - an accepted text is a piece of the line, never longer than it;
//  - without a leading quote the text has no comma, no blank at either end, and
//    Redo happens exactly when the line holds a comma;
//  - with a leading quote the text holds no quote, and quoting an accepted text
//    again gives the same text back;
//  - the rule is a pure function: the same line gives the same outcome twice.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/answer_rules.h"

namespace {

void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "text rule invariant broken: %s\n", what);
    std::abort();
  }
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const AnswerOutcome<TextString> outcome = textRule(line);

  require(!std::holds_alternative<ValueError>(outcome.result), "a text never gives a value error");
  require(outcome.result.index() <= 1, "outcome is Accepted or Redo");

  const AnswerOutcome<TextString> again = textRule(line);
  require(again.result.index() == outcome.result.index(), "same outcome twice");

  std::size_t first = 0;
  while (first < line.size() && isBlank(line[first])) ++first;
  const bool quoted = first < line.size() && line[first] == '"';

  if (!outcome.accepted()) {
    if (!quoted) require(line.find(',') != std::string_view::npos, "Redo without a comma");
    return 0;
  }

  const TextString& value = outcome.value();
  require(again.value() == value, "same text twice");
  require(value.size() <= line.size(), "text longer than the line");
  require(line.find(value) != std::string_view::npos, "text is not a piece of the line");

  if (!quoted) {
    require(line.find(',') == std::string_view::npos, "accepted a line with a comma");
    require(value.find(',') == std::string::npos, "comma in an accepted unquoted text");
    require(value.empty() || (!isBlank(value.front()) && !isBlank(value.back())),
            "blank at an end of an unquoted text");
    return 0;
  }

  require(value.find('"') == std::string::npos, "quote inside a quoted text");
  const AnswerOutcome<TextString> requoted = textRule("\"" + value + "\"");
  require(requoted.accepted() && requoted.value() == value, "quoting again changes the text");
  return 0;
}
