// A set-up as text: the inline form of the command line
// ("sword=weapon:str=60,min=10,max=25"), the names and labels that tell
// set-ups apart, and the text of one value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/arithmetic.h"
#include "setups/set_up.h"

// Names of saved set-ups and labels: 1..64 bytes of printable UTF-8 without
// '/', '\', ':', '=', ',' or "..", not starting with '.' or '-', without
// characters that show as nothing, neither starting nor ending with white
// space, and in Unicode's composed form (NFC), so that two names that look
// alike are one name. Gives why a text is refused ("is empty", "holds '/'",
// ...), or nothing when it is a good name. The reason names no text: callers
// say whose name it is.
std::optional<std::string> nameProblem(std::string_view name);
inline bool isGoodName(std::string_view name) { return !nameProblem(name); }

// `name` as one word of a POSIX shell's command line: as it is when every
// byte is a letter, a digit or one of "_-.+@%", else in single quotes with
// each "'" written as '\''. A shell reads it back as exactly `name`, and
// runs, expands or splits nothing of it.
std::string shellWord(std::string_view name);

// An argument in the inline form holds a ':'; any other argument names a
// saved set-up (names never hold ':'), perhaps with a label and fields
// changed (a what-if, below).
bool isInlineSetUp(std::string_view argument);

struct InlineSetUp {
  std::string label;  // empty when the argument has none
  SetUp setUp;
};

// "MODE:FIELD=VALUE,..." or "LABEL=MODE:FIELD=VALUE,...". Each VALUE is read
// by the number rule of the forms' answers; a field left out is 0, and so is
// an empty value ("min="), as an empty answer is. On failure `error` is one
// line naming the argument, the field and the value, e.g.
//   set-up 'sword=weapon:min=x': min: 'x' is not a number
// (outside text quoted visibly; no program name, no line end).
std::optional<InlineSetUp> parseInlineSetUp(std::string_view argument, std::string& error);

// A saved set-up with fields changed: "NAME,FIELD=VALUE,..." or
// "LABEL=NAME,FIELD=VALUE,..." ("strong=sword,str=70"; a label alone,
// "strong=sword", renames it). Names and labels never hold '=' or ',', so an
// argument without ':' is a what-if when it holds either.
struct WhatIf {
  std::string label;  // empty when the argument has none
  std::string name;   // the saved set-up's
  std::string pairs;  // "str=70,min=12" (for setFields), empty for none
};

// The parts of a what-if; on failure `error` is one line naming the
// argument, e.g. "set-up 'a=b=c': ...". The name is checked by the name
// rules, the pairs only when they are set (setFields).
std::optional<WhatIf> parseWhatIf(std::string_view argument, std::string& error);

// A value as it was written, where that says more than the number it reads
// as: the number rule reads "10%" as 10 (the suffix marks a whole number),
// which a player who meant a share does not expect.
struct WrittenValue {
  SetUpField field;
  std::string text;  // "10%", outside text as it stands
  friend bool operator==(const WrittenValue&, const WrittenValue&) = default;
};

// The values of the FIELD=VALUE pairs of `pairs` ("str=70,blow=10%")
// written with a '%' suffix, of the fields the program knows, in order.
std::vector<WrittenValue> percentValues(std::string_view pairs);

// Sets the FIELD=VALUE pairs of `pairs` ("str=70,min=12") in `setUp`, each
// VALUE by the number rule of the forms' answers, as the inline form does; a
// field the mode lacks, one given twice, an unknown one or a value the rule
// refuses is a fault: false with `problem` set to what follows the
// argument's name in the message ("str: 'x' is not a number").
bool setFields(std::string_view pairs, SetUp& setUp, std::string& problem);

// Takes the next of the comma-separated FIELD=VALUE items off the front of
// `rest` into `item`; what is wrong with the list where something is (an
// empty item, a comma at the end), else nullptr.
const char* takeFieldItem(std::string_view& rest, std::string_view& item);

// VALUE by the number rule of the forms' answers; else nullopt with
// `problem` saying why ("'x' is not a number", "'1e99' is too large
// (Overflow)").
std::optional<Single> answerValue(std::string_view value, std::string& problem);

// "unknown field 'strr' (did you mean str? fields: str, agi, min, max,
// req-str, req-agi, ac, blow, pierce)": the message for a name that is a
// field of neither mode, the fields close to it first (outside text quoted
// visibly).
std::string unknownFieldText(std::string_view name);

// "weapon:str=60,min=10,..." with every field of the mode in the forms'
// order, 0s included; each value as valueText. Reads back through
// parseInlineSetUp to the same SetUp (a -0 reads back as 0, as the number
// rule makes every zero).
std::string inlineText(const SetUp& setUp);

// The shortest decimal text that the number rule reads back to exactly this
// Single ("60", "12.5", "0.1", "1e-45"); at most 9 significant digits.
// Finite values only.
std::string valueText(Single value);
