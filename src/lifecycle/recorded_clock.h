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

#include "host/atomic_file.h"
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

// Passes `source`'s readings on and writes each one to FILE through
// host/atomic_file.h: a regular FILE is only ever replaced by a whole record
// (its mode, owner and links kept as that header says), a device or FIFO is
// written through, a folder refused; a run that never commits (killed by a
// signal) leaves FILE as it was and no temporary file behind.
class RecordingClock final : public TimeOfDay {
 public:
  // nullopt, and `error` set to "FILE: cannot record the clock: reason",
  // when FILE cannot be written (e.g. the folder does not exist or is not
  // writable, FILE is a folder).
  static std::optional<RecordingClock> open(const std::string& fileName, TimeOfDay& source,
                                            std::string& error);
  RecordingClock(RecordingClock&& other) noexcept = default;
  RecordingClock& operator=(RecordingClock&&) = delete;
  ~RecordingClock() override = default;  // the file's own end: nothing saved

  // Reads `source` first: a reading that `source` refuses (a replay that ran
  // out) is not recorded.
  Single clockSeconds() override;

  // Makes the record FILE's contents. False, with `error` set to
  // "FILE: could not be saved: reason", when any of it failed; `notice` says
  // what a save that stands left behind (AtomicFile::commit). Later calls
  // give the first call's result.
  bool commit(std::string& error, std::string* notice = nullptr);

 private:
  RecordingClock(AtomicFile file, TimeOfDay& source) : file_(std::move(file)), source_(&source) {}

  AtomicFile file_;
  TimeOfDay* source_ = nullptr;
};
