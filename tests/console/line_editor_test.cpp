/*
 * Feeds sequences of keys to LineEditor and compares the line, cursor, insert mode and number of
 * bells they leave. The table tests pass their keys through a FakeKeySource to feedAll, which runs
 * a new editor and sums the effects, and expectOutcome checks the totals. Whether another key is
 * waiting decides the path of a character: with none waiting it enters the line, otherwise it
 * gathers in a group that is entered or refused as a whole. Separate tests feed the editor by hand
 * to see a group while it waits, and check editFunctionFor for each character byte.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/support/fake_key_source.h"

namespace {

const Key enter = Key::of(13);
const Key backspace = Key::of(8);
const Key esc = Key::of(27);
const Key tab = Key::of(9);
const Key left = Key::named(KeyName::left);
const Key right = Key::named(KeyName::right);
const Key home = Key::named(KeyName::home);
const Key end = Key::named(KeyName::end);
const Key ins = Key::named(KeyName::insert);
const Key del = Key::named(KeyName::del);
const Key wordLeft = Key::named(KeyName::ctrlLeft);
const Key wordRight = Key::named(KeyName::ctrlRight);
const Key eraseToEnd = Key::named(KeyName::ctrlEnd);
const Key beeping = Key::named(KeyName::beeping);
const Key silent = Key::named(KeyName::silent);

// The state a row expects after its last key. The defaults describe an untouched editor: empty
// line, cursor at 0, overwriting, no bell.
struct Outcome {
  std::string line;
  std::size_t cursor = 0;
  bool insertMode = false;
  int bells = 0;
};

// Adds the summed effects to the state, for tests that also ask about accept, break or key labels.
// The table rows leave these out and compare only the base part.
struct Typed : Outcome {
  EditEffects effects;  // summed over all keys
};

// Feeds every key of `source`, telling the editor whether another is waiting.
Typed feedAll(FakeKeySource& source) {
  // Each run starts with a new editor, so neither insert mode nor gathered characters carry over
  // from one row to the next.
  LineEditor editor;
  // The key is read before keyWaiting() is asked, so the answer concerns the key after it. At the
  // last key nothing waits, and a group still gathered is entered before the line is read.
  Typed run;
  while (auto key = source.readKey()) run.effects += editor.feed(*key, source.keyWaiting());
  run.line = editor.line();
  run.cursor = editor.cursor();
  run.insertMode = editor.insertMode();
  // The bells are copied out of the sum, so that a row can expect them beside the line and cursor.
  run.bells = run.effects.bells;
  return run;
}

Typed typeSlowly(const std::vector<Key>& keys) {
  FakeKeySource source(keys);
  return feedAll(source);
}

// Checks with EXPECT throughout, so one wrong row shows all four values at once and the rows after
// it still run.
void expectOutcome(const Typed& run, const Outcome& expected) {
  EXPECT_EQ(run.line, expected.line);
  EXPECT_EQ(run.cursor, expected.cursor);
  EXPECT_EQ(run.insertMode, expected.insertMode);
  EXPECT_EQ(run.bells, expected.bells);
}

// Each row starts from an empty line in overwrite mode, where typing replaces what lies under the
// cursor and appends at the end: "abc", Left, "xyz" gives "abxyz". Cursor keys switch insert off,
// while Backspace, Del, Tab and the bell keys leave it alone.
TEST(LineEditor, EditingKeys) {
  struct Case {
    const char* why;
    std::vector<Key> keys;
    Outcome expected;
  };
  const std::vector<Key> abc = typed("abc");
  // Tab fills up to the next multiple of 8: at 3 it types 5 spaces, at 8 it types 8. In overwrite
  // mode the spaces replace text, so from 1 in "abcdefghij" seven of them cover b to h. Word right
  // passes the word and then the blanks, from 0 to 2 to 4 in "ab  cd". The literal with E9 is
  // split because a b directly after it would be read as another hexadecimal digit.
  const Case cases[] = {
      {"overwrite at the start", abc + home + typed("x"), {"xbc", 1, false, 0}},
      {"insert at the start", abc + home + ins + typed("x"), {"xabc", 1, true, 0}},
      {"Home switches insert off", abc + ins + home + typed("x"), {"xbc", 1, false, 0}},
      {"overwrite appends at the end", abc + left + typed("xyz"), {"abxyz", 5, false, 0}},
      {"insert in the middle", abc + left + ins + typed("xy"), {"abxyc", 4, true, 0}},

      {"Backspace left of the cursor", abc + left + backspace, {"ac", 1, false, 0}},
      {"Backspace at 0 deletes under the cursor", abc + home + backspace, {"bc", 0, false, 0}},
      {"Backspace on an empty line: nothing, no bell", {backspace}, {"", 0, false, 0}},
      {"Backspace keeps insert mode", abc + ins + backspace, {"ab", 2, true, 0}},
      {"character 8 is Backspace", abc + Key::of(8), {"ab", 2, false, 0}},

      {"Del under the cursor", abc + home + del, {"bc", 0, false, 0}},
      {"Del at the end: nothing", abc + del, {"abc", 3, false, 0}},
      {"Del keeps insert mode", abc + home + ins + del, {"bc", 0, true, 0}},

      {"Left", abc + left, {"abc", 2, false, 0}},
      {"Left at 0: nothing", abc + home + left, {"abc", 0, false, 0}},
      {"Left switches insert off", abc + ins + left, {"abc", 2, false, 0}},
      {"character 29 is Left", abc + Key::of(29), {"abc", 2, false, 0}},
      {"Right", abc + home + right, {"abc", 1, false, 0}},
      {"Right at the end types a space", typed("ab") + right, {"ab ", 3, false, 0}},
      {"Right switches insert off", abc + home + ins + right, {"abc", 1, false, 0}},
      {"character 28 is Right", typed("ab") + Key::of(28), {"ab ", 3, false, 0}},

      {"End", abc + home + end, {"abc", 3, false, 0}},
      {"character 11 is Home, 14 End",
       abc + Key::of(11) + Key::of(14) + Key::of(11),
       {"abc", 0, false, 0}},
      {"End switches insert off", abc + home + ins + end, {"abc", 3, false, 0}},

      {"Word right skips the word, then the blanks",
       typed("ab  cd") + home + wordRight,
       {"ab  cd", 4, false, 0}},
      {"Word right from a blank",
       typed("ab  cd") + home + right + right + wordRight,
       {"ab  cd", 4, false, 0}},
      {"Word right in the last word: to the end",
       typed("ab  cd") + home + wordRight + wordRight,
       {"ab  cd", 6, false, 0}},
      {"Word left from the end", typed("ab  cd") + wordLeft, {"ab  cd", 4, false, 0}},
      {"Word left twice: the first word",
       typed("ab  cd") + wordLeft + wordLeft,
       {"ab  cd", 0, false, 0}},
      {"Word left from inside a word", typed("ab  cd") + left + wordLeft, {"ab  cd", 4, false, 0}},
      {"punctuation separates words", typed("x1,.y2") + Key::of(2), {"x1,.y2", 4, false, 0}},
      {"every letter and digit is a word character",
       typed("a 09AZaz9") + wordLeft,
       {"a 09AZaz9", 2, false, 0}},
      {"characters 2 and 6",
       typed("x1,.y2") + Key::of(2) + Key::of(2) + Key::of(6),
       {"x1,.y2", 4, false, 0}},
      {"bytes above 127 are not word characters",
       typed("a\xE9"
             "b") +
           wordLeft,
       {"a\xE9"
        "b",
        2, false, 0}},
      {"Word keys switch insert off", typed("ab cd") + ins + wordLeft, {"ab cd", 3, false, 0}},

      {"Erase to end", typed("abcdef") + left + left + left + eraseToEnd, {"abc", 3, false, 0}},
      {"character 5 erases to end", typed("abcdef") + home + Key::of(5), {"", 0, false, 0}},
      {"Esc erases the line", abc + left + esc, {"", 0, false, 0}},
      {"character 21 erases the line", abc + ins + Key::of(21), {"", 0, false, 0}},
      {"typing after Esc starts afresh", abc + esc + typed("z"), {"z", 1, false, 0}},

      {"Ins flips", {ins, ins, ins}, {"", 0, true, 0}},
      {"character 18 is Ins", {Key::of(18)}, {"", 0, true, 0}},

      {"Tab at 0 types 8 spaces", {tab}, {"        ", 8, false, 0}},
      {"Tab at 3 types 5", abc + tab, {"abc     ", 8, false, 0}},
      {"Tab at 8 types 8",
       abc + tab + tab,
       {std::string(16, ' ').replace(0, 3, "abc"), 16, false, 0}},
      {"Tab overwrites in overwrite mode",
       typed("abcdefghij") + home + right + tab,
       {"a       ij", 8, false, 0}},
      {"Tab inserts in insert mode", abc + home + right + ins + tab, {"a       bc", 8, true, 0}},

      {"character 10 does nothing but switch insert off",
       abc + ins + Key::of(10),
       {"abc", 3, false, 0}},
      {"bell keys",
       abc + beeping + Key::of(7) + Key::of(12) + Key::of(30) + Key::of(31),
       {"abc", 3, false, 5}},
      {"bell keeps insert mode", abc + ins + beeping, {"abc", 3, true, 1}},
      {"silent keys", abc + silent + Key::of(0), {"abc", 3, false, 0}},
      {"control characters with no function are typed",
       typed("\x01\x04\x0F\x10\x11\x13\x16\x17\x18\x19\x1A\x7F\x80\xFE\xFF"),
       {"\x01\x04\x0F\x10\x11\x13\x16\x17\x18\x19\x1A\x7F\x80\xFE\xFF", 15, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expectOutcome(typeSlowly(c.keys), c.expected);
  }
}

// Accept, break and key labels are only reported through the effects; the line is left as it was
// for the caller to use.
TEST(LineEditor, AcceptBreakAndKeyLabelsAreReported) {
  const Typed accepted = typeSlowly(typed("abc") + ins + left + left + Key::of(13));
  EXPECT_TRUE(accepted.effects.accepted);
  EXPECT_EQ(accepted.line, "abc");  // the whole line, wherever the cursor stands
  // Two Lefts take the cursor from 3 to 1, and the first of them already switches insert off.
  EXPECT_EQ(accepted.cursor, 1u);
  EXPECT_FALSE(accepted.insertMode);

  const Typed broken = typeSlowly(typed("12") + left + Key::of(3));
  EXPECT_TRUE(broken.effects.breakKey);
  EXPECT_FALSE(broken.effects.accepted);
  EXPECT_EQ(broken.line, "12");

  const Typed labels = typeSlowly(typed("ab") + ins + Key::of(20));
  EXPECT_TRUE(labels.effects.keyLabelsFlipped);
  // Flipping the key labels is no editing step: the cursor stays and insert mode stays on.
  expectOutcome(labels, {"ab", 2, true, 0});
  // Adding effects together cancels two flips, so the sum says whether the labels end up changed,
  // not whether the key was pressed.
  EXPECT_FALSE(typeSlowly(typed("ab") + Key::of(20) + Key::of(20)).effects.keyLabelsFlipped);

  EXPECT_FALSE(typeSlowly(typed("abc") + enter).effects.breakKey);
}

// A line holds at most 255 characters. What would make it longer is refused with a bell and
// changes nothing; overwriting adds no length and still works in a full line.
TEST(LineEditor, LineOf255) {
  const std::vector<Key> full = typed(std::string(255, 'a'));
  const std::string fullLine(255, 'a');
  struct Case {
    const char* why;
    std::vector<Key> keys;
    Outcome expected;
  };
  // The two Tab rows near the limit lie on either side of it. At 250 the next stop is 256, so six
  // spaces would pass 255 and none is typed. At 247 a single space reaches 248. In a full line,
  // Tab at 0 only overwrites eight characters and the length stays 255.
  const Case cases[] = {
      {"255 characters fit", full, {fullLine, 255, false, 0}},
      {"the 256th is refused with a bell", full + typed("b"), {fullLine, 255, false, 1}},
      {"each refused character rings", full + typed("bcd"), {fullLine, 255, false, 3}},
      {"overwriting inside a full line works",
       full + home + typed("xy"),
       {"xy" + std::string(253, 'a'), 2, false, 0}},
      {"overwriting the last character",
       full + left + typed("z"),
       {std::string(254, 'a') + "z", 255, false, 0}},
      {"inserting into a full line is refused",
       full + home + ins + typed("x"),
       {fullLine, 0, true, 1}},
      {"Right at the end of a full line rings", full + right, {fullLine, 255, false, 1}},
      {"a Tab that does not fit is refused whole",
       typed(std::string(250, 'a')) + tab,
       {std::string(250, 'a'), 250, false, 1}},
      {"a Tab that just fits",
       typed(std::string(247, 'a')) + tab,
       {std::string(247, 'a') + " ", 248, false, 0}},
      {"an overwriting Tab inside a full line",
       full + home + tab,
       {std::string(8, ' ') + std::string(247, 'a'), 8, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expectOutcome(typeSlowly(c.keys), c.expected);
  }
}

// Characters typed ahead are refused or entered as a group, with one bell for the group, where
// slow typing rings for each refused character.
TEST(LineEditor, TypeaheadGroups) {
  struct Case {
    const char* why;
    std::vector<Key> slow;   // typed one by one first
    std::vector<Key> ahead;  // then all at once
    Outcome expected;
  };
  // From 240 characters, a first group of 16 would reach 256 and is refused; WXYZ forms the next
  // group and brings the line to 244. With 15 characters the group ends exactly at 255 and is
  // entered. In the last row the refused pair rings once and the beeping key once more, which
  // makes two.
  const Case cases[] = {
      {"a group that does not fit is refused whole, one bell",
       typed(std::string(250, 'a')),
       typed("0123456789"),
       {std::string(250, 'a'), 250, false, 1}},
      {"groups hold at most 16: the first is refused, the rest fits",
       typed(std::string(240, 'a')),
       typed("0123456789abcdefWXYZ"),
       {std::string(240, 'a') + "WXYZ", 244, false, 1}},
      {"a group that fits is entered",
       typed(std::string(240, 'a')),
       typed("0123456789abcde"),
       {std::string(240, 'a') + "0123456789abcde", 255, false, 0}},
      {"the group is entered before an editing key",
       {},
       typed("abc") + home + typed("x"),
       {"xbc", 1, false, 0}},
      {"a bell from the group and one from a key",
       typed(std::string(254, 'a')),
       typed("xy") + beeping,
       {std::string(254, 'a'), 254, false, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Both lists go into one source, so the ahead keys meet the same editor with the line the slow
    // keys have built.
    FakeKeySource source(c.slow + c.ahead, FakeKeySource::Typing::ahead);
    // The index runs up to and including slow.size(). The pauses before the slow keys have them
    // entered one by one, and the pause at slow.size() keeps the last slow key from joining the
    // first group; stopping one short would shift the groups.
    for (std::size_t i = 0; i <= c.slow.size(); ++i) source.pauseBefore(i);
    expectOutcome(feedAll(source), c.expected);
  }
}

// Feeds the editor directly and says each time that another key is waiting, so nothing enters the
// line until an editing key or enterTypeahead() brings it in.
TEST(LineEditor, GatheredCharactersWaitForTheGroup) {
  LineEditor editor;
  editor.feed(Key::of('a'), true);
  editor.feed(Key::of('b'), true);
  EXPECT_EQ(editor.line(), "");
  // Until the group is entered, line() does not show its characters; only typeaheadCount() tells
  // that they are held.
  EXPECT_EQ(editor.typeaheadCount(), 2u);
  // Left first enters the group, which puts the cursor at 2, and then moves it to 1. In the other
  // order it would act on an empty line.
  editor.feed(Key::named(KeyName::left), true);
  EXPECT_EQ(editor.line(), "ab");
  EXPECT_EQ(editor.cursor(), 1u);

  editor.feed(Key::of('c'), true);
  // The waiting c overwrites the b at 1, as insert mode is off, so the line becomes "ac" and the
  // group is empty again.
  EXPECT_EQ(editor.enterTypeahead().bells, 0);
  EXPECT_EQ(editor.line(), "ac");
  EXPECT_EQ(editor.typeaheadCount(), 0u);
}

TEST(EditFunctionFor, EveryCharacterByte) {
  // The counter is an int because a std::uint8_t could never reach 256 and the loop would not end;
  // the cast below brings it back to a byte.
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    // Bytes without a case of their own must be typed as characters, those above 127 and the
    // remaining control bytes included. A new editing function for a byte needs a case here, or
    // this test fails.
    EditFunction expected = EditFunction::character;
    switch (c) {
      case 0:
        expected = EditFunction::ignored;
        break;
      case 2:
        expected = EditFunction::wordLeft;
        break;
      case 3:
        expected = EditFunction::breakKey;
        break;
      case 5:
        expected = EditFunction::eraseToEnd;
        break;
      case 6:
        expected = EditFunction::wordRight;
        break;
      case 7:
      case 12:
      case 30:
      case 31:
        expected = EditFunction::bell;
        break;
      case 8:
        expected = EditFunction::deleteLeft;
        break;
      case 9:
        expected = EditFunction::tab;
        break;
      case 10:
        expected = EditFunction::nothing;
        break;
      case 11:
        expected = EditFunction::start;
        break;
      case 13:
        expected = EditFunction::accept;
        break;
      case 14:
        expected = EditFunction::end;
        break;
      case 18:
        expected = EditFunction::insert;
        break;
      case 20:
        expected = EditFunction::keyLabels;
        break;
      case 21:
      case 27:
        expected = EditFunction::eraseLine;
        break;
      case 28:
        expected = EditFunction::right;
        break;
      case 29:
        expected = EditFunction::left;
        break;
      default:
        break;
    }
    EXPECT_EQ(editFunctionFor(Key::of(static_cast<std::uint8_t>(c))), expected);
  }
}

}  // namespace
