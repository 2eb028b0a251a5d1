// Arbitrary bytes as a saved set-up's file (DIR/NAME.toml), as a user may
// have edited it by hand.
//
// Invariants checked:
//  - an accepted file written again with setUpFileText reads back as the same
//    set-up, and the text written is the same when written again;
//  - every refusal is one line that holds no control byte (outside text is
//    quoted visibly) and names the file, whatever bytes came in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invariants.h"
#include "setups/set_up_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const SetUpFileParse file = parseSetUpFile(input, "dir/fuzz.toml");
  if (!file.setUp) {
    require(!file.error.empty() && !holdsControl(file.error), "error not one visible line", input);
    require(file.error.starts_with("dir/fuzz.toml:"), "error does not name the file", input);
    return 0;
  }
  require(file.error.empty(), "an accepted file with an error", input);
  const std::string written = setUpFileText(*file.setUp);
  const SetUpFileParse reread = parseSetUpFile(written, "dir/fuzz.toml");
  require(reread.setUp.has_value(), "written file does not read back", input);
  require(*reread.setUp == *file.setUp, "written file reads back differently", input);
  require(setUpFileText(*reread.setUp) == written, "written twice, two texts", input);
  return 0;
}
