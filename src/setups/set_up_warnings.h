// What in a set-up is probably not meant. The figures take every value as
// it stands, as the dialogue does; these only say what a player may not
// expect of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setups/set_up.h"

// One line each, without the program's name:
//   min (30) is above max (10): the damage is still rolled between them
//   blow: '10%' is read as 10: % marks a whole number, not a percentage
//   req-str (80) is above str (60): the strength bonus is negative and lowers every hit
// `argument` is the set-up as it was given (inline text or a saved name):
// a '%' can only be seen in inline text.
std::vector<std::string> setUpWarnings(const SetUp& setUp, std::string_view argument);
