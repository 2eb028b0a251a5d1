/*
 * Guards the table that gives each failing step its address. The addresses must be unique, agree
 * with errorLocation, keep a few fixed values and appear unchanged in the report of a raised
 * error. The last test reads the manual page from the source tree and compares its list with the
 * table, so the two have to be changed together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "errors/error_sites.h"
#include "errors/run_time_error.h"
#include "lifecycle/end_report.h"

namespace {

namespace fs = std::filesystem;

// Climbs three levels from the test data folder: a/b/c/d gives a. A trailing slash in
// TEST_DATA_DIR would use up one of the steps.
const fs::path sourceRoot = fs::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();

std::string addressOf(ErrorLocation location) {
  return hex4(location.segment) + ":" + hex4(location.offset);
}

// A user who reports an address names one step: no two steps share one.
TEST(ErrorSites, EveryStepHasAnAddressOfItsOwn) {
  std::set<std::string> seen;
  for (const ErrorSiteRow& row : errorSiteTable) {
    SCOPED_TRACE(std::string(row.step));
    // insert reports false in second when the address is already in the set.
    EXPECT_TRUE(seen.insert(addressOf(row.location)).second) << addressOf(row.location);
    EXPECT_EQ(errorLocation(row.site), row.location);
  }
}

// Addresses users have seen stay what they were.
TEST(ErrorSites, KnownAddressesStay) {
  // The addresses are written out rather than taken from the table, so that an edit to the table
  // shows up here.
  const struct {
    ErrorSite site;
    const char* address;
  } cases[] = {
      {ErrorSite::cannotFail, "0000:0000"},      {ErrorSite::modePrompt, "D094:0025"},
      {ErrorSite::againPrompt, "D094:003D"},     {ErrorSite::weaponStrength, "2781:001C"},
      {ErrorSite::weaponMinDamage, "2781:001D"}, {ErrorSite::bowArmorPiercing, "2781:002F"},
      {ErrorSite::totalDamage, "1667:0031"},     {ErrorSite::averageDamage, "68B4:000E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(addressOf(errorLocation(c.site)), c.address);
  }
}

TEST(ErrorSites, ReportShowsTheSitesAddress) {
  try {
    raiseRunTimeError(ErrorNumber::overflow, ErrorSite::averageDamage);
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(runTimeErrorReport(end.number, end.location),
              "Overflow in module VORNAX   at address 68B4:000E");
    // Leaves before the failure below, which is reached only if nothing was thrown.
    return;
  }
  ADD_FAILURE() << "no run-time error";
}

// The manual's DIAGNOSTICS lists every step that can fail, in the table's
// order and words, and nothing else.
TEST(ErrorSites, ManualTableIsTheSitesTable) {
  std::ifstream in(sourceRoot / "doc" / "damage-estimator.1");
  std::stringstream text;
  text << in.rdbuf();
  const std::string page = text.str();
  const std::string::size_type diagnostics = page.find(".SH DIAGNOSTICS");
  // Also catches a page that could not be opened: its text is empty, so the heading is not found.
  ASSERT_NE(diagnostics, std::string::npos);
  // A row is an address at the start of a line, a tab and the rest of that line. The match stops
  // before the next line end, which leaves it free to begin the following row.
  const std::regex row("\n([0-9A-F]{4}:[0-9A-F]{4})\t([^\n]*)");
  std::vector<std::string> manual;
  for (auto it = std::sregex_iterator(page.begin() + static_cast<std::ptrdiff_t>(diagnostics),
                                      page.end(), row);
       it != std::sregex_iterator(); ++it) {
    manual.push_back((*it)[1].str() + " " + (*it)[2].str());
  }
  std::vector<std::string> table;
  for (const ErrorSiteRow& site : errorSiteTable) {
    // This entry stands for steps that do not fail, so the manual does not list it.
    if (site.site == ErrorSite::cannotFail) continue;
    table.push_back(addressOf(site.location) + " " + std::string(site.step));
  }
  // Comparing whole vectors catches a missing, extra, reordered or reworded row.
  EXPECT_EQ(manual, table);
}

}  // namespace
