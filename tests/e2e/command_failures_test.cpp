// Commands that work on threads, on a machine that starts none (a memory or
// process limit): the work is done on the calling thread, never an abort
// with a core dump.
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

TEST(CommandFailures, WithNoThreadToStartTheWorkIsDoneAllTheSame) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not fit a small address space";
#endif
  if (std::system((std::string(limits) + " 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "the hard limits here do not allow " << limits;
  }
  const Outcome compared = runWithoutThreads("compare --format csv weapon:min=0,max=9");
  EXPECT_EQ(compared.status, 0) << compared.output;
  EXPECT_EQ(compared.output.rfind("name,mode,", 0), 0u) << compared.output;
  const Outcome swept = runWithoutThreads("sweep --format csv ac=0..3 weapon:min=0,max=9");
  EXPECT_EQ(swept.status, 0) << swept.output;
  EXPECT_EQ(swept.output.rfind("set-up,", 0), 0u) << swept.output;
  // Commands that start no thread are not touched by the limit.
  const Outcome shown = runWithoutThreads("show --set-ups /nonexistent x");
  EXPECT_EQ(shown.status, 2) << shown.output;
}

}  // namespace
