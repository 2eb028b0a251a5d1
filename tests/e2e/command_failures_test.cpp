// Commands that work on threads, on a machine that starts none (a memory or
// process limit), or whose threads run out of memory: the work is done on
// the calling thread, or the command ends with one line and status 1; never
// an abort with a core dump.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"

namespace {

// Each thread's stack would take 1 GB of an address space of 200 MB: the
// program itself runs, but no thread of it can start.
constexpr const char* limits = "ulimit -s 1000000 && ulimit -v 200000";

Outcome runWithoutThreads(const std::string& arguments) {
  const std::string command = std::string(limits) + " && '" PROGRAM_PATH "' " + arguments + " 2>&1";
  return runShell(command);
}

TEST(CommandFailures, WithNoThreadToStartTheWorkIsDoneAllTheSame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit a small address space";
#endif
  if (std::system((std::string(limits) + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "the hard limits here do not allow " << limits;
  }
  const Outcome compared = runWithoutThreads("compare --format csv weapon:min=0,max=9");
  EXPECT_EQ(compared.status, 0) << compared.out;
  EXPECT_EQ(compared.out.rfind("name,mode,", 0), 0u) << compared.out;
  const Outcome swept = runWithoutThreads("sweep --format csv ac=0..3 weapon:min=0,max=9");
  EXPECT_EQ(swept.status, 0) << swept.out;
  EXPECT_EQ(swept.out.rfind("set-up,", 0), 0u) << swept.out;
  // Commands that start no thread are not touched by the limit.
  const Outcome shown = runWithoutThreads("show --set-ups /nonexistent x");
  EXPECT_EQ(shown.status, 2) << shown.out;
}

// Every allocation of a worker thread fails: the failure comes back from the
// work pool to the command, which says so in one line.
TEST(CommandFailures, AWorkerOutOfMemoryIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator comes before any preload";
#endif
  const std::vector<std::string> preload = {std::string("LD_PRELOAD=") + WORKER_OUT_OF_MEMORY,
                                            "HOME=/nonexistent"};
  const std::vector<std::vector<std::string>> commands = {
      {"sweep", "ac=0..40", "weapon:min=1,max=9", "bow:min=2,max=7", "--format", "csv"},
      {"compare", "weapon:min=1,max=9", "bow:min=2,max=7", "--enemy-hp", "100"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0]);
    const Outcome outcome = runProgram(command, "", preload, {});
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "damage-estimator: " + command[0] + ": unexpected failure: out of memory\n");
  }
}

}  // namespace
