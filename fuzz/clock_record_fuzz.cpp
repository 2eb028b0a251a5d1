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
#include <string>
#include <string_view>

#include "invariants.h"
#include "lifecycle/recorded_clock.h"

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
