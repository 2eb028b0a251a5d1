#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "errors/run_time_error.h"

namespace {

namespace fs = std::filesystem;

const fs::path sourceRoot = fs::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();

TEST(ErrorLocation, NamesTheCallersFileAndLine) {
  const auto here = std::source_location::current();
  const ErrorLocation location = ErrorLocation::at(here);
  EXPECT_EQ(location.segment(), sourceFileNumber("error_location_test.cpp"));
  EXPECT_EQ(location.offset(), here.line());
}

// A maintainer finds the file from the report's first number, so no two
// source files may share one.
TEST(ErrorLocation, EverySourceFileHasItsOwnNumber) {
  std::map<std::uint16_t, std::string> owners;
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / "src")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !(name.ends_with(".cpp") || name.ends_with(".h"))) continue;
    ++files;
    const auto [where, fresh] = owners.emplace(sourceFileNumber(name), name);
    EXPECT_TRUE(fresh || where->second == name)
        << name << " and " << where->second << " share the number " << where->first;
  }
  EXPECT_GT(files, 10u);
}

// The table of the manual page's DIAGNOSTICS gives the right numbers.
TEST(ErrorLocation, ManualTableMatches) {
  std::ifstream in(sourceRoot / "doc" / "damage-estimator.1");
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const std::regex row("([0-9A-F]{4})\t([a-z_]+\\.cpp)");
  std::size_t rows = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row); it != std::sregex_iterator();
       ++it) {
    ++rows;
    const std::string name = (*it)[2];
    char number[8];
    std::snprintf(number, sizeof number, "%04X", sourceFileNumber(name));
    EXPECT_EQ((*it)[1].str(), number) << name;
  }
  EXPECT_GE(rows, 4u);
}

}  // namespace
