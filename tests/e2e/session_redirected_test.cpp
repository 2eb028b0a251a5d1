// Whole sessions of the program with both standard streams redirected,
// compared byte for byte with the transcripts in data/, under a frozen clock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string weaponForm = answers({"w", "18", "5", "10", "12", "3", "10", "10"});
const std::string bowForm = answers({"b", "15", "17", "8", "14", "10", "12", "4", "20", "5"});

struct Session {
  const char* name;  // the expected transcript, data/<name>.txt
  std::string input;
  int status;
  std::vector<std::string> environment{};
  std::vector<std::string> arguments{};
};

const Session sessions[] = {
    {"weapon_exit", weaponForm + answers({"e"}), 0},
    {"bow_exit", bowForm + answers({"e"}), 0},
    // Every hit is beyond the largest Single once summed: the total overflows.
    {"overflow_in_simulation", answers({"w", "0", "1e38", "1e38", "0", "0", "0", "0"}), 6},
    // Every hit is 40000: the average does not fit a 16-bit integer.
    {"overflow_at_average", answers({"w", "0", "40000", "40000", "0", "0", "0", "0"}), 6},
    {"input_ends_at_a_prompt", answers({"w", "18"}), 62},
    // The typed "12" is never accepted, so it is not in the transcript.
    {"input_ends_inside_a_line", answers({"w"}) + "12", 62},
    {"input_ends_at_the_again_prompt", weaponForm, 62},
    {"break_byte", answers({"w"}) + "12\x03" + answers({"18"}), 130},
    {"no87_set", "", 62, {"NO87=off"}},
    {"no87_blank", "", 62, {"NO87=   "}},
    {"no87_lower_case", "", 62, {"no87=x"}},
    {"no87_leading_blanks", "", 62, {"HOME=/", "NO87=  off  "}},
    {"rejected_modes",
     answers({"x", "w,x", "\"w\"x", "\" w\"", "W", "r", "", "  \"w"}) +
         answers({"18", "5", "10", "12", "3", "10", "10", "x", "r"}) + bowForm + answers({"e"}),
     0},
    // Esc, Tab and Backspace at the menu; then the characters of Left, Right,
    // Home and End, Backspace, Esc and Tab in the form.
    {"editing_bytes",
     answers({"abc\x1b"
              "x",
              "\tq", "q\bw",
              "19\x1d"
              "8",
              "5\x0b\x0e",
              "1\x1c\x1d"
              "0",
              "12", "x\b3",
              "1\x1b"
              "10",
              "\t10", "e"}),
     0},
    // A 0 byte is the character 254, a 253 is a character, a 254 only rings.
    {"odd_bytes",
     std::string("w\0\r", 3) + "w\xFD\r" + "\xFEw\r" +
         answers({"18", "5", "10", "12", "3", "10", "10", "e"}),
     0},
};

TEST(RedirectedSession, TranscriptsAndStatuses) {
  for (const Session& session : sessions) {
    SCOPED_TRACE(session.name);
    const Outcome outcome = runProgram(session.arguments, session.input, session.environment);
    const std::string file = std::string(session.name) + ".txt";
    if (std::getenv("E2E_WRITE_TRANSCRIPTS") != nullptr) {
      // For a new case: write what the program gives, to be checked by hand.
      std::ofstream(std::string(TEST_DATA_DIR) + "/" + file, std::ios::binary) << outcome.out;
    }
    const std::string expected = transcript(file);
    ASSERT_FALSE(expected.empty()) << "missing transcript";
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, session.status);
  }
}

struct ClockLines {
  std::size_t count = 0;
  bool wholeLines = true;  // the file ends with a line end (or is empty)
};

ClockLines clockLines(const std::string& file) {
  const std::string text = readFile(file);
  ClockLines lines;
  for (char c : text) lines.count += c == '\n';
  lines.wholeLines = text.empty() || text.back() == '\n';
  return lines;
}

