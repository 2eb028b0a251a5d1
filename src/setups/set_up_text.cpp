/*
 * Reads set-ups, names and values from command-line text and writes them back as text. An argument
 * is cut from the left: a label if there is one, then a mode or a saved name, then the pairs,
 * which setFields takes one by one through takeFieldItem and answerValue. Parsing stops at the
 * first fault and reports it in one message. The pieces are views into the caller's text while
 * parsing runs, and the structures returned hold their own strings. Values go through numberRule
 * in both directions: valueText tries its output on that rule before giving it out.
 */
#include "setups/set_up_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/answer_rules.h"
#include "console/suggestions.h"
#include "console/visible_text.h"

namespace {

// Counted in bytes, not characters: 32 letters of two bytes each fill a name.
constexpr std::size_t longestName = 64;

// The length of the well-formed UTF-8 sequence of a printable character at
// `pos`, or 0 (controls, C1 controls and broken sequences).
std::size_t printableLength(std::string_view text, std::size_t pos) {
  // The first byte is read at once, so `pos` must lie below the size of `text`.
  const std::string_view rest = text.substr(pos);
  const auto lead = static_cast<unsigned char>(rest[0]);
  if (lead < 0x80) return (lead >= 0x20 && lead != 0x7F) ? 1 : 0;
  // visibleText keeps exactly the printable characters as they are.
  for (std::size_t length = 2; length <= 4 && length <= rest.size(); ++length) {
    // Lengths are tried from the shortest up, and a sequence cut off by the end of the text runs
    // out of candidates and gives 0.
    const std::string_view candidate = rest.substr(0, length);
    if (visibleText(candidate) == candidate) return length;
  }
  return 0;
}

// The code point of a well-formed UTF-8 sequence of `length` bytes.
char32_t codePointOf(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 1) return byte(0);
  // The mask drops the length marks of the lead byte. For the bytes C3 A9 it is 0x7F >> 2 = 0x1F,
  // which leaves 3; the loop then makes (3 << 6) | 0x29 = 0xE9.
  char32_t point = byte(0) & (0x7F >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) point = (point << 6) | (byte(i) & 0x3F);
  return point;
}

// Characters that print as nothing at all (format characters, fillers,
// variation selectors, tags) and the noncharacters: a name holding one looks
// the same as a name without it, so two saved set-ups could not be told
// apart in a list.
bool isInvisible(char32_t c) {
  const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
  // The test with 0xFFFE catches the last two code points of each plane, such as 0xFFFF and
  // 0x1FFFE, without listing them.
  return c == 0xAD || c == 0x34F || c == 0x61C || in(0x115F, 0x1160) || in(0x17B4, 0x17B5) ||
         in(0x180B, 0x180F) || in(0x200B, 0x200F) || in(0x2060, 0x206F) || c == 0x3164 ||
         in(0xFE00, 0xFE0F) || c == 0xFEFF || c == 0xFFA0 || in(0xFFF0, 0xFFFB) ||
         in(0xFDD0, 0xFDEF) || (c & 0xFFFE) == 0xFFFE || in(0x1D173, 0x1D17A) ||
         in(0xE0000, 0xE0FFF);
}

