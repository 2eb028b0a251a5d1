// Terminals of every kind in a real pseudo-terminal (tmux with TERM set for
// the program): terminals without cursor addressing, the VT100, short
// terminals, and the pause of long reports.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/tmux_pane.h"
#include "host/glyph_text.h"

namespace {

using std::chrono::milliseconds;

const std::string modePrompt = "Choose <<w>>eapon or <<b>>ow mode:";
const std::string againPrompt = "Whould you like to <<e>>xit or <<r>>estart?:";
const std::string more = "-- more --";
const char* const extras = "--exact --histogram --enemy-hp 100";

// A weapon whose hits spread, so that the extras are long.
const std::initializer_list<const char*> spreadForm = {"w",  "60", "10", "25",
                                                       "20", "30", "10", "20"};

std::vector<std::string> splitRows(const std::string& text) {
  std::vector<std::string> rows;
  std::string row;
  for (char c : text) {
    if (c == '\n') {
      if (!row.empty() && row.back() == '\r') row.pop_back();
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(row);
      row.clear();
    } else {
      row += c;
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// A redirected run of `arguments` that records its clock readings in
// `clockFile`, so that a run in the pane can replay the very same hits. The
// transcript's lines, up to the again prompt (its answer cut), as the rows
// they take on an 80-column terminal.
std::vector<std::string> recordedTranscript(const std::string& arguments,
                                            const std::string& clockFile,
                                            std::initializer_list<const char*> answers) {
  std::string input;
  for (const char* a : answers) input += std::string(a) + "\\r";
  const std::string command = "printf '" + input + "e\\r' | " + PROGRAM_PATH + " " + arguments +
                              " --clock-record " + clockFile;
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  char buffer[4096];
  std::size_t n;
  while (p != nullptr && (n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  if (p != nullptr) ::pclose(p);
  std::vector<std::string> lines = splitRows(out);
  while (!lines.empty() && lines.back().rfind(againPrompt, 0) != 0) lines.pop_back();
  if (!lines.empty()) lines.back() = againPrompt;
  // As the rows of an 80-column terminal.
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    std::size_t at = 0;
    do {
      std::string row = line.substr(at, 80);
      row.erase(row.find_last_not_of(' ') + 1);
      rows.push_back(glyphText(row, true));  // the bytes as the screen shows them
      at += 80;
    } while (at < line.size());
  }
  return rows;
}

std::string scratchName(const char* what) {
  return "/tmp/de-kinds-" + std::to_string(::getpid()) + "-" + what + ".clock";
}

// Drives the pane to the again prompt, going on at every pause; the pauses.
int runToTheAgainPrompt(TmuxPane& pane) {
  int pauses = 0;
  for (int guard = 0; guard < 50; ++guard) {
    const bool ready = pane.waitFor([&] {
      const auto rows = pane.lines();
      for (const auto& r : rows)
        if (r == more || r.rfind(againPrompt, 0) == 0) return true;
      return false;
    });
    if (!ready) return -1;
    if (!pane.screenContains(more)) return pauses;
    ++pauses;
    const auto before = pane.lines();
    pane.text(" ");
    pane.waitFor([&] { return pane.lines() != before; });
  }
  return -1;
}

// Every row of `wanted` is found in `seen`, in order.
void expectAllInOrder(const std::vector<std::string>& wanted,
                      const std::vector<std::string>& seen) {
  std::size_t next = 0;
  for (const std::string& row : seen)
    if (next < wanted.size() && row == wanted[next]) ++next;
  ASSERT_EQ(next, wanted.size()) << "not found in order: \""
                                 << wanted[std::min(next, wanted.size() - 1)] << "\"";
}

TEST(TerminalKinds, DumbTerminalGetsThePlainTranscript) {
  const std::string clock = scratchName("dumb");
  const auto transcript = recordedTranscript("", clock, spreadForm);
  TmuxPane::Options options;
  options.term = "dumb";
  options.arguments = "--clock-replay " + clock;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  // Keys are still read one by one: a typed letter rubbed out again.
  pane.text("q");
  pane.bytes("7f");
  pane.bytes(typed(spreadForm));
  ASSERT_TRUE(pane.waitForText(againPrompt));
  std::vector<std::string> shown = pane.allLines();
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  EXPECT_EQ(shown, transcript);
  // Nothing but text: no colour, no blink reached the terminal.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(pane.styledRow(row).find('\x1b'), std::string::npos) << row;
  pane.bytes(typed({"e"}));
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
  EXPECT_TRUE(pane.settingsRestored());
  std::remove(clock.c_str());
}

TEST(TerminalKinds, Vt100ShowsTheScreenWithItsOwnSequences) {
  TmuxPane::Options options;
  options.term = "vt100";
  options.recordOutput = true;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  EXPECT_EQ(pane.row(1),
            "Welcome to Kabet's Damage Estimator program. It emulates the damage done, by any");
  EXPECT_EQ(pane.cursor(), std::make_pair(6, 36));
  // Editing in the middle of the line moves the cursor without CHA.
  pane.text("abc");
  pane.bytes("1b 4f 44 1b 4f 44");  // the entry's Left, twice
  pane.text("X");
  EXPECT_TRUE(pane.waitFor([&] { return pane.row(6) == modePrompt + " aXc"; }));
  pane.bytes("15");  // Ctrl-U: erase the line
  pane.bytes(typed({"w", "0", "10", "10", "0", "0", "0", "0"}));
  ASSERT_TRUE(pane.waitForText(againPrompt));
  EXPECT_EQ(pane.row(1), "Your average damage will be:  10");
  EXPECT_EQ(pane.styledRow(1).find("\x1b[3"), std::string::npos) << "no colours on a VT100";
  pane.bytes(typed({"e"}));
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_TRUE(pane.settingsRestored());
  // Only sequences the entry lists: no CHA, no VPA, no hidden cursor.
  const std::string raw = pane.recordedOutput();
  ASSERT_NE(raw.find("Welcome"), std::string::npos);
  for (std::size_t at = raw.find("\x1b["); at != std::string::npos;
       at = raw.find("\x1b[", at + 2)) {
    std::size_t end = at + 2;
    while (end < raw.size() && (raw[end] < 0x40 || raw[end] > 0x7E)) ++end;
    const std::string sequence = raw.substr(at + 2, end - at - 1);
    SCOPED_TRACE(sequence);
    EXPECT_NE(sequence.back(), 'G');
    EXPECT_NE(sequence.back(), 'd');
    EXPECT_EQ(sequence.find("?25"), std::string::npos);
  }
}

class ShortTerminal : public testing::TestWithParam<int> {};

TEST_P(ShortTerminal, EveryRowIsOnTheScreenOrInTheScrollback) {
  const std::string clock = scratchName(("short" + std::to_string(GetParam())).c_str());
  const auto transcript = recordedTranscript(extras, clock, spreadForm);
  TmuxPane::Options options;
  options.rows = GetParam();
  options.arguments = std::string(extras) + " --clock-replay " + clock;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  pane.bytes(typed(spreadForm));
  EXPECT_GE(runToTheAgainPrompt(pane), 1);
  expectAllInOrder(transcript, pane.allLines());
  std::remove(clock.c_str());
}

INSTANTIATE_TEST_SUITE_P(Rows, ShortTerminal, testing::Values(20, 12));

TEST(MorePause, LongReportWaitsForAKey) {
  TmuxPane::Options options;
  options.arguments = extras;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  pane.bytes(typed(spreadForm));
  ASSERT_TRUE(pane.waitForText(more));
  EXPECT_EQ(pane.row(25), more);
  EXPECT_EQ(pane.row(1),
            "Your average damage will be:  " + pane.row(1).substr(30));  // the report's first row
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_TRUE(pane.screenContains(more)) << "it waits";
  EXPECT_FALSE(pane.screenContains(againPrompt));
  EXPECT_GE(runToTheAgainPrompt(pane), 1);
  EXPECT_EQ(pane.row(25), "");
  pane.bytes(typed({"e"}));
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 0);
}

TEST(MorePause, CtrlCAtThePauseBreaks) {
  TmuxPane::Options options;
  options.arguments = extras;
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  pane.bytes(typed(spreadForm));
  ASSERT_TRUE(pane.waitForText(more));
  pane.bytes("03");
  ASSERT_TRUE(pane.waitForText("Hit any key to return to system"));
  EXPECT_TRUE(pane.screenContains("*Break*"));
  std::this_thread::sleep_for(milliseconds(800));
  pane.text("k");
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.exitStatus(), 130);
  EXPECT_TRUE(pane.settingsRestored());
}

TEST(MorePause, RedirectedOutputNeverPauses) {
  TmuxPane::Options options;
  options.arguments = extras;
  options.pipeOutputTo = "cat >out";
  TmuxPane pane(options);
  pane.bytes(typed(spreadForm));
  pane.bytes(typed({"e"}));
  ASSERT_TRUE(pane.waitForExit());
  const std::string out = readWholeFile(pane.scratchFile("out"));
  EXPECT_NE(out.find("Chance to kill"), std::string::npos);
  EXPECT_EQ(out.find(more), std::string::npos);
  EXPECT_EQ(readWholeFile(pane.scratchFile("piped-status")), "0\n");
}

TEST(MorePause, WithoutOptionsNothingPauses) {
  TmuxPane pane({});
  ASSERT_TRUE(pane.waitForText(modePrompt));
  pane.bytes(typed(spreadForm));
  ASSERT_TRUE(pane.waitForText(againPrompt));
  EXPECT_FALSE(pane.screenContains(more));
}

TEST(Environment, No87ControlBytesShowAsGlyphs) {
  // The switch to line drawing, then a letter that it would turn into a line.
  TmuxPane::Options options;
  options.term = "dumb";  // plain lines keep the echo on the screen
  options.environment = "NO87=\"$(printf '\\033(0q')\"";
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  EXPECT_EQ(pane.row(1), "\xe2\x86\x90(0q");
  EXPECT_EQ(pane.row(2).rfind("Welcome to Kabet's", 0), 0u) << "letters are still letters";
}

// xterm: Alt sends ESC-prefixed keys for the session, and the end gives back
// the user's setting and the terminal's own cursor shape, whatever the end.
TEST(XtermModes, SavedAtTheStartAndGivenBackAtEveryEnd) {
  struct End {
    const char* what;
    int signal;  // 0: answer "e"
    int status;
  } ends[] = {
      {"exit", 0, 0}, {"SIGTERM", SIGTERM, 128 + SIGTERM}, {"SIGHUP", SIGHUP, 128 + SIGHUP}};
  for (const End& end : ends) {
    SCOPED_TRACE(end.what);
    TmuxPane::Options options;
    options.term = "xterm-256color";
    options.recordOutput = true;
    TmuxPane pane(options);
    ASSERT_TRUE(pane.waitForText(modePrompt));
    if (end.signal == 0) {
      pane.bytes(typed({"w", "0", "10", "10", "0", "0", "0", "0", "e"}));
    } else {
      pane.signal(end.signal);
    }
    ASSERT_TRUE(pane.waitForExit());
    EXPECT_EQ(pane.exitStatus(), end.status);
    EXPECT_TRUE(pane.settingsRestored());
    const std::string raw = pane.recordedOutput();
    const auto set = raw.find("\x1b[?1036s\x1b[?1036h");
    ASSERT_NE(set, std::string::npos);
    EXPECT_LT(set, raw.find("Welcome")) << "before anything is shown";
    const auto restored = raw.rfind("\x1b[?1036r");
    ASSERT_NE(restored, std::string::npos);
    EXPECT_GT(restored, raw.rfind(modePrompt));
    // The shape of the edit line, then the entry's reset after the cursor
    // is shown again: never a shape of ours at the end.
    const auto ours = raw.rfind("\x1b[4 q");
    ASSERT_NE(ours, std::string::npos);
    const auto reset = raw.rfind("\x1b[2 q");
    ASSERT_NE(reset, std::string::npos);
    EXPECT_GT(reset, ours);
    EXPECT_GT(reset, raw.rfind("\x1b[?25h"));
  }
}

TEST(XtermModes, OtherTerminalsKeepTheirAltSetting) {
  TmuxPane::Options options;
  options.recordOutput = true;  // tmux-256color: no private modes to save
  TmuxPane pane(options);
  ASSERT_TRUE(pane.waitForText(modePrompt));
  pane.signal(SIGTERM);
  ASSERT_TRUE(pane.waitForExit());
  EXPECT_EQ(pane.recordedOutput().find("1036"), std::string::npos);
}

}  // namespace
