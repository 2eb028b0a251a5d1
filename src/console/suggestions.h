// "Did you mean ...?": the names a mistyped word was most likely meant as,
// for every message that refuses a name the program knows a list of (a
// command, an option, a field, a mode, a format, a figure, a saved name).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The edits between `a` and `b`, letters compared without their case: a
// letter inserted, dropped, changed, or two neighbours swapped (each one
// edit: "swrod" is one from "sword").
int editDistance(std::string_view a, std::string_view b);

// The candidates `typed` is likeliest a slip for: those fewest edits away,
// when that is few for the word's length (one up to 5 letters, two up to 9,
// three beyond); else those that `typed` is the start of, or that are the
// start of it, at least 3 letters long ("req" for "req-str", "strength"
// for "str"). In the candidates' order; empty when none is close, and when
// `typed` is one of them as it stands.
std::vector<std::string> closeNames(std::string_view typed,
                                    std::span<const std::string_view> candidates);
std::vector<std::string> closeNames(std::string_view typed,
                                    std::span<const std::string> candidates);

// "did you mean compare?", "did you mean req-str or req-agi?"; empty when
// none is close. Outside text never reaches it: the names are the
// program's own or names that keep the name rules.
std::string didYouMean(std::string_view typed, std::span<const std::string_view> candidates);
std::string didYouMean(std::string_view typed, std::span<const std::string> candidates);

// "did you mean NAME?" for names found some other way (closeNames), each
// written as the message is to show it; empty for none.
std::string didYouMeanText(std::span<const std::string> names);

// "a, b and c": names as a message lists them.
std::string nameList(std::span<const std::string> names);
