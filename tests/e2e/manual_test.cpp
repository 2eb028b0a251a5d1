// The manual and the --help texts describe the same options, command by
// command, so that neither can fall behind the other.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "e2e/support/program_run.h"

namespace {

const std::vector<std::string> noWrapper;

using Options = std::set<std::string>;

// The options a --help text lists: the lines of its "Options:" block that
// start with an option.
Options optionsOfHelp(const std::string& help) {
  Options options;
  std::istringstream lines(help);
  std::string line;
  bool inBlock = false;
  // "  --format FORMAT", "  -o,--output FILE": the long name.
  const std::regex item(R"(^\s+(?:-[a-z],)?(--[a-z][a-z0-9-]*))");
  while (std::getline(lines, line)) {
    if (line == "Options:") {
      inBlock = true;
    } else if (inBlock && line.empty()) {
      inBlock = false;
    } else if (std::smatch m; inBlock && std::regex_search(line, m, item)) {
      options.insert(m[1]);
    }
  }
  return options;
}

// The options a part of the manual defines: the first word of each tagged
// paragraph (.TP) in it. The dialogue's part is the OPTIONS section; a
// command's part is its subsection (.SS command) of COMMANDS.
Options optionsOfManual(const std::string& page, const std::string& command) {
  std::istringstream lines(page);
  std::string line;
  bool inPart = false;
  bool tagNext = false;
  Options options;
  // ".BI \-\-format " FORMAT", ".BI \-o, " \-\-output " FILE": the long name.
  const std::regex tag(R"(^\.B[IR]? (?:\\-[a-z], "? ?)?(\\-\\-[a-z0-9\\-]+))");
  while (std::getline(lines, line)) {
    if (line.starts_with(".SH ") || line.starts_with(".SS ")) {
      const std::string title = line.substr(4);
      inPart = command.empty() ? title == "OPTIONS" : title == command;
      continue;
    }
    if (!inPart) continue;
    if (line.starts_with(".TP")) {
      tagNext = true;
    } else if (tagNext) {
      tagNext = false;
      if (std::smatch m; std::regex_search(line, m, tag)) {
        std::string option = m[1];
        option = std::regex_replace(option, std::regex(R"(\\-)"), "-");
        options.insert(option);
      }
    }
  }
  return options;
}

TEST(Manual, EveryCommandsOptionsAgreeWithItsHelp) {
  const std::string page = readFile(MANUAL_PAGE);
  ASSERT_FALSE(page.empty());
  for (const std::string command : {"", "compare", "sweep", "race", "break-even", "explain",
                                    "allocate", "save", "list", "show", "remove", "enemy"}) {
    SCOPED_TRACE(command.empty() ? "the dialogue" : command);
    std::vector<std::string> arguments;
    if (!command.empty()) arguments.push_back(command);
    arguments.push_back("--help");
    const Outcome help = runProgram(arguments, "", {}, noWrapper);
    ASSERT_EQ(help.status, 0) << help.err;
    const Options fromHelp = optionsOfHelp(help.out);
    EXPECT_FALSE(fromHelp.empty());
    EXPECT_EQ(optionsOfManual(page, command), fromHelp);
  }
}

// The worked example of "HOW A HIT IS WORKED OUT" is what explain prints.
TEST(Manual, WorkedExampleIsWhatExplainShows) {
  const std::string page = readFile(MANUAL_PAGE);
  const std::string section = page.substr(page.find(".SH HOW A HIT IS WORKED OUT"));
  const std::size_t start = section.find(".EX\n$ ");
  ASSERT_NE(start, std::string::npos);
  const std::size_t end = section.find("\n.EE", start);
  std::istringstream lines(section.substr(start + 4, end - start - 4));
  std::string command;
  std::getline(lines, command);
  std::string shown;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("\\&")) line.erase(0, 2);
    shown += line + "\n";
  }
  auto plain = [](std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
  };
  command = plain(command);
  ASSERT_TRUE(command.starts_with("$ damage-estimator explain ")) << command;
  const Outcome run =
      runProgram({"explain", command.substr(command.rfind(' ') + 1)}, "", {}, noWrapper);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(plain(shown), run.out);
}

}  // namespace