// Unicode's White_Space characters that are not controls (those are refused
// as controls): a name cannot start or end with one, since "sword " and
// "sword" would look alike, and neither can be told from a name with a
// no-break or ideographic space at its end.
bool isWhiteSpace(char32_t c) {
  return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 ||
         c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The name is what Unicode's canonical composition (NFC) makes of it: "é" as
// one character, not "e" and a combining accent, which shows the same and
// would be another file. `name` is well-formed UTF-8.
bool isComposed(std::string_view name) {
  utf8proc_uint8_t* composed = nullptr;
  const utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(name.data()),
                   static_cast<utf8proc_ssize_t>(name.size()), &composed,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // utf8proc allocates the result with malloc, so it goes back through free and not delete.
  // Ownership is taken before the length is looked at, so that both returns release it.
  const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
  if (length < 0) return false;  // not UTF-8: refused before this is asked
  return std::string_view(reinterpret_cast<const char*>(composed),
                          static_cast<std::size_t>(length)) == name;
}

std::string codePointText(char32_t c) {
  char buffer[16];
  // Pads to at least four digits, so 0xA0 gives U+00A0; the buffer has room for all eight digits
  // of a 32-bit value.
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

std::string quotedChar(char c) { return "holds " + quotedText(std::string_view(&c, 1)); }

std::string fieldList(Mode mode) {
  std::string list;
  for (const SetUpField field : fieldsOf(mode)) {
    if (!list.empty()) list += ", ";
    list.append(fieldName(field));
  }
  return list;
}

// What the number rule's refusal means, for a message after the value.
std::string refusal(const AnswerOutcome<Single>& outcome) {
  // Ask this only about an outcome that was not accepted: what is not a Redo is taken to be a
  // ValueError, and std::get throws if it is neither.
  if (std::holds_alternative<Redo>(outcome.result)) return "is not a number";
  const std::string_view message = std::get<ValueError>(outcome.result).message;
  if (message == "Overflow") return "is too large (Overflow)";
  return "does not fit its type suffix (" + std::string(message) + ")";
}

std::string articleFor(Mode mode) { return mode == Mode::bow ? "a bow" : "a weapon"; }

// Compares bits, because == would call 0 and -0 the same and a NaN different from itself.
bool sameSingle(Single a, Single b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// `text` without the blanks at its ends.
std::string_view withoutBlanks(std::string_view text) {
  // Only spaces are cut, not tabs. Text made of spaces alone gives an empty view, which also keeps
  // npos out of the substr below.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Uses the same rule that later reads the text, so a true answer means a reader gets this very
// value.
bool readsBackAs(std::string_view text, Single value) {
  const AnswerOutcome<Single> outcome = numberRule(text);
  return outcome.accepted() && sameSingle(outcome.value(), value);
}

}  // namespace

// The first fault found is the one reported, so the order of the checks decides the message.
// isComposed comes last because it needs well-formed UTF-8, which the walk over the characters has
// established by then.
std::optional<std::string> nameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.size() > longestName) return "is longer than 64 bytes";
  if (name.front() == '.') return "starts with '.'";
  if (name.front() == '-') return "starts with '-'";
  if (name.find("..") != std::string_view::npos) return "holds '..'";
  std::size_t pos = 0;
  std::optional<char32_t> first;
  char32_t last = 0;
  bool allWhite = true;
  while (pos < name.size()) {
    const char c = name[pos];
    if (c == '/' || c == '\\' || c == ':' || c == '=' || c == ',') return quotedChar(c);
    const std::size_t length = printableLength(name, pos);
    if (length == 0)
      return "holds a control or a byte that is not UTF-8 (" + visibleText(name.substr(pos, 1)) +
             ")";
    const char32_t point = codePointOf(name.substr(pos, length));
    if (isInvisible(point)) {
      return "holds a character that shows as nothing (" + codePointText(point) + ")";
    }
    if (!first) first = point;
    last = point;
    allWhite = allWhite && isWhiteSpace(point);
    // Steps over the whole sequence, so the next round starts at a lead byte and not in the middle
    // of a character.
    pos += length;
  }
  // Such a name would also fail the next check; asking this first gives it the plainer message.
  // `first` is set by now, since the name is not empty and each round of the loop either returns
  // or records a character.
  if (allWhite) return "is only white space";
  if (isWhiteSpace(*first)) return "starts with white space (" + codePointText(*first) + ")";
  if (isWhiteSpace(last)) return "ends with white space (" + codePointText(last) + ")";
  if (!isComposed(name)) return "is not in Unicode's composed form (NFC)";
  return std::nullopt;
}

std::string shellWord(std::string_view name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_-.+@%").find(c) != std::string_view::npos;
  };
  // An empty name must be quoted as '', because without quotes the shell would see no word at all.
  if (!name.empty() && std::all_of(name.begin(), name.end(), plain)) return std::string(name);
  std::string word = "'";
  for (const char c : name) {
    // Nothing can be escaped inside single quotes, so the quotes are closed, an escaped quote is
    // written, and they are opened again: it's becomes 'it'\''s'.
    if (c == '\'') {
      word += "'\\''";
    } else {
      word += c;
    }
  }
  return word + "'";
}

