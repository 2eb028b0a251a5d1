// A command that meets a failure of the machine itself (no thread can be
// started) ends as every failure does: one line on standard error and
// status 1, never an abort with a core dump.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Outcome {
  std::string output;  // standard output and standard error together
  int status = -1;     // -1 when ended by a signal
};

// Each thread's stack would take 1 GB of an address space of 200 MB: the
// program itself runs, but no thread of it can start.
constexpr const char* limits = "ulimit -s 1000000 && ulimit -v 200000";

Outcome runWithoutThreads(const std::string& arguments) {
  const std::string command = std::string(limits) + " && '" PROGRAM_PATH "' " + arguments + " 2>&1";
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

TEST(CommandFailures, NoThreadToStartIsOneLineAndStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit a small address space";
#endif
  if (std::system((std::string(limits) + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "the hard limits here do not allow " << limits;
  }
  // Working on without threads would do as well; an abort would not.
  const Outcome o = runWithoutThreads("compare --format csv weapon:min=0,max=9");
  if (o.status != 0) {
    EXPECT_EQ(o.status, 1) << o.output;
    EXPECT_EQ(o.output,
              "damage-estimator: compare: unexpected failure: Resource temporarily unavailable\n");
  }
  // Commands that start no thread are not touched by the limit.
  const Outcome shown = runWithoutThreads("show --set-ups /nonexistent x");
  EXPECT_EQ(shown.status, 2) << shown.output;
}

}  // namespace
