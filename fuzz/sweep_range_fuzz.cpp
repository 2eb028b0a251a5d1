// Arbitrary bytes as a sweep's range, FIELD=FROM..TO[:STEP] or
// FIELD+=FROM..TO[:STEP].
//
// Invariants checked:
//  - an accepted range has 1 to sweepValueLimit values, rising strictly
//    from FROM and never above TO, value i being FROM + i * STEP rounded
//    once to a Single (Extended in between), all finite;
//  - the range written back with the field's name ("+" after it when
//    relative) and valueText reads as the same range;
//  - every refusal is one line that holds no control byte and names the
//    range as given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invariants.h"
#include "numerics/float_settings.h"
#include "setups/set_up_text.h"
#include "sweep/sweep_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool settled = (establishFloatSettings(), true);
  (void)settled;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<SweepRange> range = parseSweepRange(input, error);
  if (!range) {
    require(!error.empty() && !holdsControl(error), "error not one visible line", input);
    require(error.starts_with("sweep range '"), "error does not name the range", input);
    return 0;
  }
  const std::vector<Single>& values = range->values;
  require(!values.empty() && values.size() <= static_cast<std::size_t>(sweepValueLimit),
          "number of values out of bounds", input);
  require(values.front() == range->from, "the first value is not FROM", input);
  require(range->step > 0, "a step not above 0", input);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const Extended exact = static_cast<Extended>(range->from) +
                           static_cast<Extended>(i) * static_cast<Extended>(range->step);
    require(values[i] == static_cast<Single>(exact), "value i is not FROM + i * STEP", input);
    require(__builtin_isfinite(values[i]) && values[i] <= range->to, "a value above TO", input);
    require(i == 0 || values[i] > values[i - 1], "values that do not rise", input);
  }

  const std::string again = std::string(fieldName(range->field)) + (range->relative ? "+=" : "=") +
                            valueText(range->from) + ".." + valueText(range->to) + ":" +
                            valueText(range->step);
  std::string againError;
  const std::optional<SweepRange> reread = parseSweepRange(again, againError);
  require(reread.has_value(), "the range written back is refused", input);
  require(reread->field == range->field && reread->relative == range->relative &&
              reread->values == values,
          "the range written back reads differently", input);
  return 0;
}