bool isInlineSetUp(std::string_view argument) {
  return argument.find(':') != std::string_view::npos;
}

std::optional<InlineSetUp> parseInlineSetUp(std::string_view argument, std::string& error) {
  const std::string prefix = "set-up " + quotedText(argument) + ": ";
  const auto fail = [&](const std::string& message) -> std::optional<InlineSetUp> {
    error = prefix + message;
    return std::nullopt;
  };

  InlineSetUp result;
  std::string_view rest = argument;
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return fail("no mode (write weapon:... or bow:...)");
  const std::size_t equals = rest.find('=');
  // An '=' makes a label only when it stands before the first ':'. In "weapon:str=60" the colon is
  // at 6 and the '=' at 10, so there is none; in "sword=weapon:str=60" the '=' at 5 comes before
  // the colon at 12.
  if (equals != std::string_view::npos && equals < colon) {
    const std::string_view label = rest.substr(0, equals);
    if (const auto problem = nameProblem(label)) {
      return fail("the label " + quotedText(label) + " " + *problem);
    }
    result.label = std::string(label);
    rest.remove_prefix(equals + 1);
  }
  // Searched again because cutting off the label moved the positions. The colon is still there,
  // since only text before it was removed, so modeEnd + 1 below is a real position.
  const std::size_t modeEnd = rest.find(':');
  const std::string_view modeText = rest.substr(0, modeEnd);
  const std::optional<Mode> mode = modeNamed(modeText);
  if (!mode) {
    const std::string_view modes[] = {"weapon", "bow"};
    const std::string meant = didYouMean(modeText, modes);
    return fail("unknown mode " + quotedText(modeText) + " (" +
                (meant.empty() ? "weapon or bow" : meant) + ")");
  }
  result.setUp.mode = *mode;
  rest.remove_prefix(modeEnd + 1);

  std::string problem;
  // Nothing after the colon is no fault: "weapon:" gives setFields no pairs, and it returns true
  // without touching a field.
  if (!setFields(rest, result.setUp, problem)) return fail(problem);
  return result;
}

std::optional<WhatIf> parseWhatIf(std::string_view argument, std::string& error) {
  const std::string prefix = "set-up " + quotedText(argument) + ": ";
  WhatIf whatIf;
  std::string_view rest = argument;
  const std::size_t comma = rest.find(',');
  const std::size_t equals = rest.find('=');
  // npos is the largest value there is, so without a comma any '=' counts as coming first:
  // "strong=sword" has a label. In "sword,str=70" the comma at 5 precedes the '=' at 9, which
  // therefore belongs to a field.
  if (equals != std::string_view::npos && equals < comma) {
    const std::string_view label = rest.substr(0, equals);
    if (const auto problem = nameProblem(label)) {
      error = prefix + "the label " + quotedText(label) + " " + *problem;
      return std::nullopt;
    }
    whatIf.label = std::string(label);
    rest.remove_prefix(equals + 1);
  }
  const std::size_t nameEnd = rest.find(',');
  const std::string_view name = rest.substr(0, nameEnd);
  // A second '=' ends up here: "a=b=c" gives the label a and the name "b=c", which the name rules
  // refuse.
  if (const auto problem = nameProblem(name)) {
    error = prefix + "not a set-up (write MODE:FIELD=VALUE,...) and not a name: it " + *problem;
    return std::nullopt;
  }
  whatIf.name = std::string(name);
  if (nameEnd != std::string_view::npos) {
    whatIf.pairs = std::string(rest.substr(nameEnd + 1));
    // Empty pairs mean that no fields are changed, so "sword," has to be caught here or it would
    // pass as plain "sword".
    if (whatIf.pairs.empty()) {
      error = prefix + "a comma at the end";
      return std::nullopt;
    }
  }
  return whatIf;
}

