// The saved enemies keep the set-ups' promises (saved_folder.h): one file
// each, written atomically, create-only unless forced, a file that cannot be
// read never overwritten, names by the same rules; in a private folder of
// their own inside the set-ups' folder.
#include "setups/enemy_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "setups/set_up_store.h"
#include "support/atomic_writer.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so the comparison is byte for byte. A file that cannot be opened gives an empty
// string, not a failure.
std::string contentsOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The mask keeps the nine permission bits and drops the file type. Where stat fails the result is
// 0, so a folder that was not made fails a check for 0700.
mode_t modeOf(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

// Gives a test a scratch folder and the two paths under it; the members are declared in the order
// they depend on one another, scratch_ first, then setUps_, then folder_.
class EnemyStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.made()); }

  // Builds a new store for every call, so what one call sees of another has gone through the disk
  // and not through an object's memory.
  EnemyStore store() const { return EnemyStore(setUps_.string(), atomicWriter()); }

  TemporaryFolder scratch_{"enemy-store"};
  // Two levels that do not exist yet: the first save has to make them, which is what the mode
  // checks rely on.
  fs::path setUps_ = scratch_.path() / "config" / "damage-estimator";
  fs::path folder_ = setUps_ / "enemies";
};

TEST_F(EnemyStoreTest, SavesLoadsListsAndRemovesInAPrivateFolderBesideTheSetUps) {
  std::string error;
  std::vector<EnemyStore::Entry> entries;
  ASSERT_TRUE(store().list(entries, error)) << error;
  EXPECT_TRUE(entries.empty()) << "a folder not made yet holds no enemies";

  ASSERT_EQ(store().save("troll", {40, 800}, false, error), SaveOutcome::saved) << error;
  ASSERT_EQ(store().save("goblin", {10, std::nullopt}, false, error), SaveOutcome::saved);
  EXPECT_EQ(store().directory(), folder_.string());
  EXPECT_EQ(modeOf(setUps_), 0700u) << "the set-ups' folder made by the save is private too";
  EXPECT_EQ(modeOf(folder_), 0700u);
  EXPECT_EQ(contentsOf(folder_ / "troll.toml"), "# damage-estimator enemy\nac = 40\nhp = 800\n");
  EXPECT_EQ(*store().load("troll").enemy, (Enemy{40, 800}));
  EXPECT_TRUE(store().load("ogre").missing);

  ASSERT_TRUE(store().list(entries, error)) << error;
  ASSERT_EQ(entries.size(), 2u);
  // goblin was saved second and is listed first: the order is by name, not by time of saving.
  EXPECT_EQ(entries[0].name, "goblin");
  // An enemy saved without hit points comes back without them, not with 0.
  EXPECT_EQ(entries[0].enemy, (Enemy{10, std::nullopt}));
  EXPECT_EQ(entries[1].name, "troll");

  // The set-ups' folder lists its own files only, and a set-up may share a
  // name with an enemy.
  std::vector<SetUpStore::Entry> setUps;
  // This store is given setUps_, the same folder the enemy store is given, so troll.toml ends up
  // once there and once in the enemies folder below it.
  const SetUpStore setUpStore(setUps_.string(), atomicWriter());
  // The leading :: is needed: inside a fixture, SetUp alone names the method inherited from gtest.
  ASSERT_EQ(setUpStore.save("troll", ::SetUp{}, false, error), SaveOutcome::saved) << error;
  ASSERT_TRUE(setUpStore.list(setUps, error));
  ASSERT_EQ(setUps.size(), 1u);
  EXPECT_EQ(*store().load("troll").enemy, (Enemy{40, 800}));

  EXPECT_EQ(store().remove("troll", error), RemoveOutcome::removed);
  // Removing a name that is gone is reported as missing, which callers can tell from a removal
  // that failed.
  EXPECT_EQ(store().remove("troll", error), RemoveOutcome::missing);
  EXPECT_TRUE(setUpStore.load("troll").setUp) << "the set-up of that name stays";
}

