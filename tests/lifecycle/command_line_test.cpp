/*
 * Feeds argument lists to parseCommandLine and compares what comes back with fixed texts. For the
 * table, describe flattens a parse into one string, so accepted and refused command lines are
 * checked by the same comparison. The tests after it read single fields or the error directly, for
 * options that describe has no word for and for messages with control bytes. The usage error,
 * version and help texts are checked on their own, without a parse.
 */
#include "lifecycle/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What a parse gave, in one line: "error: <message>", or the action and the
// settings that differ from a plain run.
std::string describe(const CommandLineParse& parse) {
  // A refused parse has no command line, so this return must come before the dereference below.
  if (!parse.commandLine) return "error: " + parse.error;
  const CommandLine& line = *parse.commandLine;
  // The action only picks the first word. Settings are appended after it whatever the action is,
  // which is how "--exact --help" becomes "help exact" and shows that the parser keeps options
  // given beside help.
  std::string text = line.action == CommandLine::Action::help      ? "help"
                     : line.action == CommandLine::Action::version ? "version"
                                                                   : "run";
  // Settings appear in this fixed order, not in the order of the arguments: "--clock-replay=x
  // --clock-record y" reads "record=y replay=x". Expected texts in the table must follow it.
  if (line.report.exact) text += " exact";
  if (line.report.histogram) text += " histogram";
  if (line.report.enemyHp) {
    char number[32];
    // %g drops trailing zeros, so 1e3 reads "1000" and 7.5 stays "7.5". It keeps six significant
    // digits: a row with 1234567 would have to expect "1.23457e+06".
    std::snprintf(number, sizeof number, "%g", *line.report.enemyHp);
    text += std::string(" hp=") + number;
  }
  if (line.clockRecordFile) text += " record=" + *line.clockRecordFile;
  if (line.clockReplayFile) text += " replay=" + *line.clockReplayFile;
  return text;
}

struct Case {
  // Shown by SCOPED_TRACE when the row fails, so it should tell the rows apart.
  const char* why;
  // Views own no characters. The rows stay valid because they point at string literals, which live
  // as long as the program.
  std::vector<std::string_view> arguments;
  const char* expected;
};

