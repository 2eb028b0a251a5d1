// Random bytes as redirected standard input to the whole dialogue, with a
// clock that ticks by itself. Every run must end in one of the program's own
// ways (a normal end, a run-time error the dialogue can raise, a break) with
// the end's text written; nothing else may escape, crash or hang.
//
// The first byte picks the console: output redirected to a byte stream, or
// kept in the screen's cells (both kinds of output paths get exercised).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "errors/run_time_error.h"
#include "estimator/dialogue_driver.h"
#include "host/standard_streams.h"
#include "lifecycle/end_report.h"
#include "lifecycle/end_sequence.h"
#include "numerics/clock_seconds.h"
#include "numerics/float_settings.h"
#include "numerics/random_source.h"

namespace {

class BytesAsKeys final : public KeySource {
 public:
  BytesAsKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::optional<Key> readKey() override {
    if (next_ >= size_) return std::nullopt;
    return keyForInputByte(data_[next_++]);
  }
  bool keyWaiting() override { return next_ < size_; }
  void discardTypeAhead() override { next_ = size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

// Moves on by one hundredth every 7 readings, so runs see both repeated and
// fresh seeds; wraps at midnight like the real clock.
class TickingClock final : public TimeOfDay {
 public:
  explicit TickingClock(std::uint32_t start) : hundredths_(start % 8'640'000) {}
  Single clockSeconds() override {
    if (++reads_ % 7 == 0) hundredths_ = (hundredths_ + 1) % 8'640'000;
    return secondsFromHundredths(hundredths_);
  }

 private:
  std::uint32_t hundredths_;
  std::uint32_t reads_ = 0;
};

class StringSink final : public ByteSink {
 public:
  void writeBytes(std::string_view bytes) override {
    // A session's transcript is bounded by its input; keep memory flat anyway.
    if (text.size() < (1u << 20)) text.append(bytes);
  }
  void flush() override {}
  std::string text;
};

bool isEndOfTheDialogue(const ProgramEnd& end) {
  switch (end.reason) {
    case EndReason::normal:
    case EndReason::breakKey:
      return true;
    case EndReason::runTimeError:
      // Overflow from the formulas and the end of the input are the only
      // errors a session can meet.
      return end.number == ErrorNumber::overflow || end.number == ErrorNumber::inputPastEndOfFile;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  establishFloatSettings();
  const bool redirectOutput = (data[0] & 1) != 0;

  BytesAsKeys keys(data + 1, size - 1);
  StringSink sink;
  Console console;
  console.keys = &keys;
  console.inputRedirected = true;
  console.screen.outputRedirected = redirectOutput;
  if (redirectOutput) console.screen.stream = &sink;

  RandomSource random;
  TickingClock clock(static_cast<std::uint32_t>(data[0]) * 33'703u);
  // The driver holds the 10,001-slot hit table; keep it off the stack.
  static DialogueDriver* driver = nullptr;
  delete driver;
  driver = new DialogueDriver{console, random, clock, {}, {}};

  try {
    driver->run();
  } catch (const ProgramEnd& end) {
    if (!isEndOfTheDialogue(end)) std::abort();
    const int status = terminateProgram(console, end, std::chrono::milliseconds(0));
    if (status != exitStatusFor(end)) std::abort();
    if (redirectOutput && end.reason == EndReason::breakKey &&
        !std::string_view(sink.text).ends_with(breakText)) {
      std::abort();
    }
    return 0;
  }
  std::abort();  // run() never returns
}
