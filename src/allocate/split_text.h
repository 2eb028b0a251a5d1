// How the splits and their figures read in allocate's printers: the words
// the text, CSV and JSON share.
#pragma once

#include <optional>
#include <string>

#include "allocate/allocate_evaluation.h"

// "str +12, agi +28".
std::string splitWords(const AllocateRequest& request, const Split& split);

// The goal's figure as text: a chance as a percentage, hits as a whole
// number, damage with 2 decimals; "not reached" (hits) and "never" (hits
// to kill) where there is none.
std::string goalText(const AllocateRequest& request, const std::optional<double>& goal);

// "hits for a 90% kill against 1000 hit points", "expected damage".
std::string goalWords(const AllocateRequest& request);