// Arguments are listed without the program's own name, so an empty list means that nothing was
// typed after it. Error rows hold the whole message, including the quoted argument, so a change of
// wording in the parser has to be made here too.
const Case cases[] = {
    {"no arguments is the program as it always was", {}, "run"},
    {"help", {"--help"}, "help"},
    {"version", {"--version"}, "version"},
    {"help wins over version", {"--version", "--help"}, "help"},
    {"exact", {"--exact"}, "run exact"},
    {"histogram", {"--histogram"}, "run histogram"},
    {"enemy hp as next argument", {"--enemy-hp", "120"}, "run hp=120"},
    {"enemy hp after =", {"--enemy-hp=7.5"}, "run hp=7.5"},
    {"enemy hp with an exponent", {"--enemy-hp", "1e3"}, "run hp=1000"},
    {"enemy hp below one", {"--enemy-hp", "0.25"}, "run hp=0.25"},
    {"last enemy hp counts", {"--enemy-hp", "5", "--enemy-hp", "9"}, "run hp=9"},
    {"options combine",
     {"--exact", "--histogram", "--enemy-hp", "40", "--clock-record", "a.clock"},
     "run exact histogram hp=40 record=a.clock"},
    {"record and replay together",
     {"--clock-replay=x", "--clock-record", "y"},
     "run record=y replay=x"},
    {"a file name that looks like an option is still the value",
     {"--clock-replay", "--exact"},
     "run replay=--exact"},
    {"help with other options", {"--exact", "--help"}, "help exact"},

    {"unknown option", {"--bogus"}, "error: unknown option '--bogus'"},
    {"short options do not exist", {"-h"}, "error: unknown option '-h'"},
    {"an unknown option is an error even with --help",
     {"--help", "-x"},
     "error: unknown option '-x'"},
    {"unknown option with a value", {"--colour=red"}, "error: unknown option '--colour=red'"},
    {"no positional arguments",
     {"w"},
     "error: unexpected argument 'w' (the program asks its questions itself)"},
    {"a lone dash is an argument",
     {"-"},
     "error: unexpected argument '-' (the program asks its questions itself)"},
    {"enemy hp missing", {"--enemy-hp"}, "error: --enemy-hp needs a value"},
    {"enemy hp zero",
     {"--enemy-hp", "0"},
     "error: --enemy-hp needs a positive number of hit points, not '0'"},
    {"enemy hp negative",
     {"--enemy-hp", "-5"},
     "error: --enemy-hp needs a positive number of hit points, not '-5'"},
    {"enemy hp not a number",
     {"--enemy-hp", "abc"},
     "error: --enemy-hp needs a positive number of hit points, not 'abc'"},
    {"enemy hp with trailing junk",
     {"--enemy-hp", "12x"},
     "error: --enemy-hp needs a positive number of hit points, not '12x'"},
    {"enemy hp empty after =",
     {"--enemy-hp="},
     "error: --enemy-hp needs a positive number of hit points, not ''"},
    {"enemy hp infinite",
     {"--enemy-hp", "inf"},
     "error: --enemy-hp needs a positive number of hit points, not 'inf'"},
    {"enemy hp not a number at all",
     {"--enemy-hp", "nan"},
     "error: --enemy-hp needs a positive number of hit points, not 'nan'"},
    {"enemy hp beyond a double",
     {"--enemy-hp", "1e999"},
     "error: --enemy-hp needs a positive number of hit points, not '1e999'"},
    {"enemy hp too small for a double",
     {"--enemy-hp", "1e-999"},
     "error: --enemy-hp needs a positive number of hit points, not '1e-999'"},
    {"enemy hp hexadecimal",
     {"--enemy-hp", "0x10"},
     "error: --enemy-hp needs a positive number of hit points, not '0x10'"},
    {"enemy hp with blanks",
     {"--enemy-hp", " 5"},
     "error: --enemy-hp needs a positive number of hit points, not ' 5'"},
    {"flag with a value", {"--exact=yes"}, "error: --exact takes no value"},
    {"record without a file", {"--clock-record"}, "error: --clock-record needs a value"},
    {"record with an empty file name",
     {"--clock-record="},
     "error: --clock-record needs a file name"},
    {"replay with an empty file name",
     {"--clock-replay", ""},
     "error: --clock-replay needs a file name"},
};

TEST(CommandLine, Table) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // EXPECT rather than ASSERT lets the remaining rows run after a failure. The left side is a
    // std::string, so the characters are compared and not the pointers.
    EXPECT_EQ(describe(parseCommandLine(c.arguments)), c.expected);
  }
}

TEST(CommandLine, UsageErrorIsOneLine) {
  // The message goes in bare; the program name, the hint and the line end are added by
  // usageErrorLine.
  const std::string line = usageErrorLine("unknown option '--bogus'");
  EXPECT_EQ(line, "damage-estimator: unknown option '--bogus' (try --help)\n");
}

// The number is written out here, so a new version must change this line as well.
TEST(CommandLine, VersionLine) { EXPECT_EQ(versionText(), "damage-estimator 1.0.0\n"); }

TEST(CommandLine, HelpNamesEveryOptionAndFitsTheScreen) {
  const std::string_view text = usageText();
  for (const char* option : {"--exact", "--histogram", "--enemy-hp", "--clock-record",
                             "--clock-replay", "--help", "--version"}) {
    EXPECT_NE(text.find(option), std::string_view::npos) << option;
  }
  // Walks the text line by line; start is the first character of the current line.
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // This has to stop the test: npos + 1 wraps round to 0, and the loop would begin again at the
    // first line without end.
    ASSERT_NE(end, std::string_view::npos) << "the text ends with a line end";
    // The line end itself is not counted, so a line of exactly 80 characters passes and one of 81
    // fails.
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    // After the last line end start equals text.size(), which ends the loop: for "ab\n" end is 2
    // and start becomes 3.
    start = end + 1;
  }
}

}  // namespace

