// Recording the clock readings of a session, and serving them back, so that a
// session replayed with the same answers gives the same hits bit for bit.
//
// The file holds one reading per line ("\n" ended): the exact decimal value of
// the Single that the clock gave, e.g. "45296.78125" for 12:34:56.78, since
// 45296.78 itself is no Single. Nothing else: no header, no blank lines. A
// session that never ran a simulation records an empty file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/clock_seconds.h"

// The exact decimal expansion of a finite, non-negative Single: digits, and a
// point with the fraction digits when there is a fraction; no exponent, no
// trailing zeros.
std::string exactDecimal(Single value);

struct ClockReadingsParse {
  std::vector<Single> readings;
  std::string error;  // "FILE:LINE: message" when the text is no clock record
};

// Pure: the readings in `text`, the contents of the file `fileName`. Each line
// must be the exact decimal of a reading the clock can give: N / 100 seconds
// rounded to a Single, for N = 0 .. 8,639,999.
ClockReadingsParse parseClockReadings(std::string_view text, std::string_view fileName);

// Reads and parses the file as it comes, stopping at the first line that is
// no reading: an endless or binary stream (/dev/zero, a pipe) is refused
// rather than read whole. A file that cannot be read gives
// "FILE: cannot read the clock record: <reason>".
ClockReadingsParse loadClockReadings(const std::string& fileName);

// Thrown by ReplayedClock when a reading is asked for after the last one.
struct ClockReadingsRanOut {
  std::size_t served = 0;
};

class ReplayedClock final : public TimeOfDay {
 public:
  explicit ReplayedClock(std::vector<Single> readings) : readings_(std::move(readings)) {}
  // The next recorded reading; throws ClockReadingsRanOut after the last.
  Single clockSeconds() override;
  std::size_t served() const { return next_; }

 private:
  std::vector<Single> readings_;
  std::size_t next_ = 0;
};

// Passes `source`'s readings on and writes each one to a temporary file beside
// FILE. commit() renames it over FILE, so FILE is only ever replaced by a
// whole record; a run that never commits (killed by a signal) leaves FILE as
// it was.
class RecordingClock final : public TimeOfDay {
 public:
  // nullopt, and `error` set to "FILE: message", when the temporary file
  // cannot be created (e.g. the folder does not exist or is not writable).
  static std::optional<RecordingClock> open(const std::string& fileName, TimeOfDay& source,
                                            std::string& error);
  RecordingClock(RecordingClock&& other) noexcept;
  RecordingClock& operator=(RecordingClock&&) = delete;
  ~RecordingClock() override;  // removes the temporary file if not committed

  // Reads `source` first: a reading that `source` refuses (a replay that ran
  // out) is not recorded.
  Single clockSeconds() override;

  // Writes out, syncs and renames over FILE. False, with `error` set to
  // "FILE: message", when any of it failed; the temporary file is removed.
  // Does nothing after the first call.
  bool commit(std::string& error);

 private:
  RecordingClock(std::string fileName, std::string tempName, std::FILE* file,
                 TimeOfDay& source)
      : fileName_(std::move(fileName)), tempName_(std::move(tempName)), file_(file),
        source_(&source) {}

  std::string fileName_;
  std::string tempName_;
  std::FILE* file_ = nullptr;
  TimeOfDay* source_ = nullptr;
  bool writeFailed_ = false;
  bool done_ = false;
};
