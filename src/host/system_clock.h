// The host's local time of day, read with clock_gettime(CLOCK_REALTIME) and
// localtime_r (so time-faking tools work), hundredths kept and finer
// fractions dropped.
#pragma once

#include <cstdint>
#include <ctime>

#include "numerics/clock_seconds.h"

class SystemClock final : public TimeOfDay {
 public:
  Single clockSeconds() override;

 private:
  // Breaking the time into hours, minutes and seconds is done only when the
  // second changes: a run reads the clock 30,000 times.
  std::time_t cachedSecond_ = -1;
  std::uint32_t cachedSecondsOfDay_ = 0;
  // Most of those readings fall in the same hundredth as the one before.
  std::uint32_t cachedHundredths_ = UINT32_MAX;
  Single cachedReading_ = 0;
};
