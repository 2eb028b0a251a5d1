// compare and sweep mark the best of a row by one rule: the same set-ups
// side by side have the same figure marked in both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

// A wand that never gets through the armour: no number of hits kills.
const std::string sword = "sword=weapon:str=60,min=10,max=25,req-str=20,ac=30";
const std::string wand = "wand=weapon:min=0,max=5,ac=30";

std::string lineWith(const std::string& text, const std::string& part) {
  const std::size_t at = text.find(part);
  if (at == std::string::npos) return "";
  const std::size_t start = text.rfind('\n', at) + 1;
  return text.substr(start, text.find('\n', at) - start);
}

TEST(BestOfRow, CompareAndSweepMarkTheSameCells) {
  const Outcome compared =
      runProgram({"compare", sword, wand, "--enemy-hp", "100"}, "", {"HOME=/nonexistent"});
  ASSERT_EQ(compared.status, 0) << compared.err;
  const Outcome swept = runProgram(
      {"sweep", "ac=30..30", sword, wand, "--enemy-hp", "100", "--figure", "hits-to-kill"}, "",
      {"HOME=/nonexistent"});
  ASSERT_EQ(swept.status, 0) << swept.err;
  // The sword kills in about 141 hits, the wand never: the sword is the
  // best, and both tables say "never" for the wand, with the same note.
  EXPECT_EQ(lineWith(compared.out, "Hits to kill"), "  Hits to kill       140.71*    never");
  EXPECT_EQ(lineWith(swept.out, "140.71"), "          30      140.71*       never");
  EXPECT_EQ(lineWith(compared.out, "Hits for 99%"), "  Hits for 99%          197*    never");
  const std::string note = "\nnever: no hit does damage, so the enemy is never killed\n";
  EXPECT_NE(compared.out.find(note), std::string::npos) << compared.out;
  EXPECT_NE(swept.out.find(note), std::string::npos) << swept.out;
}

}  // namespace
