// Every example command of the README runs as a reader would type it, one
// after the other in a home of their own, and ends with status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// The commands of the README's indented blocks that run the program (or pipe
// into it), with their continuation lines joined and the comments after them
// left out.
std::vector<std::string> exampleCommands() {
  std::ifstream in(README_FILE);
  std::vector<std::string> commands;
  std::string pending;
  for (std::string line; std::getline(in, line);) {
    if (!pending.empty()) {
      pending += " " + line.substr(line.find_first_not_of(' '));
    } else if (line.starts_with("    damage-estimator ") ||
               (line.starts_with("    ") &&
                line.find("| ./build/damage-estimator") != std::string::npos)) {
      pending = line.substr(4);
    } else {
      continue;
    }
    if (pending.back() == '\\') {
      pending.pop_back();
      continue;
    }
    if (const std::size_t comment = pending.find("  #"); comment != std::string::npos) {
      pending.erase(pending.find_last_not_of(' ', comment) + 1);
    }
    commands.push_back(pending);
    pending.clear();
  }
  return commands;
}

TEST(ReadmeExamples, EveryOneRunsWithStatusZero) {
  const std::vector<std::string> commands = exampleCommands();
  ASSERT_GE(commands.size(), 11u) << "the README's examples were not all found";
  const TemporaryFolder scratch("readme");
  ASSERT_TRUE(scratch.made());
  const fs::path dir = scratch.string();
  // The program under the names the README calls it by.
  fs::create_directories(dir / "bin");
  fs::create_directories(dir / "build");
  fs::create_directories(dir / "home");
  fs::create_symlink(PROGRAM_PATH, dir / "bin" / "damage-estimator");
  fs::create_symlink(PROGRAM_PATH, dir / "build" / "damage-estimator");
  // The answers of a dialogue that ends with "e", for the examples that
  // start one.
  std::ofstream(dir / "answers") << "w\r60\r10\r25\r20\r0\r10\r20\re\r";
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i]);
    const fs::path script = dir / ("example" + std::to_string(i) + ".sh");
    std::ofstream(script) << commands[i] << "\n";
    const Outcome outcome =
        runShell("cd '" + dir.string() + "' && HOME='" + (dir / "home").string() + "' PATH='" +
                 (dir / "bin").string() + ":/usr/bin:/bin' sh '" + script.string() +
                 "' < answers 2>/dev/null");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    // A compare shows what it is for: every set-up does damage, and the
    // kill figures are there.
    if (commands[i].starts_with("damage-estimator compare")) {
      EXPECT_EQ(outcome.out.find(" 0.00"), std::string::npos) << outcome.out;
      std::istringstream lines(outcome.out);
      for (std::string line; std::getline(lines, line);) {
        if (line.find("Hits") != std::string::npos) {
          EXPECT_EQ(line.find(" -"), std::string::npos) << line;
        }
      }
    }
  }
  EXPECT_TRUE(fs::exists(dir / "str.svg"));
  EXPECT_TRUE(fs::exists(dir / "out.txt"));
}

}  // namespace
