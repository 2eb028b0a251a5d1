// What in a set-up is probably not meant. The figures take every value as
// it stands, as the dialogue does; these only say what a player may not
// expect of them.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "setups/set_up.h"
#include "setups/set_up_text.h"

// One line each, without the program's name:
//   min (30) is above max (10): the damage is still rolled between them
//   blow: '10%' is read as 10: % marks a whole number, not a percentage
//   req-str (80) is above str (60): the strength bonus is negative and lowers every hit
// `percentValues` are the values written with a '%' suffix, wherever the
// set-up was written (inline, in a what-if, in its file).
std::vector<std::string> setUpWarnings(const SetUp& setUp,
                                       std::span<const WrittenValue> percentValues);
