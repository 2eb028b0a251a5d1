// Arbitrary bytes as a clock record file (--clock-replay FILE).
//
// Invariants checked:
//  - an accepted record is exactly its readings' exact decimals, one a line,
//    each ended by a line feed (there is one way to write a record), and
//    each reading is one the clock can give;
//  - a refused one gives no readings and one line that holds no control
//    byte and names the file and the line at fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lifecycle/recorded_clock.h"

namespace {

void require(bool condition, const char* what, std::string_view input) {
  if (!condition) {
    std::fprintf(stderr, "clock record invariant broken: %s\ninput (%zu bytes): ", what,
                 input.size());
    for (std::size_t i = 0; i < input.size() && i < 512; ++i) {
      std::fprintf(stderr, "%02x ", static_cast<unsigned char>(input[i]));
    }
    std::fprintf(stderr, "\n");
    std::abort();
  }
}

bool holdsControl(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ClockReadingsParse parse = parseClockReadings(input, "fuzz.clock");
  if (!parse.error.empty()) {
    require(parse.readings.empty(), "readings beside an error", input);
    require(!holdsControl(parse.error), "error not one visible line", input);
    require(parse.error.starts_with("fuzz.clock:"), "error does not name the file", input);
    return 0;
  }
  std::string written;
  for (Single reading : parse.readings) {
    const auto hundredths = static_cast<std::uint32_t>(static_cast<double>(reading) * 100.0 + 0.5);
    require(hundredths <= 8'639'999 && secondsFromHundredths(hundredths) == reading,
            "a reading the clock cannot give", input);
    written += exactDecimal(reading) + "\n";
  }
  require(written == input, "the record is not its readings written out", input);
  return 0;
}
