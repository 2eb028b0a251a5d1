// The host's local time of day, read with clock_gettime(CLOCK_REALTIME) and
// localtime_r (so time-faking tools work), hundredths kept and finer
// fractions dropped.
#pragma once

#include <cstdint>
#include <ctime>

#include "numerics/clock_seconds.h"

class SystemClock final : public TimeOfDay {
 public:
  // Reads the local time zone (TZ or the system's zone file) now, at start,
  // rather than at the run's first reading.
  SystemClock();
  Single clockSeconds() override;

 private:
  // The reading for a time within the current hundredth, worked out anew.
  Single readingFor(const timespec& now);

  // A run reads the clock 30,000 times, and nearly every reading falls in the
  // same hundredth of a second as the one before: that hundredth is kept as
  // a window (its second, and the nanoseconds where it starts) with its
  // reading, and a time inside it costs two comparisons.
  std::time_t windowSecond_ = -1;
  long windowStart_ = 0;
  Single windowReading_ = 0;
  // Breaking the time into hours, minutes and seconds is done only when the
  // second changes.
  std::time_t cachedSecond_ = -1;
  std::uint32_t cachedSecondsOfDay_ = 0;
};
