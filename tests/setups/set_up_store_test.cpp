/*
 * Runs SetUpStore against real folders and files: saving, loading, listing and removing, and how
 * each behaves when the disk holds something unexpected. Tests get a scratch folder and a store
 * pointed two levels below it, so the first save also makes the folder. Files the store would not
 * write itself, such as broken TOML, links, FIFOs and folders, are put there directly, and the
 * tests then check both the outcome and that the disk is unchanged. Two threads race for one name,
 * and a last table covers how the folder is chosen from option and environment.
 */
#include "setups/set_up_store.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "setups/set_up_text.h"
#include "support/atomic_writer.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

::SetUp weapon(Single strength, Single minimum, Single maximum) {
  ::SetUp setUp;
  // The mode is left at its default, which the saved text below shows to be weapon; fields not set
  // here stay 0.
  setUp[SetUpField::str] = strength;
  setUp[SetUpField::min] = minimum;
  setUp[SetUpField::max] = maximum;
  return setUp;
}

// Used to prove that a file was left alone, so it reads in binary: a changed line end would count
// as a difference.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes past the store, replacing whatever is there. It makes no folders, so the parent must
// exist; the stream closes within the statement and the text is on disk on return.
void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The members build on one another in order: scratch_ makes the folder, root_ is its path, and
// folder_ is the place the store is to use, not yet made.
class SetUpStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.made()); }

  // A new store per call: nothing can be remembered between a save and the load that checks it
  // except by way of the files.
  SetUpStore store() const { return SetUpStore(folder_.string(), atomicWriter()); }

  TemporaryFolder scratch_{"set-up-store"};
  fs::path root_ = scratch_.path();
  fs::path folder_ = root_ / "config" / "damage-estimator";
};

