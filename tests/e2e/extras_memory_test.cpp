// The report extras under a small address-space limit, as a user with
// `ulimit -v` meets them: an input whose analysis would need too many pairs
// is refused before the memory is taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "e2e/support/program_run.h"

namespace {

Outcome runLimited(const std::string& answers, const std::string& options) {
  // 120 MB of address space: ample for the program, a tenth of what the
  // piercing list below once took.
  const std::string command =
      "ulimit -v 120000 && printf '" + answers + "' | '" PROGRAM_PATH "' " + options + " 2>&1";
  return runShell(command);
}

TEST(ExtrasMemory, TwentyMillionPiercingRollsAreRefusedWithinTheLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's shadow memory alone is beyond any such limit";
#endif
  // Weapon, strength 0, damage 0 to 1, armour 0, blow 0, piercing -19999999:
  // twenty million effective ACs, each of its own.
  const std::string answers =
      "w\\r\\n0\\r\\n0\\r\\n1\\r\\n0\\r\\n0\\r\\n0\\r\\n-19999999\\r\\ne\\r\\n";
  const Outcome o = runLimited(answers, "--exact --histogram --enemy-hp 100");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("Exact figures: too large to work out"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Your 10000 hits by damage:"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("Kill chances: too large to work out"), std::string::npos) << o.out;
  EXPECT_EQ(o.out.find("unexpected failure"), std::string::npos) << o.out;
}

}  // namespace
