#include <gtest/gtest.h>
#include <time.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ctime>

#include "host/system_clock.h"
#include "numerics/clock_seconds.h"

namespace {

constexpr std::uint32_t hundredthsPerDay = 8'640'000;

// |N - 100 c| in exact arithmetic: c has 24 significant bits, so 100 c is
// exact in an Extended, and so is the difference.
Extended distanceTimes100(std::uint32_t n, Single c) {
  return std::fabs(static_cast<Extended>(n) - 100.0L * static_cast<Extended>(c));
}

TEST(SecondsFromHundredths, DocumentedReadings) {
  struct Case {
    std::uint32_t hundredths;
    std::uint32_t bits;
    const char* why;
  } cases[] = {
      {0, 0x00000000, "00:00:00.00"},
      {1, 0x3C23D70A, "00:00:00.01"},
      {((12 * 60 + 34) * 60 + 56) * 100 + 78, 0x4730F0C8, "12:34:56.78 is 45296.78125"},
      {12 * 3600 * 100, 0x4728C000, "12:00:00.00"},
      {12 * 3600 * 100 + 1, 0x4728C003, "12:00:00.01"},
      {hundredthsPerDay - 1, 0x47A8BFFF, "23:59:59.99 is 86399.9921875"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(secondsFromHundredths(c.hundredths)), c.bits);
  }
}

TEST(SecondsFromHundredths, NearestSingleForEveryHundredthOfTheDay) {
  for (std::uint32_t n = 0; n < hundredthsPerDay; ++n) {
    const Single c = secondsFromHundredths(n);
    // Agrees with a binary64 division rounded to Single...
    ASSERT_EQ(c, static_cast<Single>(n / 100.0)) << n;
    // ...and no neighbouring Single is nearer to the exact quotient.
    const Extended distance = distanceTimes100(n, c);
    ASSERT_LE(distance, distanceTimes100(n, std::nextafter(c, 1e9f))) << n;
    ASSERT_LE(distance, distanceTimes100(n, std::nextafter(c, -1e9f))) << n;
  }
}

// The hundredths of the local day at `when`, as the clock should read it.
std::uint32_t localHundredths(const timespec& when) {
  tm local{};
  localtime_r(&when.tv_sec, &local);
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + second) * 100 +
                                    when.tv_nsec / 10'000'000);
}

timespec now() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return t;
}

TEST(SystemClock, ReadingsLieBetweenTheHostTimesAroundThemAcrossSeconds) {
  // Readings for a little over a second, so that at least one change of the
  // second is seen by the clock's cached breakdown.
  SystemClock clock;
  const timespec start = now();
  int secondsSeen = 0;
  std::time_t lastSecond = start.tv_sec;
  while (secondsSeen < 2) {
    const timespec before = now();
    const Single reading = clock.clockSeconds();
    const timespec after = now();
    if (after.tv_sec != lastSecond) {
      ++secondsSeen;
      lastSecond = after.tv_sec;
    }
    const std::uint32_t low = localHundredths(before);
    const std::uint32_t high = localHundredths(after);
    if (high < low) continue;  // midnight passed in between
    ASSERT_GE(reading, secondsFromHundredths(low));
    ASSERT_LE(reading, secondsFromHundredths(high));
    ASSERT_GE(reading, 0.0f);
    ASSERT_LT(reading, 86400.0f);
  }
}

TEST(SystemClock, EveryReadingIsAWholeNumberOfHundredths) {
  SystemClock clock;
  for (int i = 0; i < 1000; ++i) {
    const Single reading = clock.clockSeconds();
    const auto n = static_cast<std::uint32_t>(std::lround(static_cast<double>(reading) * 100.0));
    ASSERT_LT(n, hundredthsPerDay);
    ASSERT_EQ(secondsFromHundredths(n), reading);
  }
}

}  // namespace