TEST_F(SetUpStoreTest, SavesLoadsListsAndRemoves) {
  std::string error;
  std::vector<SetUpStore::Entry> entries;
  ASSERT_TRUE(store().list(entries, error)) << error;
  EXPECT_TRUE(entries.empty()) << "a folder not made yet holds no set-ups";

  ASSERT_EQ(store().save("sword", weapon(60, 10, 25), false, error), SetUpStore::SaveOutcome::saved)
      << error;
  ::SetUp bow;
  bow.mode = Mode::bow;
  bow[SetUpField::agi] = 70;
  // A blank inside a name is allowed, and the name is kept as it is with its capital.
  ASSERT_EQ(store().save("Long bow", bow, false, error), SetUpStore::SaveOutcome::saved);

  struct stat status {};
  // An assertion, because a status left at zero would make the mode check below fail with a
  // misleading value.
  ASSERT_EQ(::stat(folder_.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u) << "the folder is made private";
  EXPECT_EQ(contentsOf(folder_ / "sword.toml"),
            "# damage-estimator set-up\nmode = \"weapon\"\nstr = 60\nmin = 10\nmax = 25\n"
            "req-str = 0\nac = 0\nblow = 0\npierce = 0\n");

  const SetUpStore::Loaded loaded = store().load("sword");
  ASSERT_TRUE(loaded.setUp) << loaded.error;
  EXPECT_EQ(*loaded.setUp, weapon(60, 10, 25));
  // No file of that name is flagged as missing, apart from a file that is there but cannot be
  // read.
  EXPECT_TRUE(store().load("axe").missing);

  // Files that are not set-ups are passed over.
  writeText(folder_ / "notes.txt", "mine");
  // The content is a good set-up, so only the leading '.' can keep it out of the list.
  writeText(folder_ / ".hidden.toml", "mode = \"weapon\"\n");
  fs::create_directory(folder_ / "old");
  ASSERT_TRUE(store().list(entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  // Listed by name: "Long bow" was saved after "sword" and comes first.
  EXPECT_EQ(entries[0].name, "Long bow");
  EXPECT_EQ(entries[0].mode, Mode::bow);
  EXPECT_EQ(entries[1].name, "sword");
  EXPECT_EQ(entries[1].mode, Mode::weapon);

  EXPECT_EQ(store().remove("sword", error), SetUpStore::RemoveOutcome::removed);
  // The second removal finds nothing and says missing, not failed.
  EXPECT_EQ(store().remove("sword", error), SetUpStore::RemoveOutcome::missing);
  EXPECT_TRUE(store().load("sword").missing);
  EXPECT_EQ(contentsOf(folder_ / "notes.txt"), "mine");
}

TEST_F(SetUpStoreTest, ATakenNameNeedsForceAndOtherFilesStayByteForByte) {
  std::string error;
  ASSERT_EQ(store().save("sword", weapon(60, 10, 25), false, error),
            SetUpStore::SaveOutcome::saved);
  // Comments and left-out fields are things the store's own writer would not reproduce, so any
  // rewrite of this file would show.
  const std::string mine = "# my axe, keep this comment\nmode = \"weapon\" # axe\nmax = 40\n";
  writeText(folder_ / "axe.toml", mine);

  // The refused save must also leave the old values, which the load after it checks.
  EXPECT_EQ(store().save("sword", weapon(1, 2, 3), false, error), SetUpStore::SaveOutcome::exists);
  EXPECT_EQ(*store().load("sword").setUp, weapon(60, 10, 25));
  EXPECT_EQ(store().save("sword", weapon(1, 2, 3), true, error), SetUpStore::SaveOutcome::saved)
      << error;
  EXPECT_EQ(*store().load("sword").setUp, weapon(1, 2, 3));
  // Neither the refused nor the forced save of sword may touch the file beside it.
  EXPECT_EQ(contentsOf(folder_ / "axe.toml"), mine);
}

TEST_F(SetUpStoreTest, ACorruptFileIsReportedWithLineAndColumnAndNeverOverwritten) {
  std::string error;
  ASSERT_EQ(store().save("sword", weapon(60, 10, 25), false, error),
            SetUpStore::SaveOutcome::saved);
  const std::string broken = "mode = \"weapon\"\nmin = 10\nmax = = 25\n";
  writeText(folder_ / "sword.toml", broken);
  const std::string path = (folder_ / "sword.toml").string();

  const SetUpStore::Loaded loaded = store().load("sword");
  EXPECT_FALSE(loaded.setUp);
  EXPECT_FALSE(loaded.missing);
  EXPECT_EQ(loaded.error.rfind(path + ":3:7: ", 0), 0u) << loaded.error;

  // Force replaces a set-up that can be read. Here the old content cannot be, so the save fails,
  // gives the place of the fault and says the file was not overwritten.
  EXPECT_EQ(store().save("sword", weapon(1, 2, 3), true, error), SetUpStore::SaveOutcome::failed);
  EXPECT_EQ(error.rfind(path + ":3:7: ", 0), 0u) << error;
  EXPECT_NE(error.find("not overwritten"), std::string::npos) << error;
  // Without force the name counts as taken before the state of the file matters.
  EXPECT_EQ(store().save("sword", weapon(1, 2, 3), false, error), SetUpStore::SaveOutcome::exists);
  EXPECT_EQ(contentsOf(path), broken);

  std::vector<SetUpStore::Entry> entries;
  // One broken file does not fail the whole list: its entry stays, with no mode and with the error
  // in its place.
  ASSERT_TRUE(store().list(entries, error));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FALSE(entries[0].mode);
  EXPECT_EQ(entries[0].error.rfind(path + ":3:7: ", 0), 0u) << entries[0].error;
}

TEST_F(SetUpStoreTest, RefusesBadNamesAndWhatIsNotAFile) {
  std::string error;
  // Saved with force, so that no refusal can be put down to a name in use.
  for (const char* name : {"../escape", "a/b", ".hidden", "-x", "a\x1b", ""}) {
    EXPECT_EQ(store().save(name, weapon(1, 1, 1), true, error), SetUpStore::SaveOutcome::failed)
        << name;
  }
  // Where "../escape" would have ended up: one level above folder_.
  EXPECT_FALSE(fs::exists(root_ / "config" / "escape.toml"));
  // create_directories also makes folder_ itself, which no save in this test has had reason to
  // make.
  fs::create_directories(folder_ / "dir.toml");
  EXPECT_EQ(store().save("dir", weapon(1, 1, 1), true, error), SetUpStore::SaveOutcome::failed);
  EXPECT_EQ(store().remove("dir", error), SetUpStore::RemoveOutcome::failed);
  EXPECT_TRUE(fs::is_directory(folder_ / "dir.toml"));
  EXPECT_FALSE(store().load("dir").setUp);

  // A link is removed itself; what it points to stays.
  writeText(root_ / "target.toml", "mode = \"bow\"\n");
  fs::create_symlink(root_ / "target.toml", folder_ / "linked.toml");
  // Loading follows a link to a regular file, so set-ups kept elsewhere can be linked in.
  ASSERT_TRUE(store().load("linked").setUp);
  EXPECT_EQ(store().remove("linked", error), SetUpStore::RemoveOutcome::removed);
  EXPECT_TRUE(fs::exists(root_ / "target.toml"));
}

// Asks folderProblem about the folder without saving anything, so a bad place can be told before
// there is something to lose.
TEST_F(SetUpStoreTest, TheFolderProblemIsFoundBeforeAnySave) {
  // A folder still to be made under one that may be written: no problem.
  EXPECT_EQ(store().folderProblem(), std::nullopt);
  // A file where the folder, or one of its parents, should be.
  writeText(root_ / "plain", "");
  // For the deeper path neither "sub" nor "deeper" exists; the search has to go up to the nearest
  // thing that does, the plain file, and name that.
  for (const fs::path& folder : {root_ / "plain", root_ / "plain" / "sub" / "deeper"}) {
    EXPECT_EQ(SetUpStore(folder.string()).folderProblem(),
              (root_ / "plain").string() + ": is not a folder")
        << folder;
  }
  // A folder its owner may not write (root may write any).
  fs::create_directories(root_ / "locked");
  ::chmod((root_ / "locked").c_str(), 0500);
  // "sub" does not exist, so what counts is whether its parent may be written. The answer is taken
  // here, while the mode is still 0500; the mode is put back at the end.
  const auto locked = SetUpStore((root_ / "locked" / "sub").string()).folderProblem();
  // Root passes the permission bits, so the folder is no obstacle there and the message is
  // expected of other users only.
  if (::geteuid() != 0) {
    EXPECT_EQ(locked, (root_ / "locked").string() + ": cannot be written: Permission denied");
  }
  ::chmod((root_ / "locked").c_str(), 0700);
}

// A link to nothing is not a missing set-up: saving through it would write a
// file wherever it points, and show and save would disagree on the name.
TEST_F(SetUpStoreTest, ALinkToNothingIsNeitherMissingNorWrittenThrough) {
  fs::create_directories(folder_);
  const fs::path target = root_ / "ghost-target.toml";
  // The target is not created: the link is there, what it points to is not.
  fs::create_symlink(target, folder_ / "ghost.toml");
  const std::string path = (folder_ / "ghost.toml").string();

  const SetUpStore::Loaded loaded = store().load("ghost");
  // A check that follows links would find nothing and call the name free; this one has to notice
  // the link itself.
  EXPECT_FALSE(loaded.missing);
  EXPECT_FALSE(loaded.setUp);
  EXPECT_EQ(loaded.error, path + ": is a link to a file that does not exist");
  std::string error;
  EXPECT_EQ(store().save("ghost", weapon(1, 2, 3), true, error), SetUpStore::SaveOutcome::failed);
  // The link holds the name, so a save without force sees it as taken.
  EXPECT_EQ(store().save("ghost", weapon(1, 2, 3), false, error), SetUpStore::SaveOutcome::exists);
  // Both saves have failed, and neither may have made the file at the link's far end.
  EXPECT_FALSE(fs::exists(target));
  std::vector<SetUpStore::Entry> entries;
  ASSERT_TRUE(store().list(entries, error));
  // The list shows the dead link by name but without a mode, in line with what load says of it.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "ghost");
  EXPECT_FALSE(entries[0].mode);
  EXPECT_EQ(store().remove("ghost", error), SetUpStore::RemoveOutcome::removed);
  // is_symlink looks at the link itself. fs::exists would follow it and be false whether or not
  // the link was removed.
  EXPECT_FALSE(fs::is_symlink(folder_ / "ghost.toml"));

  // The folder itself a link to nothing: said so, and nothing made there.
  fs::create_symlink(root_ / "nothing", root_ / "gone");
  // A store whose own folder is the dead link. Making folders through it could create the target,
  // so the save must stop first.
  const SetUpStore gone((root_ / "gone").string(), atomicWriter());
  EXPECT_EQ(gone.save("x", weapon(1, 2, 3), false, error), SetUpStore::SaveOutcome::failed);
  EXPECT_EQ(error, (root_ / "gone").string() + ": is a link to a folder that does not exist");
  EXPECT_FALSE(fs::exists(root_ / "nothing"));
}

// What is not a regular file is refused without being opened: a FIFO's
// writer (or a device) sees no reader come and go.
TEST_F(SetUpStoreTest, WhatIsNotARegularFileIsNeverOpened) {
  fs::create_directories(folder_);
  // Opening a FIFO to read normally waits for a writer, so a load that opened this one could hang.
  const std::string fifo = (folder_ / "pipe.toml").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The second way to reach the FIFO: a link has to be judged by what it points to.
  fs::create_symlink(fifo, folder_ / "linked.toml");
  // Non-blocking, so the read at the end returns at once when no event has come, instead of
  // waiting for one.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Set before the first load. The watch is on the FIFO itself, so an open by way of linked.toml
  // would be seen too.
  ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);

  for (const char* name : {"pipe", "linked"}) {
    const SetUpStore::Loaded loaded = store().load(name);
    EXPECT_FALSE(loaded.missing);
    EXPECT_FALSE(loaded.setUp);
    EXPECT_EQ(loaded.error,
              (folder_ / (std::string(name) + ".toml")).string() + ": is not a regular file");
  }
  std::vector<SetUpStore::Entry> entries;
  std::string error;
  ASSERT_TRUE(store().list(entries, error));
  // Both names are listed although neither can be loaded.
  EXPECT_EQ(entries.size(), 2u);

  char events[4096];
  // With no event queued a non-blocking read gives -1; a single open would make it return the
  // bytes of an event.
  EXPECT_EQ(::read(watch, events, sizeof events), -1) << "the FIFO was opened";
  ::close(watch);
}

// Where the folder cannot be made, the message names the very folder that
// stands in the way, and nothing is written anywhere.
TEST_F(SetUpStoreTest, AFolderThatCannotBeMadeIsNamed) {
  writeText(root_ / "plain", "");
  const std::string plain = (root_ / "plain").string();
  // The messages name the first folder that cannot be made, so "sub/deeper" fails at "sub". This
  // differs from folderProblem, which names the plain file above it; here the system's refusal to
  // make "sub" is what is reported.
  const struct {
    std::string folder;
    std::string error;
  } cases[] = {
      {plain, plain + ": is not a folder"},
      // The last folder, and a parent on the way to it.
      {plain + "/sub", plain + "/sub: cannot be created: Not a directory"},
      {plain + "/sub/deeper", plain + "/sub: cannot be created: Not a directory"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(SetUpStore(c.folder, atomicWriter()).save("x", weapon(1, 2, 3), false, error),
              SetUpStore::SaveOutcome::failed)
        << c.folder;
    EXPECT_EQ(error, c.error);
  }
  // The file that stood in the way must still be as empty as it was written.
  EXPECT_EQ(contentsOf(root_ / "plain"), "");

  // A folder named like a set-up is never taken for one.
  fs::create_directories(folder_ / "dir.toml");
  std::string error;
  // The suffix alone does not make a set-up: remove looks at what is there and leaves a folder in
  // place.
  EXPECT_EQ(store().remove("dir", error), SetUpStore::RemoveOutcome::failed);
  EXPECT_EQ(error, (folder_ / "dir.toml").string() + ": is a folder, not a set-up");
}

// The largest set-up file is 1 MiB: one of exactly that size is read, one
// byte more is refused.
TEST_F(SetUpStoreTest, ASetUpFileIsAtMostOneMebibyte) {
  fs::create_directories(folder_);
  // Ends in '#', so the padding that follows is one long comment: the file grows in size but not
  // in meaning.
  const std::string head = "mode = \"bow\"\nmin = 3\n#";
  const std::size_t mebibyte = 1 << 20;
  // head is 22 bytes, so 1048576 - 22 - 1 = 1048553 x's and a line end make exactly 1 MiB. The
  // larger file below has one x more, 1048577 bytes in all.
  writeText(folder_ / "largest.toml", head + std::string(mebibyte - head.size() - 1, 'x') + "\n");
  writeText(folder_ / "larger.toml", head + std::string(mebibyte - head.size(), 'x') + "\n");
  // Guards the arithmetic: if the size were off, the checks below would not be testing the limit.
  ASSERT_EQ(fs::file_size(folder_ / "largest.toml"), mebibyte);
  const SetUpStore::Loaded largest = store().load("largest");
  ASSERT_TRUE(largest.setUp) << largest.error;
  // A value from the head shows that the file was parsed, not merely accepted.
  EXPECT_EQ((*largest.setUp)[SetUpField::min], 3);
  const SetUpStore::Loaded larger = store().load("larger");
  EXPECT_FALSE(larger.setUp);
  EXPECT_EQ(larger.error, (folder_ / "larger.toml").string() + ": is too large for a set-up");
}

// Saves the same free name from two threads. One must win and the other be told the name exists;
// twenty rounds give the two more chances to overlap.
TEST_F(SetUpStoreTest, TwoSavesOfANewNameAtOnceLeaveExactlyOneWhole) {
  for (int round = 0; round < 20; ++round) {
    // A new name each round, since a file left by the round before would make both saves answer
    // exists.
    const std::string name = "race" + std::to_string(round);
    std::string errors[2];
    SetUpStore::SaveOutcome outcomes[2];
    // The lambda captures by reference, which is sound because both threads are joined within the
    // round; each writes to slots of its own.
    std::thread first([&] { outcomes[0] = store().save(name, weapon(1, 1, 1), false, errors[0]); });
    std::thread second(
        [&] { outcomes[1] = store().save(name, weapon(2, 2, 2), false, errors[1]); });
    first.join();
    second.join();
    // The comparisons add up as 0 or 1 each. A sum of 2 would mean one save replaced the other
    // unseen, 0 that both gave way.
    const int saved = (outcomes[0] == SetUpStore::SaveOutcome::saved) +
                      (outcomes[1] == SetUpStore::SaveOutcome::saved);
    ASSERT_EQ(saved, 1) << errors[0] << " / " << errors[1];
    const int winner = outcomes[0] == SetUpStore::SaveOutcome::saved ? 0 : 1;
    EXPECT_EQ(outcomes[1 - winner], SetUpStore::SaveOutcome::exists) << errors[1 - winner];
    // All three fields must come from the winner, so a file mixed from both writes would fail
    // here.
    EXPECT_EQ(*store().load(name).setUp, winner == 0 ? weapon(1, 1, 1) : weapon(2, 2, 2));
  }
}

TEST(SetUpsDirectory, OptionThenVariableThenXdgThenHome) {
  // Stands in for the process environment, so the order of choice can be tested without changing
  // real variables.
  struct Case {
    std::optional<std::string> option;
    std::map<std::string, std::string> environment;
    const char* expected;  // or the start of the error, after "error: "
  };
  // The option wins over everything, and an empty one is an error even with HOME set. The
  // program's own variable may be relative and is used as written, while a relative
  // XDG_CONFIG_HOME is passed over for HOME. Empty variables count as not set, and "/c/" gives
  // "/c/damage-estimator" without a doubled slash.
  const Case cases[] = {
      {"/opt/mine", {{"DAMAGE_ESTIMATOR_SET_UPS", "/x"}, {"HOME", "/home/a"}}, "/opt/mine"},
      {std::nullopt,
       {{"DAMAGE_ESTIMATOR_SET_UPS", "rel/dir"}, {"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}},
       "rel/dir"},
      {std::nullopt, {{"XDG_CONFIG_HOME", "/c/"}, {"HOME", "/h"}}, "/c/damage-estimator"},
      {std::nullopt,
       {{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}},
       "/h/.config/damage-estimator"},
      {std::nullopt,
       {{"DAMAGE_ESTIMATOR_SET_UPS", ""}, {"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}},
       "/h/.config/damage-estimator"},
      {std::nullopt, {}, "error: no folder for the saved set-ups"},
      {"", {{"HOME", "/h"}}, "error: --set-ups needs a folder"},
  };
  for (const Case& c : cases) {
    // Like getenv, gives null for a variable that is not set and a pointer to "" for an empty one.
    // The pointer refers to the string in the case's map, which outlives the call.
    const EnvironmentLookup lookup = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    std::string error;
    const std::optional<std::string> folder = setUpsDirectory(c.option, lookup, error);
    const std::string got = folder ? *folder : "error: " + error;
    // Compares the start alone, as long as the expected text, so the error cases need not repeat
    // the whole message.
    EXPECT_EQ(got.substr(0, std::string_view(c.expected).size()), c.expected);
  }
}

}  // namespace
