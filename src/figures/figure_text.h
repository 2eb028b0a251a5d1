// How figures read in the text printers of every command (compare, sweep):
// the pieces two printers would otherwise each write their own of.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// snprintf into a string, for numbers of at most a few dozen characters.
template <class... Values>
std::string formatted(const char* pattern, Values... values) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, values...);
  return buffer;
}

// A chance 0..1 as a percentage with one decimal, never a chance that is
// not certain as 100% (">99.9%") nor a possible one as 0% ("<0.1%").
std::string percentText(double chance);

// How far kill chances can be off (a fraction, 0..1), in percentage points
// rounded up to the hundredth, never below 0.01: "0.22 pts"; "exact" for 0.
std::string boundText(double bound);

// An enemy's hit points as a title says them: "1000", "8.82e+20".
std::string hitPointsText(double hitPoints);

// The word a table shows for a kill figure of a set-up whose hits never do
// damage, in every command, and the note under a table that shows it.
inline constexpr std::string_view neverWord = "never";
inline constexpr std::string_view neverNote =
    "never: no hit does damage, so the enemy is never killed";