// A scratch folder of the test's own, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/session-test-XXXXXX";
    path_ = ::mkdtemp(name) != nullptr ? name : "/tmp";
  }
  ~ScratchFolder() { fs::remove_all(path_); }
  std::string file(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

const std::vector<std::string> realClock = {};

TEST(CommandLineSession, HelpAndVersion) {
  const Outcome version = runProgram({"--version"}, "");
  EXPECT_EQ(version.out, "damage-estimator 1.0.0\n");
  EXPECT_EQ(version.status, 0);
  const Outcome help = runProgram({"--help"}, "");
  EXPECT_EQ(help.out.rfind("Usage: damage-estimator [OPTION]...\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.status, 0);
}

TEST(CommandLineSession, UsageErrorsTouchNothing) {
  ScratchFolder scratch;
  { std::ofstream(scratch.file("bad.clock")) << "0\nnoon\n"; }
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  } const cases[] = {
      {{"--bogus"}, "damage-estimator: unknown option '--bogus' (try --help)\n"},
      {{"w"},
       "damage-estimator: unexpected argument 'w' (the program asks its questions "
       "itself) (try --help)\n"},
      {{"--enemy-hp", "-1"},
       "damage-estimator: --enemy-hp needs a positive number of hit "
       "points, not '-1' (try --help)\n"},
      {{"--clock-replay", scratch.file("none.clock")},
       "damage-estimator: " + scratch.file("none.clock") +
           ": cannot read the clock record: No such file or directory\n"},
      {{"--clock-replay", scratch.file("bad.clock")},
       "damage-estimator: " + scratch.file("bad.clock") +
           ":2: 'noon' is not a clock reading (seconds since midnight, e.g. 45296.78125)\n"},
      {{"--clock-record", scratch.file("no/folder/x.clock")},
       "damage-estimator: " + scratch.file("no/folder/x.clock") +
           ": cannot record the clock: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // NO87 would be the first thing written, had the program started.
    const Outcome outcome = runProgram(c.arguments, weaponForm, {"NO87=off"});
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.error);
    EXPECT_EQ(outcome.status, 2);
  }
}

TEST(ClockRecordSession, ReplayGivesTheSameTranscript) {
  ScratchFolder scratch;
  const std::string record = scratch.file("session.clock");
  // Recorded with the running clock, replayed without it: the same hits.
  const std::string input = weaponForm + answers({"r"}) + bowForm + answers({"e"});
  const Outcome recorded = runProgram({"--clock-record", record}, input, {}, realClock);
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const ClockLines lines = clockLines(record);
  EXPECT_EQ(lines.count, 60000u) << "three readings for each of 2 x 10,000 hits";
  EXPECT_TRUE(lines.wholeLines);

  const Outcome replayed = runProgram({"--clock-replay", record}, input, {}, realClock);
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, recorded.out);
  EXPECT_EQ(replayed.err, "");
  EXPECT_EQ(fs::directory_iterator(fs::path(record).parent_path())->path(), record)
      << "no temporary file is left beside the record";
}

TEST(ClockRecordSession, ReadingsRunningOutEndTheRunAndKeepTheRecord) {
  ScratchFolder scratch;
  const std::string full = scratch.file("full.clock");
  ASSERT_EQ(runProgram({"--clock-record", full}, weaponForm + answers({"e"})).status, 0);
  // Half a run's readings.
  std::string text = readFile(full);
  std::size_t cut = 0;
  for (int i = 0; i < 15000; ++i) cut = text.find('\n', cut) + 1;
  { std::ofstream(scratch.file("half.clock"), std::ios::binary) << text.substr(0, cut); }

  const std::string again = scratch.file("again.clock");
  const Outcome outcome =
      runProgram({"--clock-replay", scratch.file("half.clock"), "--clock-record", again},
                 weaponForm + answers({"e"}));
  EXPECT_EQ(outcome.status, 3);
  EXPECT_EQ(outcome.err, "damage-estimator: " + scratch.file("half.clock") +
                             ": the recorded clock readings ran out after 15000 readings\n");
  // What was shown so far is out, up to the announcement.
  EXPECT_NE(outcome.out.find("Please wait...\r\n\r\n"), std::string::npos);
  EXPECT_EQ(outcome.out.find("Your average"), std::string::npos);
  // Every reading served is in the new record.
  EXPECT_EQ(readFile(again), text.substr(0, cut));
}

TEST(ClockRecordSession, EveryEndSavesTheRecord) {
  struct Case {
    const char* why;
    std::string input;
    int status;
    std::size_t readings;
  } const cases[] = {
      {"normal end", weaponForm + answers({"e"}), 0, 30000},
      {"end of input", weaponForm, 62, 30000},
      {"break", weaponForm + "\x03", 130, 30000},
      // The fourth hit's sum overflows after its three readings.
      {"overflow", answers({"w", "0", "1e38", "1e38", "0", "0", "0", "0"}), 6, 12},
      {"no run at all", answers({"x"}) + "\x03", 130, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder scratch;
    { std::ofstream(scratch.file("old.clock")) << "1\n"; }
    const Outcome outcome = runProgram({"--clock-record", scratch.file("old.clock")}, c.input);
    EXPECT_EQ(outcome.status, c.status);
    const ClockLines lines = clockLines(scratch.file("old.clock"));
    EXPECT_EQ(lines.count, c.readings);
    EXPECT_TRUE(lines.wholeLines);
    // Under the frozen clock every reading is 12:34:56.78.
    if (c.readings > 0) {
      EXPECT_EQ(readFile(scratch.file("old.clock")).substr(0, 12), "45296.78125\n");
    }
  }
}

}  // namespace