// Each value is stored as soon as it is read, so after a false return `setUp` already holds the
// pairs before the fault. parseInlineSetUp drops its half-filled result in that case.
bool setFields(std::string_view pairs, SetUp& setUp, std::string& problem) {
  const Mode mode = setUp.mode;
  const auto fail = [&](std::string message) {
    problem = std::move(message);
    return false;
  };
  std::string_view rest = pairs;
  // Holds the text of each field's value as a view into `pairs`, for the message about a repeat.
  // An empty optional means not seen yet, which differs from an empty value: in "min=,min=5" the
  // second min is a repeat.
  std::array<std::optional<std::string_view>, setUpFieldCount> given{};
  std::string_view before;  // the item before this one
  while (!rest.empty()) {
    std::string_view item;
    // This `problem` hides the parameter only within the if; fail captured the parameter earlier
    // and still writes to it.
    if (const char* problem = takeFieldItem(rest, item)) return fail(problem);
    const std::size_t itemEquals = item.find('=');
    const std::string_view name = item.substr(0, itemEquals);
    if (itemEquals == std::string_view::npos) {
      // "min=10,5": the decimal comma of many languages, read as a comma
      // between fields.
      if (!before.empty() && isDigits(item)) {
        // For "min=10,5" the item is 5 and the one before it min=10, so the message offers
        // min=10.5.
        return fail(quotedText(name) +
                    " has no value (a decimal is written with a point: " + visibleText(before) +
                    "." + visibleText(item) + "; a comma starts the next field)");
      }
      return fail(quotedText(name) + " has no value (write FIELD=VALUE)");
    }
    const std::string_view value = item.substr(itemEquals + 1);
    before = item;
    if (name.empty()) return fail("a value with no field before its '=' (write FIELD=VALUE)");
    // "str = 60": blanks the shell kept inside the quotes, which would make
    // "str " a field of its own.
    if (const std::string_view bare = withoutBlanks(name); bare != name && fieldNamed(bare)) {
      // Reached only when the trimmed name is a known field; any other name with blanks goes on to
      // the unknown field message below.
      return fail(quotedText(name) + " holds blanks (write " + visibleText(bare) + "=" +
                  visibleText(withoutBlanks(value)) + ", without blanks)");
    }
    const std::optional<SetUpField> field = fieldNamed(name);
    if (!field) {
      // Only this mode's fields are candidates, so a suggestion is never a field that the next
      // check would refuse.
      std::vector<std::string_view> names;
      for (SetUpField f : fieldsOf(mode)) names.push_back(fieldName(f));
      std::string meant = didYouMean(name, names);
      if (!meant.empty()) meant += " ";
      return fail(visibleText(name) + ": unknown field (" + meant + articleFor(mode) + " has " +
                  fieldList(mode) + ")");
    }
    // The name is a real field here, just not one of this mode, so the message does not treat it
    // as a misspelling.
    if (!modeHasField(mode, *field)) {
      return fail(visibleText(name) + ": " + articleFor(mode) + " has no such field (only " +
                  fieldList(mode) + ")");
    }
    // The enum value serves as the index, so the fields must be numbered from 0 and stay below
    // setUpFieldCount.
    auto& earlier = given[static_cast<int>(*field)];
    if (earlier) {
      return fail(visibleText(name) + ": given twice (" + quotedText(*earlier) + " and " +
                  quotedText(value) + ")");
    }
    earlier = value;
    std::string refused;
    const std::optional<Single> number = answerValue(value, refused);
    if (!number) return fail(visibleText(name) + ": " + refused);
    setUp[*field] = *number;
  }
  return true;
}

