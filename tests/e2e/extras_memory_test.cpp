// The report extras under a small address-space limit, as a user with
// `ulimit -v` meets them: an input whose analysis would need too many pairs
// is refused before the memory is taken.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Outcome {
  std::string output;  // standard output and standard error together
  int status = -1;
};

Outcome runLimited(const std::string& answers, const std::string& options) {
  // 120 MB of address space: ample for the program, a tenth of what the
  // piercing list below once took.
  const std::string command =
      "ulimit -v 120000 && printf '" + answers + "' | '" PROGRAM_PATH "' " + options + " 2>&1";
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    outcome.output.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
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
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("Exact figures: too large to work out"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("Your 10000 hits by damage:"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("Kill chances: too large to work out"), std::string::npos) << o.output;
  EXPECT_EQ(o.output.find("unexpected failure"), std::string::npos) << o.output;
}

}  // namespace
