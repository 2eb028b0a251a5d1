// Every command on a terminal writes only what the terminal's terminfo entry
// lists: text alone to a dumb terminal; to a vt100 its own bold and sgr0,
// never a colour or SGR 22, which its entry has not. Every byte the program
// wrote to the terminal is read back from tmux.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/support/tmux_pane.h"
#include "support/temporary_folder.h"

namespace {

const std::string sword = "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30,blow=10,pierce=20";
const std::string bow = "bow=bow:str=55,agi=70,min=8,max=19,req-str=30,req-agi=40,ac=12,pierce=9";

// vt100's entry: bold=\E[1m$<2>, sgr0=\E[m^O$<2> (the delays are not sent).
const std::vector<std::string> vt100Marks = {"\x1b[1m", "\x1b[m\x0f"};

// Where `raw` holds a control that is not one of `listed`, what it is and
// what is around it; "" when it holds none. Line ends, tabs and text pass.
std::string unlisted(const std::string& raw, const std::vector<std::string>& listed) {
  for (std::size_t i = 0; i < raw.size();) {
    const auto c = static_cast<unsigned char>(raw[i]);
    if (c == '\r' || c == '\n' || c == '\t' || (c >= 0x20 && c != 0x7F)) {
      ++i;
      continue;
    }
    bool known = false;
    for (const std::string& sequence : listed) {
      if (raw.compare(i, sequence.size(), sequence) == 0) {
        i += sequence.size();
        known = true;
        break;
      }
    }
    if (known) continue;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", c);
    std::string around;
    for (const char b : raw.substr(i, 12))
      around += b == '\x1b' ? std::string("\\e") : std::string(1, b);
    return std::string(hex) + " at " + std::to_string(i) + ": " + around;
  }
  return "";
}

TEST(TerminalMarks, EveryCommandWritesOnlyWhatTheEntryLists) {
  TemporaryFolder setUps("terminal-marks");
  ASSERT_TRUE(setUps.made());
  const std::vector<std::string> commands = {
      "compare " + sword + " " + bow,
      "compare " + sword + " " + bow + " --enemy-hp 300",
      "sweep ac=0..40:5 " + sword + " " + bow,
      "sweep pierce=0..30:10 " + sword + " " + bow + " --figure hits-to-kill --enemy-hp 300",
      "sweep str=20..80:20 ac=0..40:20 " + sword + " " + bow,
      "sweep str=20..80:20 ac=0..40:20 " + sword,
      "save axe weapon:min=3,max=9",
      "list",
      "show axe",
      "remove axe",
      "compare nothing-saved",
      "--help",
      "compare --help",
      "sweep --help",
      "--version",
  };
  struct Terminal {
    const char* term;
    std::vector<std::string> listed;
  };
  for (const Terminal& terminal : {Terminal{"dumb", {}}, Terminal{"vt100", vt100Marks}}) {
    SCOPED_TRACE(terminal.term);
    for (const std::string& command : commands) {
      SCOPED_TRACE(command);
      TmuxPane::Options options;
      options.term = terminal.term;
      options.rows = 60;
      options.environment = "HOME=/nonexistent DAMAGE_ESTIMATOR_SET_UPS=" + setUps.string();
      options.arguments = command;
      options.recordOutput = true;
      TmuxPane pane(options);
      ASSERT_TRUE(pane.waitForExit());
      const std::string raw = pane.recordedOutput();
      if (!command.starts_with("save") && !command.starts_with("remove")) {
        EXPECT_NE(raw, "");
      }
      EXPECT_EQ(unlisted(raw, terminal.listed), "");
      if (command.starts_with("compare sword")) {
        // The best still stands out: in the terminal's bold, else with a '*'.
        EXPECT_NE(raw.find(terminal.listed.empty() ? "*" : "\x1b[1m"), std::string::npos);
      }
    }
  }
}

}  // namespace
