#include "host/system_clock.h"

#include <time.h>

#include <algorithm>

namespace {

constexpr std::uint32_t secondsPerDay = 86400;
constexpr long nanosecondsPerHundredth = 10000000;

}  // namespace

SystemClock::SystemClock() {
  // The first local time otherwise loads the zone, tens of microseconds of
  // file reading and parsing inside the run's first clock reading.
  tzset();
}

Single SystemClock::clockSeconds() {
  // Through the C library (not a raw system call), so that a preloaded
  // time-faking library sees the call.
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
    now = timespec{};
  }
  // Unsigned: a time before the window's start falls outside it too.
  if (now.tv_sec == windowSecond_ && static_cast<unsigned long>(now.tv_nsec - windowStart_) <
                                         static_cast<unsigned long>(nanosecondsPerHundredth)) {
    return windowReading_;
  }
  return readingFor(now);
}

Single SystemClock::readingFor(const timespec& now) {
  if (now.tv_sec != cachedSecond_) {
    cachedSecond_ = now.tv_sec;
    tm local{};
    if (localtime_r(&now.tv_sec, &local) != nullptr) {
      // A leap second (tm_sec 60) is held at 59 so that the count of the day
      // never passes 23:59:59.99.
      const int second = std::clamp(local.tm_sec, 0, 59);
      cachedSecondsOfDay_ =
          static_cast<std::uint32_t>((local.tm_hour * 60 + local.tm_min) * 60 + second);
    } else {
      // No local time to be had: the time of day in universal time.
      const std::time_t dayPart = now.tv_sec % static_cast<std::time_t>(secondsPerDay);
      cachedSecondsOfDay_ = static_cast<std::uint32_t>(
          dayPart < 0 ? dayPart + static_cast<std::time_t>(secondsPerDay) : dayPart);
    }
  }
  // Finer fractions of a second are dropped, not rounded.
  const long hundredths = std::clamp(now.tv_nsec / nanosecondsPerHundredth, 0L, 99L);
  windowSecond_ = now.tv_sec;
  windowStart_ = hundredths * nanosecondsPerHundredth;
  windowReading_ =
      secondsFromHundredths(cachedSecondsOfDay_ * 100 + static_cast<std::uint32_t>(hundredths));
  return windowReading_;
}
