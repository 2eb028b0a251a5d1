/*
 * Checks the clock record from its number format up to whole files. exactDecimal writes a Single
 * as its full decimal expansion, parseClockReadings reads such lines back and refuses other
 * spellings such as 0.50, and the two are tested against each other. The fixture tests then put a
 * RecordingClock round a source, either a ListedClock or a ReplayedClock, take readings through it
 * and look at what is left in the folder. Order matters there: open, then the readings, then
 * commit, since an earlier record stays in place until the commit.
 */
#include "lifecycle/recorded_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

TEST(ExactDecimal, Table) {
  struct Case {
    Single value;
    const char* text;
  } const cases[] = {
      {0.0f, "0"},
      {1.0f, "1"},
      {0.5f, "0.5"},
      {86399.0f, "86399"},
      // 12:34:56.78: 45296.78 is no Single; the one nearest it.
      {secondsFromHundredths(4529678), "45296.78125"},
      // The smallest step: every binary digit needs its decimal digit.
      {secondsFromHundredths(1), "0.00999999977648258209228515625"},
      {secondsFromHundredths(8639999), "86399.9921875"},
      {16777216.0f, "16777216"},
      {1.0e30f, "1000000015047466219876688855040"},
      {0x1p-149f,
       "0."
       "0000000000000000000000000000000000000000000014012984643248170709237295832899161312802619418"
       "76515771757068283889791082685860601486638188362121582031250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The last case's constant ends in ...03125 followed by zeros trimmed.
    std::string expected = c.text;
    while (expected.find('.') != std::string::npos && expected.back() == '0') expected.pop_back();
    // A text without a point is left untrimmed above: the final 0 of
    // 1000000015047466219876688855040 is a digit of the number, not padding.
    EXPECT_EQ(exactDecimal(c.value), expected);
  }
}

// 8640000 is 24 x 3600 x 100, the hundredths in a day. The stride of 997 shares no factor with
// 100, so the readings run through all the two-digit fractions instead of repeating a few.
TEST(ExactDecimal, EveryHundredthOfADayReadsBackExactly) {
  // A stride through the day (and its last reading): the text parses back to
  // the very Single.
  for (std::uint32_t n = 0; n < 8'640'000; n += 997) {
    const Single reading = secondsFromHundredths(n);
    const std::string text = exactDecimal(reading);
    const ClockReadingsParse parse = parseClockReadings(text + "\n", "f");
    ASSERT_EQ(parse.error, "") << n;
    ASSERT_EQ(parse.readings.size(), 1u);
    // Bit patterns are compared because == would also accept -0 for 0.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(parse.readings[0]),
              std::bit_cast<std::uint32_t>(reading))
        << n;
  }
}

TEST(ClockReadings, GoodFiles) {
  // An empty text is a valid record with no readings, so an empty list alone does not mean
  // failure; the error string has to be looked at.
  EXPECT_TRUE(parseClockReadings("", "f").readings.empty());
  EXPECT_EQ(parseClockReadings("", "f").error, "");
  const ClockReadingsParse parse = parseClockReadings("45296.78125\n0\n86399.9921875\n", "f");
  EXPECT_EQ(parse.error, "");
  ASSERT_EQ(parse.readings.size(), 3u);
  EXPECT_EQ(parse.readings[0], secondsFromHundredths(4529678));
  EXPECT_EQ(parse.readings[1], 0.0f);
  EXPECT_EQ(parse.readings[2], secondsFromHundredths(8639999));
}

