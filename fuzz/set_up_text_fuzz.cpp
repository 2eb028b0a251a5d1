// Arbitrary bytes as a set-up argument on the command line (the set-up's
// file has a target of its own, set_up_file_fuzz).
//
// Invariants checked:
//  - an accepted inline set-up printed with inlineText (and its label) reads
//    back as the same set-up, and its label is a good name;
//  - every refusal is one line that holds no control byte (outside text is
//    quoted visibly), whatever bytes came in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invariants.h"
#include "setups/set_up_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  std::string error;
  const std::optional<InlineSetUp> parsed = parseInlineSetUp(input, error);
  if (parsed) {
    require(parsed->label.empty() || isGoodName(parsed->label), "label is not a good name", input);
    const std::string printed =
        (parsed->label.empty() ? "" : parsed->label + "=") + inlineText(parsed->setUp);
    std::string again;
    const std::optional<InlineSetUp> reread = parseInlineSetUp(printed, again);
    require(reread.has_value(), "printed set-up does not read back", input);
    require(reread->setUp == parsed->setUp && reread->label == parsed->label,
            "printed set-up reads back differently", input);
  } else {
    require(!error.empty() && !holdsControl(error), "inline error not one visible line", input);
  }

  return 0;
}
