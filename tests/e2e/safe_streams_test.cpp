// The program started as a shell would start it, with standard streams
// closed, failing or leaving, and with its clock record aimed at files of
// every kind: statuses, messages and files compared byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch folder where shell lines run: "$P" is the program, "answers" a
// weapon run ended by "e", `frozen` runs a command with the clock frozen at
// 12:34:56.78.
class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.made());
    std::ofstream(file("answers"), std::ios::binary) << "w\r18\r5\r10\r12\r3\r10\r10\re\r";
  }

  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  std::string read(const std::string& name) const { return readFile(file(name)); }

  // Runs `line` under sh in the scratch folder; its exit status.
  int sh(const std::string& line) const {
    std::ofstream(file("script")) << "cd '" << dir_ << "' || exit 99\n"
                                  << "P='" << PROGRAM_PATH << "'\n"
                                  << "frozen() { LD_PRELOAD='/usr/$LIB/faketime/libfaketime.so.1' "
                                     "FAKETIME='2024-03-15 12:34:56.785' \"$@\"; }\n"
                                  << line << "\n";
    // Bounded: a program that reads its own wake-up pipe as input waits for ever.
    const int status = std::system(("timeout -k 5 60 sh '" + file("script") + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Every name in the folder but the test's own, sorted: no temporary file
  // may be left behind.
  std::string names() const {
    std::string all;
    std::vector<std::string> list;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename();
      if (name != "script" && name != "answers" && name != "err" && name != "out" &&
          name != "gone" && name != "sets") {
        list.push_back(name);
      }
    }
    std::sort(list.begin(), list.end());
    for (const auto& n : list) all += n + " ";
    return all;
  }

  TemporaryFolder scratch_{"safe-streams"};
  std::string dir_ = scratch_.string();
};

constexpr const char* badDescriptor = "damage-estimator: write error: Bad file descriptor\n";
constexpr const char* diskFull = "damage-estimator: write error: No space left on device\n";

TEST_F(ShellTest, ClosedStandardInputIsTheEndOfTheAnswers) {
  ASSERT_EQ(sh("\"$P\" </dev/null >expected"), 62);
  EXPECT_EQ(sh("\"$P\" <&- >out 2>err"), 62);
  EXPECT_EQ(read("out"), read("expected"));
  EXPECT_EQ(read("err"), "");
}

TEST_F(ShellTest, ClosedStandardOutputIsAStreamWhoseWritesFail) {
  EXPECT_EQ(sh("\"$P\" <answers >&- 2>err"), 74);
  EXPECT_EQ(read("err"), badDescriptor);
  // The program's own files (the wake-up pipe, a terminal) never stand in
  // for a closed descriptor: all three closed still read nothing and fail.
  EXPECT_EQ(sh("\"$P\" <&- >&- 2>&-"), 74);
}

TEST_F(ShellTest, ClosedStandardErrorChangesNothingElse) {
  ASSERT_EQ(sh("frozen \"$P\" <answers >expected"), 0);
  EXPECT_EQ(sh("frozen \"$P\" <answers >out 2>&-"), 0);
  EXPECT_EQ(read("out"), read("expected"));
}

TEST_F(ShellTest, AFullDiskIsAFailureToldOnce) {
  struct Case {
    const char* line;
    const char* why;
  } const cases[] = {
      {"\"$P\" <answers >/dev/full 2>err", "the transcript"},
      {"\"$P\" --help >/dev/full 2>err", "the help"},
      {"\"$P\" --version >/dev/full 2>err", "the version"},
      {"NO87=off \"$P\" </dev/null >/dev/full 2>err", "the NO87 text first"},
      // Stopped at the first failure: endless answers do not keep it going.
      // (Each answer ends with CR: LF alone would make one endless line,
      // read for as long as it lasts, with nothing written meanwhile.)
      {"yes \"$(printf 'w\\r')\" | timeout 20 \"$P\" >/dev/full 2>err", "endless input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(sh(c.line), 74);
    EXPECT_EQ(read("err"), diskFull);
  }
}

TEST_F(ShellTest, CommandsTellAFullDiskTheSameWay) {
  ASSERT_EQ(sh("\"$P\" save sword weapon:min=10,max=25 --set-ups sets 2>err"), 0) << read("err");
  for (const char* line :
       {"\"$P\" list --set-ups sets >/dev/full 2>err",
        "\"$P\" show sword --set-ups sets >/dev/full 2>err", "\"$P\" list --help >/dev/full 2>err",
        "\"$P\" compare sword weapon:min=5 --set-ups sets >/dev/full 2>err",
        "\"$P\" sweep ac=0..10 sword --set-ups sets >/dev/full 2>err"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(sh(line), 74);
    EXPECT_EQ(read("err"), diskFull);
  }
}

TEST_F(ShellTest, AReaderLeavingWhileSigpipeIsIgnoredIsAWriteError) {
  // A closed pipe normally ends the program by SIGPIPE; a caller that
  // ignores SIGPIPE gets the write error instead, never a success.
  // The program starts only once the reader has gone.
  sh("mkfifo gone && (trap '' PIPE; read x <gone; \"$P\" <answers 2>err; echo $? >status) | "
     "(exec <&-; echo >gone; sleep 1)");
  EXPECT_EQ(read("status"), "74\n");
  EXPECT_EQ(read("err"), "damage-estimator: write error: Broken pipe\n");
}

TEST_F(ShellTest, TheClockRecordKeepsWhatItsFileIs) {
  ASSERT_EQ(sh("frozen \"$P\" --clock-record plain.clock <answers >/dev/null"), 0);
  const std::string record = read("plain.clock");
  ASSERT_EQ(record.size(), 30000u * 12);

  // A symlink stays a link to the replaced file.
  ASSERT_EQ(sh("ln -s real.clock link.clock && echo old >real.clock && "
               "frozen \"$P\" --clock-record link.clock <answers >/dev/null"),
            0);
  EXPECT_TRUE(fs::is_symlink(file("link.clock")));
  EXPECT_EQ(read("real.clock"), record);

  // A private file stays private.
  ASSERT_EQ(sh("echo old >secret.clock && chmod 600 secret.clock && "
               "frozen \"$P\" --clock-record secret.clock <answers >/dev/null"),
            0);
  struct stat status {};
  ASSERT_EQ(::stat(file("secret.clock").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(read("secret.clock"), record);

  // Both names of a hard link see the record.
  ASSERT_EQ(sh("echo old >one.clock && ln one.clock two.clock && "
               "frozen \"$P\" --clock-record one.clock <answers >/dev/null"),
            0);
  EXPECT_EQ(read("two.clock"), record);

  // A FIFO's reader gets the record; the FIFO stays.
  ASSERT_EQ(sh("mkfifo fifo && { cat fifo >from-fifo & } && "
               "frozen \"$P\" --clock-record fifo <answers >/dev/null && wait"),
            0);
  EXPECT_TRUE(fs::is_fifo(file("fifo")));
  EXPECT_EQ(read("from-fifo"), record);

  // A device is written through, never replaced.
  EXPECT_EQ(sh("frozen \"$P\" --clock-record /dev/null <answers >/dev/null && test -c /dev/null"),
            0);
  EXPECT_EQ(names(),
            "fifo from-fifo link.clock one.clock plain.clock real.clock secret.clock two.clock ");
}

TEST_F(ShellTest, AFolderIsRefusedBeforeAnythingRuns) {
  EXPECT_EQ(sh("mkdir folder && \"$P\" --clock-record folder <answers >out 2>err"), 2);
  EXPECT_EQ(read("err"), "damage-estimator: folder: cannot record the clock: is a folder\n");
  EXPECT_EQ(read("out"), "");
}

// The program waits at its first prompt with a record being written, until
// the signal comes.
std::string killedWhileRecording(const std::string& signal) {
  return "echo 1 >old.clock && mkfifo in && { sleep 30 >in & writer=$!; } && "
         "{ \"$P\" --clock-record old.clock <in >/dev/null & pid=$!; } && "
         "until ls -A | grep -q '^\\.old\\.clock\\.'; do sleep 0.02; done && "
         "kill -" +
         signal + " $pid; wait $pid; status=$?; kill $writer; exit $status";
}

TEST_F(ShellTest, NoSignalLeavesATemporaryRecordBehind) {
  // (SIGINT and SIGQUIT are ignored by the shell for a command in the
  // background; terminal_signals_test sends them through a terminal.)
  for (const std::string signal : {"TERM", "HUP", "USR1", "USR2", "ALRM", "XCPU", "PROF", "34"}) {
    SCOPED_TRACE(signal);
    const int status = sh(killedWhileRecording(signal));
    EXPECT_GT(status, 128) << "ended by the signal";
    EXPECT_EQ(names(), "in old.clock ");
    EXPECT_EQ(read("old.clock"), "1\n");
    fs::remove(file("in"));
  }
}

TEST_F(ShellTest, AnIgnoredSignalStaysIgnored) {
  EXPECT_EQ(sh("mkfifo in && { sleep 30 >in & writer=$!; } && "
               "{ (trap '' USR1; exec \"$P\" <in >/dev/null) & pid=$!; } && "
               // The trap is set once the program runs in the subshell's place.
               "until [ \"$(readlink /proc/$pid/exe)\" = \"$P\" ]; do sleep 0.02; done && "
               "kill -USR1 $pid && sleep 0.3 && kill -0 $pid && kill -TERM $pid; "
               "wait $pid; status=$?; kill $writer; exit $status"),
            128 + SIGTERM)
      << "SIGUSR1 did nothing; SIGTERM ended it";
}

}  // namespace