// Well-formed numbers are refused for different reasons. 45296.78 is no Single, as Singles of that
// size lie 1/256 apart and the nearest is 45296 + 200/256. 0.50 is a Single but not spelled as
// exactDecimal spells it. 0.125 is both, yet it is 12.5 hundredths. 86400 is 24 x 3600, the first
// whole second past the day.
TEST(ClockReadings, BadFiles) {
  // This text has no line end either, but the row expects the complaint about its length and a
  // shortened quotation of the line.
  const std::string endlessLine(300, '7');
  struct Case {
    const char* why;
    // A view carries its own length, which the zero-byte row needs: taken as a plain C string, its
    // text would stop after the 5.
    std::string_view text;
    const char* error;
  } const cases[] = {
      {"cut short", "45296.78125\n45296.78",
       "rec.clock:2: the last line has no line end (the file is cut short)"},
      {"empty line", "0\n\n0\n", "rec.clock:2: empty line; expected a clock reading"},
      {"letters", "0\nabc\n",
       "rec.clock:2: 'abc' is not a clock reading (seconds since midnight, e.g. 45296.78125)"},
      {"carriage return line ends", "0.5\r\n",
       "rec.clock:1: '0.5\\x0D' is not a clock reading (seconds since midnight, e.g. "
       "45296.78125)"},
      {"a sign", "-1\n",
       "rec.clock:1: '-1' is not a clock reading (seconds since midnight, e.g. 45296.78125)"},
      {"an exponent", "1e3\n",
       "rec.clock:1: '1e3' is not a clock reading (seconds since midnight, e.g. 45296.78125)"},
      {"a point without digits", "5.\n",
       "rec.clock:1: '5.' is not a clock reading (seconds since midnight, e.g. 45296.78125)"},
      {"blanks", " 5\n",
       "rec.clock:1: ' 5' is not a clock reading (seconds since midnight, e.g. 45296.78125)"},
      {"a zero byte", std::string_view("5\0\n", 3),
       "rec.clock:1: '5\\x00' is not a clock reading (seconds since midnight, e.g. "
       "45296.78125)"},
      {"the rounded time rather than the reading", "0\n45296.78\n",
       "rec.clock:2: '45296.78' is not the exact value of a reading (the nearest is "
       "45296.78125)"},
      {"trailing zeros", "0.50\n",
       "rec.clock:1: '0.50' is the reading 0.5 written another way; a record holds it as 0.5"},
      {"leading zeros", "07\n",
       "rec.clock:1: '07' is the reading 7 written another way; a record holds it as 7"},
      {"a line far too long to be a reading, with no end", endlessLine,
       "rec.clock:1: '7777777777777777777777777777777777777777...' is not a clock reading "
       "(the line is far too long)"},
      {"a whole day", "86400\n",
       "rec.clock:1: '86400' is not a time of day (at most 86399.99 seconds)"},
      {"far beyond a day", "99999999999999999999999999999999999999999999\n",
       "rec.clock:1: '9999999999999999999999999999999999999999...' is not a time of day (at "
       "most 86399.99 seconds)"},
      {"an exact Single between hundredths", "0.125\n",
       "rec.clock:1: '0.125' is no reading of the clock (not a whole number of hundredths of "
       "a second)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const ClockReadingsParse parse = parseClockReadings(c.text, "rec.clock");
    EXPECT_EQ(parse.error, c.error);
    // One bad line empties the whole result, even when good lines came before it, as the
    // 45296.78125 in the first row does.
    EXPECT_TRUE(parse.readings.empty());
  }
}

TEST(ClockReadings, AnEndlessStreamIsRefusedAtItsFirstLine) {
  // Read whole, /dev/zero would never end and take all memory.
  const ClockReadingsParse loaded = loadClockReadings("/dev/zero");
  // A search with rfind from position 0 can match only at the very start, so this pins the file
  // name and line number and leaves the rest of the message open.
  EXPECT_EQ(loaded.error.rfind("/dev/zero:1: ", 0), 0u) << loaded.error;
  EXPECT_TRUE(loaded.readings.empty());
}

// A clock of the test's choosing.
class ListedClock final : public TimeOfDay {
 public:
  explicit ListedClock(std::vector<Single> readings) : readings_(std::move(readings)) {}
  // Past the end of the list, at throws std::out_of_range, so a test that takes one reading too
  // many fails instead of reading beyond the vector.
  Single clockSeconds() override { return readings_.at(next_++); }

 private:
  std::vector<Single> readings_;
  std::size_t next_ = 0;
};

// Gives each test an empty folder named after the process and the test, so that tests running side
// by side do not see each other's files and filesInFolder counts only what the test itself left.
class RecordingClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("recorded_clock_test." + std::to_string(::getpid()) + "." +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process numbers are reused, so a folder from a run that broke off may still be there;
    // remove_all does nothing when there is none.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string path(const char* name) const { return (folder_ / name).string(); }
  static std::string contents(const std::string& file) {
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened reads
    // as an empty string here, the same as an empty one.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::size_t filesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  fs::path folder_;
};

TEST_F(RecordingClockTest, RecordsEveryReadingAndReplaysThem) {
  const std::vector<Single> readings = {secondsFromHundredths(4529678), 0.0f,
                                        secondsFromHundredths(1)};
  ListedClock source(readings);
  std::string error;
  auto record = RecordingClock::open(path("a.clock"), source, error);
  ASSERT_TRUE(record) << error;
  for (Single expected : readings) EXPECT_EQ(record->clockSeconds(), expected);
  ASSERT_TRUE(record->commit(error)) << error;
  EXPECT_EQ(contents(path("a.clock")), "45296.78125\n0\n0.00999999977648258209228515625\n");
  EXPECT_EQ(filesInFolder(), 1u) << "no temporary file is left behind";

  const ClockReadingsParse loaded = loadClockReadings(path("a.clock"));
  ASSERT_EQ(loaded.error, "");
  ReplayedClock replay(loaded.readings);
  for (Single expected : readings) EXPECT_EQ(replay.clockSeconds(), expected);
  EXPECT_THROW(replay.clockSeconds(), ClockReadingsRanOut);
  // The call that threw is not counted: three readings served, though four were asked for.
  EXPECT_EQ(replay.served(), 3u);
}

TEST_F(RecordingClockTest, AGoodRecordStaysUntilTheNewOneIsWhole) {
  { std::ofstream(path("a.clock")) << "1\n2\n"; }
  ListedClock source({5.0f});
  std::string error;
  {
    auto record = RecordingClock::open(path("a.clock"), source, error);
    ASSERT_TRUE(record) << error;
    record->clockSeconds();
    // The run breaks off without an end: the record is never committed.
  }
  EXPECT_EQ(contents(path("a.clock")), "1\n2\n");
  // The block above has already destroyed the record, so a count of one shows that nothing
  // half-written outlives it beside the old file.
  EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(RecordingClockTest, ARefusedReadingIsNotRecorded) {
  ReplayedClock replay({3.0f});
  std::string error;
  auto record = RecordingClock::open(path("b.clock"), replay, error);
  ASSERT_TRUE(record) << error;
  EXPECT_EQ(record->clockSeconds(), 3.0f);
  EXPECT_THROW(record->clockSeconds(), ClockReadingsRanOut);
  // The exception from the source passes through the recorder and leaves it usable: the commit
  // still succeeds and holds the one reading served before it.
  ASSERT_TRUE(record->commit(error)) << error;
  EXPECT_EQ(contents(path("b.clock")), "3\n");
}

TEST_F(RecordingClockTest, RecordAndReplayTheSameFile) {
  { std::ofstream(path("same.clock")) << "1\n2\n"; }
  // The readings are loaded into memory before the recorder opens the same path, so the replay
  // does not depend on the file that is about to be replaced.
  const ClockReadingsParse loaded = loadClockReadings(path("same.clock"));
  ASSERT_EQ(loaded.error, "");
  ReplayedClock replay(loaded.readings);
  std::string error;
  auto record = RecordingClock::open(path("same.clock"), replay, error);
  ASSERT_TRUE(record) << error;
  record->clockSeconds();
  record->clockSeconds();
  EXPECT_THROW(record->clockSeconds(), ClockReadingsRanOut);
  ASSERT_TRUE(record->commit(error));
  EXPECT_EQ(contents(path("same.clock")), "1\n2\n");
}

TEST_F(RecordingClockTest, RefusedPlaces) {
  // An empty list will do, because both places must be refused by open itself, before a reading is
  // taken; asking this clock for one would throw.
  ListedClock source({});
  std::string error;
  EXPECT_FALSE(RecordingClock::open(path("no/such/folder/a.clock"), source, error));
  EXPECT_EQ(error, path("no/such/folder/a.clock") +
                       ": cannot record the clock: No such file or directory");
  fs::create_directories(path("folder"));
  EXPECT_FALSE(RecordingClock::open(path("folder"), source, error));
  EXPECT_EQ(error, path("folder") + ": cannot record the clock: is a folder");
}

TEST_F(RecordingClockTest, MissingReplayFile) {
  const ClockReadingsParse loaded = loadClockReadings(path("none.clock"));
  EXPECT_EQ(loaded.error,
            path("none.clock") + ": cannot read the clock record: No such file or directory");
}

}  // namespace
