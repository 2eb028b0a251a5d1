// Every writer of the program, run as a user runs it, with each file call it
// makes failing in turn (faults/file_faults.cpp, preloaded): a hard error
// (EIO, ENOSPC), an interrupted call (EINTR) and a read or write that moves
// only half its bytes. Whatever fails, the file holds its old bytes or the new
// ones, never a mix; the status is 0 only with the new bytes; a failure names
// the file and the reason; no temporary file is left; an interrupted call or
// a short write is carried on, not a failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/support/program_run.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string sessionAnswers = answers({"w", "18", "5", "10", "12", "3", "10", "10", "e"});
const std::string oldSetUp = "# damage-estimator set-up\nmode = \"bow\"\nmin = 3\nmax = 4\n";
const std::string oldEnemy = "# damage-estimator enemy\nac = 12\n";

// One writer: the command, what it writes and what the file held before.
struct Writer {
  const char* name = "";
  std::vector<std::string> arguments{};  // "@" stands for the scratch folder
  std::string input{};
  std::string target{};              // relative to the scratch folder
  std::string shown{};               // the target as the program names it ("@" as above)
  std::optional<std::string> old{};  // the target's bytes before, if it exists
  bool hardLinked = false;           // the target has a second name, TARGET.link
  bool removes = false;              // the new contents are no file at all
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

const std::vector<Writer>& writers() {
  static const std::vector<Writer> all = {
      {.name = "save",
       .arguments = {"save", "sword", "weapon:str=60,min=10,max=25,ac=30"},
       .target = "sets/sword.toml",
       .shown = "@/sets/sword.toml"},
      {.name = "save_force",
       .arguments = {"save", "sword", "weapon:str=60,min=10,max=25,ac=30", "--force"},
       .target = "sets/sword.toml",
       .shown = "@/sets/sword.toml",
       .old = oldSetUp},
      // A relative folder two levels deep, neither made yet.
      {.name = "save_new_folder",
       .arguments = {"save", "--set-ups", "new/sub", "sword", "weapon:min=10,max=25"},
       .target = "new/sub/sword.toml",
       .shown = "new/sub/sword.toml"},
      {.name = "remove",
       .arguments = {"remove", "sword"},
       .target = "sets/sword.toml",
       .shown = "@/sets/sword.toml",
       .old = oldSetUp,
       .removes = true},
      // The enemies' folder inside the set-ups' one, not made yet.
      {.name = "enemy_save",
       .arguments = {"enemy", "save", "troll", "ac=40,hp=800"},
       .target = "sets/enemies/troll.toml",
       .shown = "@/sets/enemies/troll.toml"},
      {.name = "enemy_save_force",
       .arguments = {"enemy", "save", "troll", "ac=40,hp=800", "--force"},
       .target = "sets/enemies/troll.toml",
       .shown = "@/sets/enemies/troll.toml",
       .old = oldEnemy},
      {.name = "enemy_remove",
       .arguments = {"enemy", "remove", "troll"},
       .target = "sets/enemies/troll.toml",
       .shown = "@/sets/enemies/troll.toml",
       .old = oldEnemy,
       .removes = true},
      {.name = "save_as",
       .arguments = {"--save-as", "axe"},
       .input = sessionAnswers,
       .target = "sets/axe.toml",
       .shown = "@/sets/axe.toml"},
      {.name = "clock_record",
       .arguments = {"--clock-record", "@/session.clock"},
       .input = sessionAnswers,
       .target = "session.clock",
       .shown = "@/session.clock",
       .old = "an old record\n"},
      {.name = "compare_output",
       .arguments = {"compare", "a=weapon:min=10,max=25,ac=5", "b=bow:min=8,max=19", "--format",
                     "csv", "--output", "@/compare.csv"},
       .target = "compare.csv",
       .shown = "@/compare.csv",
       .old = "old figures\n"},
      {.name = "sweep_output",
       .arguments = {"sweep", "ac=0..10:5", "a=weapon:min=10,max=25", "--format", "csv", "--output",
                     "@/sweep.csv"},
       .target = "sweep.csv",
       .shown = "@/sweep.csv"},
      {.name = "map_output",
       .arguments = {"sweep", "ac=0..10:5", "str=30..40:10", "a=weapon:min=10,max=25", "--format",
                     "json", "--output", "@/map.json"},
       .target = "map.json",
       .shown = "@/map.json",
       .old = "old map\n"},
      {.name = "race_output",
       .arguments = {"race", "a=weapon:min=10,max=25", "b=bow:min=8,max=19", "--enemy-hp", "100",
                     "--format", "csv", "--output", "@/race.csv"},
       .target = "race.csv",
       .shown = "@/race.csv",
       .old = "old race\n"},
      {.name = "break_even_output",
       .arguments = {"break-even", "str", "a=weapon:str=60,min=10,max=25,req-str=20",
                     "b=weapon:str=60,min=14,max=30,req-str=45", "--format", "json", "--output",
                     "@/break-even.json"},
       .target = "break-even.json",
       .shown = "@/break-even.json"},
      {.name = "allocate_output",
       .arguments = {"allocate", "4", "str,agi", "bow:str=55,agi=70,min=14,max=30", "--format",
                     "csv", "-o", "@/allocate.csv"},
       .target = "allocate.csv",
       .shown = "@/allocate.csv",
       .old = "old split\n"},
      {.name = "explain_output",
       .arguments = {"explain", "weapon:min=10,max=25", "--format", "json", "--output",
                     "@/explain.json"},
       .target = "explain.json",
       .shown = "@/explain.json"},
      // Longer than the new contents: a file not cut to its new length shows.
      {.name = "hard_linked_output",
       .arguments = {"compare", "a=weapon:min=10,max=25,ac=5", "--format", "csv", "--output",
                     "@/linked.csv"},
       .target = "linked.csv",
       .shown = "@/linked.csv",
       .old = std::string(4000, 'o') + "\n",
       .hardLinked = true},
  };
  return all;
}

const Writer& writerNamed(std::string_view name) {
  for (const Writer& writer : writers()) {
    if (writer.name == name) return writer;
  }
  throw std::invalid_argument(std::string(name));
}

std::string substituted(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

struct Call {
  std::string kind;
  long n = 0;
  std::string path;  // relative to the scratch folder ("." for itself)
  bool folder = false;
  bool injected = false;
};

// The library's log of a run in `root`, read while the files are still there.
std::vector<Call> readLog(const std::string& log, const fs::path& root) {
  std::vector<Call> calls;
  std::istringstream in(readFile(log));
  for (std::string line; std::getline(in, line);) {
    Call call;
    std::istringstream words(line);
    std::string path, rest;
    words >> call.kind >> call.n >> path;
    call.injected = static_cast<bool>(words >> rest) && rest == "injected";
    std::error_code ignored;
    call.folder = fs::is_directory(path, ignored);
    call.path = fs::path(path).lexically_relative(root).string();
    calls.push_back(call);
  }
  return calls;
}

// Every path under `root`, relative to it.
std::set<std::string> namesUnder(const fs::path& root) {
  std::set<std::string> names;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(root, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    names.insert(fs::relative(it->path(), root).string());
  }
  return names;
}

struct WriterRun {
  std::string root;  // the scratch folder (gone once the run is over)
  Outcome outcome;
  std::vector<Call> calls;
  std::optional<std::string> contents;  // the target's, or nothing when it is gone
  std::optional<std::string> linkContents;
  nlink_t links = 0;
  std::set<std::string> before, after;
};

// The writer run once in a fresh folder, with `fault` (KIND:N:HOW) or none.
WriterRun runWriter(const Writer& writer, const std::string& fault) {
  WriterRun run;
  TemporaryFolder scratch("writer-faults");
  TemporaryFolder logs("writer-faults-log");
  const std::string root = scratch.string();
  run.root = root;
  fs::create_directory(scratch.path() / "sets");
  const fs::path target = scratch.path() / writer.target;
  if (writer.old) {
    fs::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << *writer.old;
    if (writer.hardLinked) fs::create_hard_link(target, target.string() + ".link");
  }
  run.before = namesUnder(scratch.path());
  const std::string log = logs.file("calls");
  std::vector<std::string> arguments;
  for (const std::string& argument : writer.arguments) {
    arguments.push_back(substituted(argument, root));
  }
  // Started in the scratch folder; both libraries reach the program alone.
  std::vector<std::string> wrapper = {"/usr/bin/env",
                                      "-C",
                                      root,
                                      "LD_PRELOAD=" FILE_FAULTS_LIBRARY
                                      " /usr/$LIB/faketime/libfaketime.so.1",
                                      frozenClock.back(),
                                      "FILE_FAULTS_UNDER=" + root,
                                      "FILE_FAULTS_LOG=" + log};
  if (!fault.empty()) wrapper.push_back("FILE_FAULTS_FAIL=" + fault);
  run.outcome =
      runProgram(arguments, writer.input,
                 {"DAMAGE_ESTIMATOR_SET_UPS=" + root + "/sets", "HOME=/nonexistent"}, wrapper);
  run.calls = readLog(log, scratch.path());
  struct stat status {};
  if (::lstat(target.c_str(), &status) == 0) {
    run.contents = readFile(target);
    run.links = status.st_nlink;
  }
  if (writer.hardLinked) run.linkContents = readFile(target.string() + ".link");
  run.after = namesUnder(scratch.path());
  return run;
}

// Where a hard failure must not pass for a success: the calls that carry the
// bytes or the names. A folder's sync, a close, the removal of a temporary
// file (tried again) and the reading of old contents kept only to be put
// back may fail without undoing a save that has happened.
bool mustFail(const Call& call, const Writer& writer) {
  if (call.kind == "close" || call.kind == "pread" || call.folder) return false;
  if (call.kind == "unlink") return call.path == writer.target;
  return true;
}

std::string describe(const WriterRun& run) {
  std::string text = "status " + std::to_string(run.outcome.status) +
                     "\nstderr: " + run.outcome.err + "\ncalls:\n";
  for (const Call& call : run.calls) {
    text += "  " + call.kind + " " + std::to_string(call.n) + " " + call.path +
            (call.injected ? " injected\n" : "\n");
  }
  text += "names after:";
  for (const std::string& name : run.after) text += " " + name;
  return text;
}

class WriterFaults : public ::testing::TestWithParam<Writer> {};

TEST_P(WriterFaults, EveryCallFailedInTurn) {
  const Writer& writer = GetParam();
  const WriterRun clean = runWriter(writer, "");
  ASSERT_EQ(clean.outcome.status, 0) << describe(clean);
  ASSERT_FALSE(clean.calls.empty()) << "no file call was seen: is the library preloaded?";
  const std::optional<std::string> fresh = clean.contents;
  ASSERT_EQ(fresh.has_value(), !writer.removes);
  ASSERT_NE(fresh, writer.old);

  int injected = 0;
  for (const Call& call : clean.calls) {
    std::vector<std::string> hows = {"EIO", "ENOSPC", "EINTR"};
    if (call.kind == "read" || call.kind == "pread" || call.kind == "write" ||
        call.kind == "pwrite") {
      hows.push_back("short");
    }
    for (const std::string& how : hows) {
      const std::string fault = call.kind + ":" + std::to_string(call.n) + ":" + how;
      const WriterRun run = runWriter(writer, fault);
      SCOPED_TRACE(fault + " (" + call.path + ")\n" + describe(run));
      const bool hit =
          std::any_of(run.calls.begin(), run.calls.end(), [](const Call& c) { return c.injected; });
      ASSERT_TRUE(hit) << "the call was not made again";
      ++injected;
      const bool carriedOn = how == "EINTR" || how == "short";

      EXPECT_TRUE(run.contents == fresh || run.contents == writer.old) << "a mix of old and new";
      if (writer.hardLinked) {
        EXPECT_EQ(run.linkContents, run.contents) << "the names part";
        EXPECT_EQ(run.links, 2u);
      }
      if (run.outcome.status == 0) {
        EXPECT_EQ(run.contents, fresh) << "status 0 without the new bytes";
        EXPECT_EQ(run.outcome.err, clean.outcome.err);
      } else {
        EXPECT_EQ(run.contents, writer.old) << "a failure with the new bytes";
        const std::string reason = std::strerror(how == "ENOSPC" ? ENOSPC
                                                 : how == "EIO"  ? EIO
                                                                 : EINTR);
        EXPECT_NE(run.outcome.err.find(reason), std::string::npos) << "the reason is not said";
        const std::string& err = run.outcome.err;
        // The file, or the folder or file whose call failed, as the command
        // line named it or in full (a parent that mkdir -p met).
        const std::string full = call.path == "." ? run.root : run.root + "/" + call.path;
        EXPECT_TRUE(err.find(substituted(writer.shown, run.root)) != std::string::npos ||
                    err.find(call.path) != std::string::npos ||
                    err.find(full + ": ") != std::string::npos)
            << "the file is not named";
      }
      if (carriedOn) {
        EXPECT_EQ(run.outcome.status, 0) << "an interrupted or short call gave up";
      } else if (mustFail(call, writer)) {
        EXPECT_NE(run.outcome.status, 0) << "a failure passed for a success";
      }
      // The scratch folder's own name differs from run to run: compare
      // names relative to it.
      std::set<std::string> allowed = run.before;
      for (fs::path p = writer.target; !p.empty(); p = p.parent_path()) allowed.insert(p.string());
      for (const std::string& name : run.after) {
        EXPECT_TRUE(allowed.count(name) == 1) << "left behind: " << name;
      }
    }
  }
  std::cout << "[ faults   ] " << writer.name << ": " << injected << " faults injected over "
            << clean.calls.size() << " file calls\n";
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFaults, ::testing::ValuesIn(writers()),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           return std::string(info.param.name);
                         });

// What a user reads for the faults met most, word for word ("@" is the
// scratch folder, XXXXXX the six letters of a temporary file's name).
TEST(WriterFailures, SayWhichFileAndWhy) {
  struct Case {
    const char* writer;
    const char* fault;
    int status;
    std::string err;
  };
  const std::string prefix = "damage-estimator: ";
  const Case cases[] = {
      // A parent that may not be written, and the last folder of the two.
      {"save_new_folder", "mkdir:1:EACCES", 1, "save: new: cannot be created: Permission denied"},
      {"save_new_folder", "mkdir:2:EIO", 1, "save: new/sub: cannot be created: Input/output error"},
      // Saved, but the temporary file will not go: said, and the save stands.
      {"save", "unlink:1+:EIO", 0,
       "@/sets/sword.toml: saved, but its temporary file @/sets/.sword.toml.XXXXXX could not be "
       "removed: Input/output error\nSaved as sword"},
      {"compare_output", "rename:1:ENOSPC,unlink:1+:EIO", 1,
       "compare: @/compare.csv: could not be saved: No space left on device (its temporary file "
       "@/.compare.csv.XXXXXX could not be removed: Input/output error)"},
      // A file of two names whose old contents cannot be put back, or could
      // not be read first.
      {"hard_linked_output", "fsync:1:EIO", 1,
       "compare: @/linked.csv: could not be saved: Input/output error"},
      {"hard_linked_output", "ftruncate:1+:EIO", 1,
       "compare: @/linked.csv: could not be saved: Input/output error; its old contents could "
       "not be put back: Input/output error"},
      {"hard_linked_output", "open:1:EACCES,ftruncate:1:EIO", 1,
       "compare: @/linked.csv: could not be saved: Input/output error; part of it may hold the "
       "new contents"},
      {"remove", "unlink:1:EACCES", 1,
       "remove: @/sets/sword.toml: cannot be removed: Permission denied"},
      {"save_force", "read:1:EIO", 1,
       "save: @/sets/sword.toml: cannot be read: Input/output error (not overwritten: fix or "
       "remove the file first)"},
      // Past the largest set-up file while it is read, though not before.
      {"save_force", "read:1:grow", 1,
       "save: @/sets/sword.toml: is too large for a set-up (not overwritten: fix or remove the "
       "file first)"},
      // A name whose file cannot be read is not taken for a set-up of it.
      {"save_as", "open:1:EIO", 2,
       "--save-as: @/sets/axe.toml: cannot be read: Input/output error (not overwritten: fix or "
       "remove the file first) (try --help)"},
      {"clock_record", "write:1:ENOSPC", 4,
       "@/session.clock: could not be saved: No space left on device"},
  };
  for (const Case& c : cases) {
    const WriterRun run = runWriter(writerNamed(c.writer), c.fault);
    SCOPED_TRACE(std::string(c.writer) + " " + c.fault + "\n" + describe(run));
    EXPECT_EQ(run.outcome.status, c.status);
    std::string expected = std::regex_replace(substituted(prefix + c.err + "\n", run.root),
                                              std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    expected = std::regex_replace(expected, std::regex("XXXXXX"), "[A-Za-z0-9]{6}");
    EXPECT_TRUE(std::regex_match(run.outcome.err, std::regex(expected))) << run.outcome.err;
  }
}

// A file of several names that grows past 64 MiB while its old contents
// are read is not put back from a part of them: the failure says so.
TEST(WriterFailures, OldContentsGrownPastTheLimitAreNotPutBack) {
  Writer large = writerNamed("hard_linked_output");
  large.old = std::string(std::size_t{64} << 20, 'o');
  const WriterRun run = runWriter(large, "pread:1:grow,ftruncate:1:EIO");
  EXPECT_EQ(run.outcome.status, 1);
  EXPECT_EQ(run.outcome.err, "damage-estimator: compare: " + run.root +
                                 "/linked.csv: could not be saved: Input/output error; part of "
                                 "it may hold the new contents\n");
}

}  // namespace
