// Every subcommand's --help, walked from the table of subcommands so that a
// command added later is checked too: within 80 columns, its descriptions
// broken between words only, each line as full as the next word allows, and
// -h the same as --help.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "console/display_width.h"

namespace {

constexpr int helpWidth = 80;
constexpr std::size_t descriptionColumn = 24;

// What the command prints for `flag`, read back from a temporary file.
std::string helpOf(std::string_view name, const std::string& flag) {
  FILE* file = std::tmpfile();
  EXPECT_NE(file, nullptr);
  CommandContext context;
  context.outputFd = ::fileno(file);
  context.errorFd = ::fileno(file);
  context.environment = [](const char*) -> const char* { return nullptr; };
  const std::vector<std::string> arguments = {std::string(name), flag};
  EXPECT_EQ(runSubcommand(arguments, context), commandSucceeded) << name << " " << flag;
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    text.append(buffer, got);
  }
  std::fclose(file);
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string firstWord(const std::string& line) {
  const std::size_t start = line.find_first_not_of(' ');
  return line.substr(start, line.find(' ', start) - start);
}

TEST(HelpText, EveryCommandWithinEightyColumnsWrappedByWords) {
  ASSERT_FALSE(subcommandNames().empty());
  for (std::string_view name : subcommandNames()) {
    SCOPED_TRACE(name);
    const std::string help = helpOf(name, "--help");
    EXPECT_EQ(helpOf(name, "-h"), help);
    ASSERT_TRUE(help.starts_with("Usage: damage-estimator " + std::string(name))) << help;
    const std::vector<std::string> lines = linesOf(help);
    bool described = false;  // inside the blocks of positionals and options
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      SCOPED_TRACE(line);
      EXPECT_LE(displayWidth(line), helpWidth);
      EXPECT_FALSE(line.ends_with(' '));
      if (line == "Positionals:" || line == "Options:") described = true;
      if (line.empty()) described = false;
      const bool continued =
          line.size() > descriptionColumn && line.find_first_not_of(' ') == descriptionColumn;
      if (!described || !continued) continue;
      // The first word of a continued description did not fit on the line
      // before it: no line is broken early ("(- is" / "standard" / "output)").
      const std::string& before = lines[i - 1];
      EXPECT_GT(displayWidth(before) + 1 + displayWidth(firstWord(line)), helpWidth) << before;
    }
  }
}

}  // namespace
