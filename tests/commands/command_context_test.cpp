/*
 * Runs subcommands in the test's own process through runSubcommand, or calls the context's helpers
 * directly, and checks the returned status and the exact text written. The fixture's
 * CommandContext writes into two pipes that are read only after a command has returned, so a
 * command's output has to fit in the pipe's buffer or the command would block. Standard output can
 * be drained after each run. The error pipe is read once, at the end of a test, so one expected
 * string may cover the messages of several commands.
 */
#include "commands/command_context.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/commands.h"

namespace {

// A context whose standard output and error are pipes read back after the
// command, in a process without HOME.
class CommandContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(out_), 0);
    ASSERT_EQ(::pipe(err_), 0);
    context_.outputFd = out_[1];
    context_.errorFd = err_[1];
    // Every variable looks unset, so neither HOME nor DAMAGE_ESTIMATOR_SET_UPS of the machine
    // running the tests can supply a folder.
    context_.environment = [](const char*) -> const char* { return nullptr; };
  }
  void TearDown() override {
    for (int fd : {out_[0], out_[1], err_[0], err_[1]}) ::close(fd);
  }
  // Stops at end-of-file, an error or a read shorter than the buffer. The short read matters for
  // out_, whose write end stays open: one more read of the emptied pipe would block. For the same
  // reason a blocking out_ pipe must hold something before it is drained. With 5000 bytes waiting,
  // the reads give 4096 and then 904, and the 904 ends the loop.
  static std::string drained(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      text.append(buffer, static_cast<std::size_t>(got));
      if (got < static_cast<ssize_t>(sizeof buffer)) break;
    }
    return text;
  }
  // Closing the write end lets the read see end-of-file, so a test that expects no errors gets an
  // empty string instead of hanging. Call it once and last: afterwards err_[1] is a copy of the
  // output pipe's write end, and the error pipe has no writer left.
  std::string errors() {
    ::close(err_[1]);
    err_[1] = ::dup(out_[1]);  // keeps TearDown's close balanced
    return drained(err_[0]);
  }

  // These stay -1 until pipe() fills them in. GoogleTest runs TearDown even after SetUp has
  // failed, and closing -1 merely returns an error.
  int out_[2] = {-1, -1};
  int err_[2] = {-1, -1};
  CommandContext context_;
};

// An inline set-up without a label is given a name, here weapon-1, while "b=" supplies one. The
// fixture's environment offers no folder, so success shows that none was looked for.
TEST_F(CommandContextTest, InlineSetUpsNeedNoFolder) {
  const std::vector<std::string> arguments = {"weapon:min=1", "b=bow:"};
  const auto setUps = context_.setUps(arguments);
  ASSERT_TRUE(setUps);
  ASSERT_EQ(setUps->size(), 2u);
  EXPECT_EQ((*setUps)[0].name, "weapon-1");
  EXPECT_EQ((*setUps)[1].name, "b");
  EXPECT_EQ(errors(), "");
}

// "weapon:" is inline, but "sword" has no colon and is taken for a saved set-up. That one argument
// makes the whole result empty.
TEST_F(CommandContextTest, ANameWithoutAFolderIsAUsageError) {
  const std::vector<std::string> arguments = {"weapon:", "sword"};
  EXPECT_FALSE(context_.setUps(arguments));
  EXPECT_EQ(errors(),
            "damage-estimator: no folder for the saved set-ups: HOME is not set (give --set-ups "
            "DIR or set DAMAGE_ESTIMATOR_SET_UPS) (try --help)\n");
}

// Both helpers write the message and return the status to exit with; only the usage error adds the
// hint about --help.
TEST_F(CommandContextTest, FailuresAndUsageErrorsHaveTheirStatuses) {
  EXPECT_EQ(context_.usageError("bad"), commandUsageError);
  EXPECT_EQ(context_.failure("worse"), commandFailed);
  EXPECT_EQ(errors(), "damage-estimator: bad (try --help)\ndamage-estimator: worse\n");
}

TEST_F(CommandContextTest, SubcommandsAreTheirNamesOnly) {
  for (const char* name : {"compare", "sweep", "race", "break-even", "explain", "allocate", "save",
                           "list", "show", "remove"}) {
    EXPECT_TRUE(isSubcommandName(name)) << name;
  }
  // The match is exact: a capital letter or a trailing space is enough to fail it.
  for (const char* name : {"", "w", "--help", "Compare", "list ", "help"}) {
    EXPECT_FALSE(isSubcommandName(name)) << name;
  }
}