TEST_F(EnemyStoreTest, ATakenNameNeedsForceAndACorruptFileIsNeverOverwritten) {
  std::string error;
  ASSERT_EQ(store().save("troll", {40, 800}, false, error), SaveOutcome::saved);
  EXPECT_EQ(store().save("troll", {1, 2}, false, error), SaveOutcome::exists);
  EXPECT_EQ(*store().load("troll").enemy, (Enemy{40, 800}));
  EXPECT_EQ(store().save("troll", {1, 2}, true, error), SaveOutcome::saved) << error;
  EXPECT_EQ(*store().load("troll").enemy, (Enemy{1, 2}));

  const std::string broken = "ac = 40\nhp = = 800\n";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load that follows.
  std::ofstream(folder_ / "troll.toml", std::ios::binary) << broken;
  const std::string path = (folder_ / "troll.toml").string();
  const EnemyStore::Loaded loaded = store().load("troll");
  EXPECT_FALSE(loaded.enemy);
  EXPECT_FALSE(loaded.missing);
  // rfind with position 0 can match at the start alone, so this is a test for a prefix; the
  // parser's own wording after the place is left open.
  EXPECT_EQ(loaded.error.rfind(path + ":2:6: ", 0), 0u) << loaded.error;
  EXPECT_EQ(store().save("troll", {1, 2}, true, error), SaveOutcome::failed);
  EXPECT_EQ(error.rfind(path + ":2:6: ", 0), 0u) << error;
  EXPECT_NE(error.find("not overwritten"), std::string::npos) << error;
  // Without force the taken name is the answer, even though the file under it is broken; the parse
  // error belongs to the forced save.
  EXPECT_EQ(store().save("troll", {1, 2}, false, error), SaveOutcome::exists);
  EXPECT_EQ(contentsOf(path), broken);

  // A file that is TOML but not an enemy is as safe.
  std::ofstream(folder_ / "knight.toml", std::ios::binary) << "mode = \"weapon\"\n";
  EXPECT_EQ(store().save("knight", {1, 2}, true, error), SaveOutcome::failed);
  EXPECT_EQ(contentsOf(folder_ / "knight.toml"), "mode = \"weapon\"\n");
}

TEST_F(EnemyStoreTest, RefusesBadNamesAndWhatIsNotAFile) {
  std::string error;
  // Force is on, so a refusal cannot come from a name being taken. The names with '=' and ','
  // would clash with the inline form, where these signs part labels, fields and enemies.
  for (const char* name : {"../escape", "a/b", ".hidden", "-x", "a\x1b", "", "a=b", "a,b"}) {
    EXPECT_EQ(store().save(name, {1, 1}, true, error), SaveOutcome::failed) << name;
  }
  // From folder_, "../escape" would land one level up, in the set-ups' folder.
  EXPECT_FALSE(fs::exists(setUps_ / "escape.toml"));
  fs::create_directories(folder_ / "dir.toml");
  EXPECT_EQ(store().save("dir", {1, 1}, true, error), SaveOutcome::failed);
  EXPECT_EQ(store().remove("dir", error), RemoveOutcome::failed);
  EXPECT_EQ(error, (folder_ / "dir.toml").string() + ": is a folder, not an enemy");
  EXPECT_TRUE(fs::is_directory(folder_ / "dir.toml"));

  // The name is bad but the content is a good enemy, so it is the name that gets the file passed
  // over. The folder dir.toml made above adds no line to skipped, which holds one.
  std::ofstream(folder_ / "-bad.toml") << "ac = 1\n";
  std::vector<EnemyStore::Entry> entries;
  std::vector<std::string> skipped;
  ASSERT_TRUE(store().list(entries, error, &skipped));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0], (folder_ / "-bad.toml").string() + ": skipped: the name starts with '-'");
}

// Both threads find the name free at the start, and a new name for each round keeps that so. A
// check for the file followed by a separate write could let both succeed.
TEST_F(EnemyStoreTest, TwoSavesOfANewNameAtOnceLeaveExactlyOneWhole) {
  for (int round = 0; round < 20; ++round) {
    const std::string name = "race" + std::to_string(round);
    std::string errors[2];
    SaveOutcome outcomes[2];
    // Each thread writes to its own slot of outcomes and errors, and the slots are read after both
    // joins, so the test itself has no data race.
    std::thread first([&] { outcomes[0] = store().save(name, {1, 1}, false, errors[0]); });
    std::thread second([&] { outcomes[1] = store().save(name, {2, 2}, false, errors[1]); });
    first.join();
    second.join();
    const int saved = (outcomes[0] == SaveOutcome::saved) + (outcomes[1] == SaveOutcome::saved);
    ASSERT_EQ(saved, 1) << errors[0] << " / " << errors[1];
    // With outcomes {exists, saved} the winner is 1, the loser is outcomes[0], and the file must
    // hold {2, 2} whole.
    const int winner = outcomes[0] == SaveOutcome::saved ? 0 : 1;
    EXPECT_EQ(outcomes[1 - winner], SaveOutcome::exists) << errors[1 - winner];
    EXPECT_EQ(*store().load(name).enemy, winner == 0 ? (Enemy{1, 1}) : (Enemy{2, 2}));
  }
}

}  // namespace