// Reports no faults: items without '=' and unknown fields are passed over, and it does not ask
// whether the mode has the field. Finding faults in the same pairs is the work of setFields.
std::vector<WrittenValue> percentValues(std::string_view pairs) {
  std::vector<WrittenValue> out;
  while (!pairs.empty()) {
    const std::size_t comma = pairs.find(',');
    const std::string_view item = pairs.substr(0, comma);
    // Moves on before the item is examined, so that each continue below still makes progress and
    // the loop ends.
    pairs = comma == std::string_view::npos ? std::string_view() : pairs.substr(comma + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view value = item.substr(equals + 1);
    if (value.find('%') == std::string_view::npos) continue;
    if (const std::optional<SetUpField> field = fieldNamed(item.substr(0, equals))) {
      out.push_back({*field, std::string(value)});
    }
  }
  return out;
}

std::optional<Single> answerValue(std::string_view value, std::string& problem) {
  // `problem` is written only on a refusal and keeps its old content otherwise.
  const AnswerOutcome<Single> outcome = numberRule(value);
  if (outcome.accepted()) return outcome.value();
  problem = quotedText(value) + " " + refusal(outcome);
  return std::nullopt;
}

std::string unknownFieldText(std::string_view name) {
  std::vector<std::string_view> names;
  std::string list;
  // Goes through the enum by number and not through fieldsOf, since no mode is known here and the
  // fields of both belong in the list.
  for (int f = 0; f < setUpFieldCount; ++f) {
    names.push_back(fieldName(static_cast<SetUpField>(f)));
    list += (f > 0 ? ", " : "") + std::string(names.back());
  }
  std::string meant = didYouMean(name, names);
  if (!meant.empty()) meant += " ";
  return "unknown field " + quotedText(name) + " (" + meant + "fields: " + list + ")";
}

// Writes no label, so the text starts with the mode, and a caller who wants a label puts it in
// front.
std::string inlineText(const SetUp& setUp) {
  std::string text(modeName(setUp.mode));
  text += ':';
  bool first = true;
  for (const SetUpField field : fieldsOf(setUp.mode)) {
    if (!first) text += ',';
    first = false;
    text.append(fieldName(field));
    text += '=';
    text += valueText(setUp[field]);
  }
  return text;
}

std::string valueText(Single value) {
  // True for -0 as well, which to_chars would write as "-0"; the number rule reads every zero as
  // plain 0, so that text would fail the bitwise check.
  if (value == 0) return "0";
  char buffer[64];
  // The shortest text that reads back to the Single directly; the number rule
  // reads through a double first, which on rare values lands on a midpoint
  // between two Singles: then more digits.
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no ending null, so the string is built from the two pointers. The buffer is
  // far larger than a Single needs in this form or the one below.
  std::string text(buffer, shortest.ptr);
  if (readsBackAs(text, value)) return text;
  for (int digits = 1; digits <= 9; ++digits) {
    // Widening to double is exact, so this rounds the true value to the digits asked for. Digits
    // are added one at a time, and the first text that reads back is returned.
    const auto general = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                       std::chars_format::general, digits);
    text.assign(buffer, general.ptr);
    if (readsBackAs(text, value)) return text;
  }
  return text;  // 9 digits always read back; only a value that is not finite lands here
}

// `rest` has already moved past the item when a fault is returned, so callers stop at a fault and
// do not go on with the list.
const char* takeFieldItem(std::string_view& rest, std::string_view& item) {
  const std::size_t comma = rest.find(',');
  item = rest.substr(0, comma);
  rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  if (item.empty()) return "an empty field between commas";
  // The comma has to be remembered, because "str=60," and "str=60" both leave `rest` empty. A lone
  // "," is reported as an empty field, since that check comes first.
  if (comma != std::string_view::npos && rest.empty()) return "a comma at the end";
  return nullptr;
}