TEST_F(CommandContextTest, ParseErrorsNameTheCommandAndAreQuotedVisibly) {
  // The ESC byte, in a stray argument here and in an option's value below, must be printed as the
  // four characters \x1B.
  const std::vector<std::string> extra = {"show", "a", "b\x1b"};
  EXPECT_EQ(runSubcommand(extra, context_), commandUsageError);
  const std::vector<std::string> option = {"list", "--colour=\x1b[31m"};
  EXPECT_EQ(runSubcommand(option, context_), commandUsageError);
  EXPECT_EQ(errors(),
            "damage-estimator: show: unexpected argument 'b\\x1B' (try --help)\n"
            "damage-estimator: list: unknown option '--colour=\\x1B[31m' (try --help)\n");
}

// compare and sweep on a terminal whose locale is not UTF-8: a label's bytes
// above 0x7F never reach it (0x9B would be a control there) and are escaped
// as list and show escape them, so that "\xC4\x9B" and "\xC4\x9A" stay
// apart; elsewhere they reach it as they are.
TEST_F(CommandContextTest, LabelsShownAsTheTerminalsLocaleCanByOneRule) {
  for (const char* command : {"compare", "sweep", "race", "break-even"}) {
    SCOPED_TRACE(command);
    std::vector<std::string> arguments = {command, "\xC4\x9B=weapon:min=1,max=9",
                                          "\xC4\x9A=weapon:min=2,max=9"};
    // The range of sweep and the field of break-even are positionals that come before the set-ups,
    // so they go in right after the command's name.
    if (arguments[0] == "sweep") arguments.insert(arguments.begin() + 1, "ac=0..1");
    if (arguments[0] == "break-even") arguments.insert(arguments.begin() + 1, "max");
    if (arguments[0] == "race") arguments.insert(arguments.end(), {"--enemy-hp", "50"});
    context_.outputIsTerminal = true;
    context_.utf8 = false;
    EXPECT_EQ(runSubcommand(arguments, context_), commandSucceeded);
    // Emptying the pipe here keeps the first run's escapes out of the second run's output, which
    // is checked to have none.
    std::string shown = drained(out_[0]);
    EXPECT_NE(shown.find("\\xC4\\x9B"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\\xC4\\x9A"), std::string::npos) << shown;
    for (char c : shown) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << shown;
    context_.utf8 = true;
    EXPECT_EQ(runSubcommand(arguments, context_), commandSucceeded);
    shown = drained(out_[0]);
    EXPECT_NE(shown.find("\xC4\x9B"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\\xC4"), std::string::npos) << shown;
  }
  EXPECT_EQ(errors(), "");
}

// "--output -" is standard output, as for most tools: no file named "-".
TEST_F(CommandContextTest, OutputDashIsStandardOutput) {
  ASSERT_EQ(::fcntl(out_[0], F_SETFL, O_NONBLOCK), 0);  // an empty pipe fails, not hangs
  int written = 0;
  // Stands in for writing a file and only counts the calls. It reports success, so a wrong call
  // shows up in the count at the end and not as a failed command.
  context_.writeFile = [&](const std::string&, std::string_view, bool, std::string&) {
    ++written;
    return true;
  };
  for (const char* command : {"compare", "sweep"}) {
    std::vector<std::string> arguments = {command, "weapon:min=1,max=2", "--format",
                                          "csv",   "--output",           "-"};
    if (arguments[0] == "sweep") arguments.insert(arguments.begin() + 1, "ac=0..1");
    EXPECT_EQ(runSubcommand(arguments, context_), commandSucceeded) << command;
    // Searching backwards from position 0 can match only at the start, so this checks the first
    // column of the CSV header.
    EXPECT_EQ(drained(out_[0]).rfind(arguments[0] == "sweep" ? "set-up," : "name,", 0), 0u)
        << command;
  }
  EXPECT_EQ(written, 0);
}

// An option's misuse is named as such, never taken for the next argument's
// value or hidden behind a missing positional.
TEST_F(CommandContextTest, MisusedOptionsAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* err;
  };
  const Case cases[] = {
      // "=" with nothing after it: the next argument is not the value.
      {{"list", "--set-ups=", "elsewhere"},
       "damage-estimator: list: --set-ups needs a folder (try --help)\n"},
      {{"compare", "--output=", "weapon:min=3"},
       "damage-estimator: compare: --output needs a value (try --help)\n"},
      {{"sweep", "--figure=", "ac=0..3", "weapon:"},
       "damage-estimator: sweep: --figure needs a value (try --help)\n"},
      // A flag takes no value, empty or not.
      {{"save", "a", "weapon:", "--force="},
       "damage-estimator: save: --force takes no value (try --help)\n"},
      {{"save", "a", "weapon:", "--force=yes"},
       "damage-estimator: save: --force takes no value (try --help)\n"},
      // An unknown option where a positional was due.
      {{"save", "-x", "weapon:"}, "damage-estimator: save: unknown option '-x' (try --help)\n"},
      {{"show", "--nme", "sword"}, "damage-estimator: show: unknown option '--nme' (try --help)\n"},
  };
  // The messages are gathered in the order of the cases and compared in one go, because errors()
  // can be read only once.
  std::string expected;
  for (const Case& c : cases) {
    EXPECT_EQ(runSubcommand(c.arguments, context_), commandUsageError) << c.arguments[1];
    expected += c.err;
  }
  EXPECT_EQ(errors(), expected);
}

TEST_F(CommandContextTest, NamesOnATerminalThatIsNotUtf8AreShownAsEscapes) {
  // mkdtemp replaces the X's in place, so this has to be a writable array.
  char folder[] = "/tmp/command-context-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string file = std::string(folder) + "/\xC4\x9B.toml";  // "ě"
  std::FILE* saved = std::fopen(file.c_str(), "w");
  ASSERT_NE(saved, nullptr);
  std::fputs("mode = \"weapon\"\nmin = 10\n", saved);
  // Closing flushes the text to disk before list and show read the file.
  std::fclose(saved);
  const std::vector<std::string> list = {"list", "--set-ups", folder};
  const std::vector<std::string> show = {"show", "\xC4\x9B", "--set-ups", folder};
  const std::string fields = "=weapon:str=0,min=10,max=0,req-str=0,ac=0,blow=0,pierce=0\n";

  struct Case {
    bool terminal;
    bool utf8;
    std::string name;
  };
  // Escaping needs both a terminal and a locale that is not UTF-8. The third case has the same
  // locale as the first but writes to no terminal, so the name's bytes stay as they are.
  for (const Case& c : {Case{true, false, "\\xC4\\x9B"}, Case{true, true, "\xC4\x9B"},
                        Case{false, false, "\xC4\x9B"}}) {
    context_.outputIsTerminal = c.terminal;
    context_.utf8 = c.utf8;
    EXPECT_EQ(runSubcommand(list, context_), commandSucceeded);
    EXPECT_EQ(runSubcommand(show, context_), commandSucceeded);
    // show quotes a name of other bytes than ASCII letters and digits for the shell.
    EXPECT_EQ(drained(out_[0]), c.name + "\tweapon\n'" + c.name + "'" + fields)
        << c.terminal << c.utf8;
  }
  ::unlink(file.c_str());
  ::rmdir(folder);
  EXPECT_EQ(errors(), "");
}

// The placeholder is followed directly by REQUIRED, and no type name such as TEXT may appear
// anywhere in the help.
TEST_F(CommandContextTest, APositionalIsNamedByItsPlaceholderAlone) {
  const std::vector<std::string> compare = {"compare", "--help"};
  const std::vector<std::string> sweep = {"sweep", "--help"};
  ASSERT_EQ(runSubcommand(compare, context_), commandSucceeded);
  ASSERT_EQ(runSubcommand(sweep, context_), commandSucceeded);
  const std::string help = drained(out_[0]);
  EXPECT_NE(help.find("\n  SET-UP ... REQUIRED"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  RANGE REQUIRED"), std::string::npos) << help;
  EXPECT_EQ(help.find("TEXT"), std::string::npos) << help;
}

// The rows of arguments and options, however long their descriptions.
TEST_F(CommandContextTest, EveryCommandsOptionsFitEightyColumns) {
  for (const char* name : {"compare", "sweep", "race", "break-even", "explain", "allocate", "save",
                           "list", "show", "remove"}) {
    const std::vector<std::string> help = {name, "--help"};
    ASSERT_EQ(runSubcommand(help, context_), commandSucceeded) << name;
    const std::string text = drained(out_[0]);
    bool inTable = false;
    std::size_t start = 0;
    while (start < text.size()) {
      // A last line without a newline makes find return npos, which min turns into the end of the
      // text; start then passes the end and the loop stops.
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      if (line == "Positionals:" || line == "Options:") inTable = true;
      if (line.empty()) inTable = false;
      // Only rows between one of the two headings and the next blank line are measured, so a long
      // usage line passes. The size is in bytes, which equals columns for ASCII text.
      if (inTable) {
        EXPECT_LE(line.size(), 80u) << name << ": " << line;
      }
      start = end + 1;
    }
  }
  EXPECT_EQ(errors(), "");
}

}  // namespace
