// The file of one saved set-up, DIR/NAME.toml:
//   # damage-estimator set-up
//   mode = "weapon"
//   str = 60
//   min = 12.5
// Values are TOML numbers (integers where whole); a string value
// (min = "&H1F") is read by the forms' number rule, as is every number, so a
// file means what the same text typed as an answer means.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "setups/set_up.h"
#include "setups/set_up_text.h"

// Every field of the mode, 0s included, in the forms' order.
std::string setUpFileText(const SetUp& setUp);

struct SetUpFileParse {
  std::optional<SetUp> setUp;
  // The string values written with a '%' suffix (blow = "10%"), for the
  // warnings: the file means what the same answer means, 10.
  std::vector<WrittenValue> percentValues;
  // Else one line: "PATH:LINE:COLUMN: what is wrong" (PATH as given, outside
  // text quoted visibly); "PATH: ..." where no place can be named.
  std::string error;
};

// A missing mode, an unknown key, a field the mode lacks, a value that is not
// a number are all errors: a misspelt key silently read as 0 would change the
// set-up behind its owner's back.
SetUpFileParse parseSetUpFile(std::string_view text, std::string_view path);