namespace {

// Options end at "--"; hit points may carry a "+"; the set-up options.
TEST(CommandLine, OptionsEndHitPointsSignAndSetUpOptions) {
  // The vector parameter lets the calls below pass a plain braced list.
  const auto parse = [](std::vector<std::string_view> arguments) {
    return parseCommandLine(arguments);
  };
  EXPECT_TRUE(parse({"--"}).commandLine);
  EXPECT_TRUE(parse({"--exact", "--"}).commandLine->report.exact);
  // After "--" even a known option counts as a positional argument, and the program takes none.
  EXPECT_EQ(parse({"--", "--exact"}).error,
            "unexpected argument '--exact' (the program asks its questions itself)");
  // Just the first "--" ends the options; the second is an ordinary argument.
  EXPECT_EQ(parse({"--", "--"}).error,
            "unexpected argument '--' (the program asks its questions itself)");
  // An option that needs a value takes the next argument whatever it looks like, so "--" is
  // refused as a number here and does not end the options.
  EXPECT_EQ(parse({"--enemy-hp", "--", "5"}).error,
            "--enemy-hp needs a positive number of hit points, not '--'");

  // The optional itself is compared, so a value that was never set fails too. 5 and 1000 are exact
  // in a double, so plain equality is enough.
  EXPECT_EQ(parse({"--enemy-hp", "+5"}).commandLine->report.enemyHp, 5.0);
  EXPECT_EQ(parse({"--enemy-hp=+1e3"}).commandLine->report.enemyHp, 1000.0);
  // One "+" is allowed, and what follows it must be a positive number without a sign of its own.
  // That rules out "++5", "+-5" and a "+" with nothing after it.
  EXPECT_EQ(parse({"--enemy-hp", "++5"}).error,
            "--enemy-hp needs a positive number of hit points, not '++5'");
  EXPECT_EQ(parse({"--enemy-hp", "+-5"}).error,
            "--enemy-hp needs a positive number of hit points, not '+-5'");
  EXPECT_EQ(parse({"--enemy-hp", "+"}).error,
            "--enemy-hp needs a positive number of hit points, not '+'");

  const CommandLineParse saving = parse({"--save-as", "sword", "--set-ups=/tmp/s"});
  // Stops here on a refused parse, since the lines below dereference the result.
  ASSERT_TRUE(saving.commandLine);
  EXPECT_EQ(saving.commandLine->saveAs, "sword");
  EXPECT_EQ(saving.commandLine->setUpsFolder, "/tmp/s");
  EXPECT_EQ(parse({"--save-as"}).error, "--save-as needs a value");
  // A missing value and an empty one are different errors: "--save-as" has nothing to take, while
  // "--save-as=" gives an empty text and is told what kind of value it needs.
  EXPECT_EQ(parse({"--save-as="}).error, "--save-as needs a name");
  EXPECT_EQ(parse({"--set-ups", ""}).error, "--set-ups needs a folder");
}

// No byte of an argument reaches the terminal as a control through a message.
TEST(CommandLine, ControlBytesOfArgumentsAreQuotedVisibly) {
  const auto error = [](std::vector<std::string_view> arguments) {
    return parseCommandLine(arguments).error;
  };
  // The escape and bell bytes come out as four printable characters each, while "]0;x" between
  // them is unchanged. The doubled backslash in the expected text stands for one real backslash.
  EXPECT_EQ(error({"--enemy-hp", "\x1b]0;x\a"}),
            "--enemy-hp needs a positive number of hit points, not '\\x1B]0;x\\x07'");
  // The hex escape ends before "g", which is no hex digit, so the argument holds the single byte
  // 9B followed by "gus". Bytes above 7F can be terminal controls too.
  EXPECT_EQ(error({"--bo\x9bgus"}), "unknown option '--bo\\x9Bgus'");
  // A raw carriage return or line feed would also split a message meant to fit on one line.
  EXPECT_EQ(error({"w\r\n"}),
            "unexpected argument 'w\\x0D\\x0A' (the program asks its questions itself)");
  // An unknown option is quoted together with its value, so the value needs the same treatment as
  // the name.
  EXPECT_EQ(error({"--colour=\x1b[31m"}), "unknown option '--colour=\\x1B[31m'");
}

}  // namespace
