/*
 * Ranks known names by their closeness to a typed word and puts the result into words for a
 * message. Both closeNames overloads hand their list to closest, which looks for near misses with
 * editDistance first and for shared beginnings only when there are none. didYouMean passes what
 * was found to didYouMeanText, so finding nothing ends as an empty text. No state is kept between
 * calls.
 */
#include "console/suggestions.h"

#include <algorithm>
#include <numeric>

namespace {

// Folds A to Z alone, whatever the locale; other bytes compare as they are.
char folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWith(std::string_view text, std::string_view start) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (folded(text[i]) != folded(start[i])) return false;
  }
  return true;
}

int allowedEdits(std::size_t length) { return length <= 5 ? 1 : length <= 9 ? 2 : 3; }

std::vector<std::string> closest(std::string_view typed, std::vector<std::string_view> candidates) {
  if (typed.empty()) return {};
  for (std::string_view c : candidates) {
    // This match is exact: a word that differs from a name only in case goes on, gets 0 edits and
    // is suggested.
    if (c == typed) return {};
  }
  const int allowed = allowedEdits(typed.size());
  // Starting at the limit lets names exactly that far away in; a later name with fewer edits
  // throws out those found before it.
  int fewest = allowed;
  std::vector<std::string> found;
  for (std::string_view c : candidates) {
    const int edits = editDistance(typed, c);
    if (edits > allowed) continue;
    // A word of one or two letters changed whole is no slip ("w" for "ac").
    if (edits >= static_cast<int>(std::min(typed.size(), c.size()))) continue;
    if (edits < fewest) {
      fewest = edits;
      found.clear();
    }
    if (edits == fewest && std::find(found.begin(), found.end(), c) == found.end()) {
      found.emplace_back(c);
    }
  }
  // Beginnings count only now: "req" is 4 edits from "req-str", over its limit of 1, yet it starts
  // that name.
  if (!found.empty()) return found;
  for (std::string_view c : candidates) {
    const bool starts = typed.size() >= 3 && startsWith(c, typed);
    const bool started = c.size() >= 3 && startsWith(typed, c);
    if ((starts || started) && std::find(found.begin(), found.end(), c) == found.end()) {
      found.emplace_back(c);
    }
  }
  return found;
}

}  // namespace

std::string didYouMeanText(std::span<const std::string> names) {
  if (names.empty()) return {};
  std::string text = "did you mean ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " or " : ", ";
    text += names[i];
  }
  return text + "?";
}

int editDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: rows of the table for a[..i-2], a[..i-1], a[..i].
  const std::size_t n = b.size();
  std::vector<int> before(n + 1);
  std::vector<int> last(n + 1);
  std::vector<int> row(n + 1);
  // Row 0: the first j letters of b are j insertions away from an empty text.
  std::iota(last.begin(), last.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= n; ++j) {
      const bool same = folded(a[i - 1]) == folded(b[j - 1]);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
      // For "swrod" and "sword" this holds at i = 4, j = 4: before[2] is 0 for "sw" against "sw",
      // so the swap costs 1.
      if (i > 1 && j > 1 && folded(a[i - 1]) == folded(b[j - 2]) &&
          folded(a[i - 2]) == folded(b[j - 1])) {
        row[j] = std::min(row[j], before[j - 2] + 1);
      }
    }
    // Rotates the three rows without copying; the oldest becomes `row`, whose stale values the
    // next pass overwrites from the left.
    before.swap(last);
    last.swap(row);
  }
  return last[n];
}

std::vector<std::string> closeNames(std::string_view typed,
                                    std::span<const std::string_view> candidates) {
  return closest(typed, {candidates.begin(), candidates.end()});
}

std::vector<std::string> closeNames(std::string_view typed,
                                    std::span<const std::string> candidates) {
  // The vector only views the caller's strings; closest returns copies.
  return closest(typed, {candidates.begin(), candidates.end()});
}

std::string didYouMean(std::string_view typed, std::span<const std::string_view> candidates) {
  return didYouMeanText(closeNames(typed, candidates));
}

std::string didYouMean(std::string_view typed, std::span<const std::string> candidates) {
  return didYouMeanText(closeNames(typed, candidates));
}

std::string nameList(std::span<const std::string> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}
