/*
 * Reads a figure's name into a ChosenFigure and answers what the rest of the program asks about
 * it: its name and title, which direction is better, whether it needs hit points, and its value. A
 * caller parses first, passes the choice to askFor before the figures are worked out, and reads
 * the result with figureOf. Each kind is handled in several places below, so a new one has to be
 * added to them all.
 */
#include "figures/figure_choice.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "console/answer_rules.h"
#include "console/suggestions.h"
#include "console/visible_text.h"
#include "figures/figure_text.h"
#include "setups/set_up_text.h"

namespace {

// A whole number written in plain digits, nothing else.
std::optional<int> plainNumber(std::string_view text) {
  // Six digits fit an int with room to spare. Refusing a leading 0 leaves each number a single
  // spelling, so p05 is no figure. A minus sign still gets through from_chars, and the callers'
  // lower bound of 1 turns it away.
  if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
  int n = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
  // from_chars stops quietly at the first character it cannot use, so without the test of `end`
  // "12x" would pass as 12.
  if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string ordinal(int n) {
  const int tens = n % 100;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in every hundred: 11th and 112th, but 21st and 122nd.
  if (tens < 11 || tens > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

}  // namespace

std::optional<ChosenFigure> parseFigure(std::string_view text, std::string& error) {
  // The fixed names are matched before the patterns, as "hits-to-kill" also begins with the prefix
  // of hits-N.
  if (text == "expected") return ChosenFigure{FigureKind::expected, 0};
  if (text == "zero-chance") return ChosenFigure{FigureKind::zeroChance, 0};
  if (text == "hits-to-kill") return ChosenFigure{FigureKind::hitsToKill, 0};
  // Anything longer than a lone "p" that begins with p is judged as a percentile, so a misspelt
  // word with that letter gets this message and not the list of names.
  if (text.size() > 1 && text.front() == 'p') {
    const std::optional<int> n = plainNumber(text.substr(1));
    if (n && *n >= 1 && *n <= 99) return ChosenFigure{FigureKind::percentile, *n};
    error = "figure " + quotedText(text) + ": a percentile is p1 to p99";
    return std::nullopt;
  }
  constexpr std::string_view hitsFor = "hits-";
  if (text.starts_with(hitsFor) && text != "hits-to-kill") {
    const std::string_view number = text.substr(hitsFor.size());
    const AnswerOutcome<Single> outcome = numberRule(number);
    // An empty number is turned away here, whatever the number rule makes of it. The accepted
    // value goes into `percent`, and `n` stays 0.
    if (!number.empty() && outcome.accepted() && outcome.value() > 0 && outcome.value() < 100) {
      return ChosenFigure{FigureKind::hitsFor, 0, outcome.value()};
    }
    // A slip such as "hits-to-kil" also lands in this branch, so the one name it could have meant
    // is offered here.
    const std::string_view names[] = {"hits-to-kill"};
    std::string meant = didYouMean(text, names);
    if (!meant.empty()) meant = " (" + meant + ")";
    error =
        "figure " + quotedText(text) + ": N of hits-N is a number above 0 and below 100" + meant;
    return std::nullopt;
  }
  constexpr std::string_view within = "kill-within-";
  if (text.starts_with(within)) {
    const std::optional<int> k = plainNumber(text.substr(within.size()));
    if (k && *k >= 1 && *k <= 1000) return ChosenFigure{FigureKind::killWithin, *k};
    error = "figure " + quotedText(text) + ": K of kill-within-K is a whole number 1 to 1000";
    return std::nullopt;
  }
  // A slip in a name, or in the words before a number ("kill-withn-3").
  const std::size_t digits = text.find_last_not_of("0123456789") + 1;
  // The digits at the end, or nothing: "kill-withn-3" gives "3". For text made of digits alone
  // find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text is the number.
  const std::string number(text.substr(digits));
  std::vector<std::string> names = {"expected", "zero-chance", "hits-to-kill"};
  // The typed number is put into the candidate names, so that "kill-withn-3" is compared with
  // "kill-within-3" and differs by one letter only. pN joins them for one or two digits, as
  // percentiles end at 99.
  if (!number.empty()) {
    names.push_back(std::string(within) + number);
    names.push_back(std::string(hitsFor) + number);
    if (number.size() <= 2) names.push_back("p" + number);
  }
  std::string meant = didYouMean(text, std::span<const std::string>(names));
  if (!meant.empty()) meant += " ";
  error = "unknown figure " + quotedText(text) + " (" + meant +
          "figures: expected, p1 to p99, zero-chance, hits-to-kill, hits-N, kill-within-K)";
  return std::nullopt;
}

std::string figureName(const ChosenFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return "expected";
    case FigureKind::percentile:
      return "p" + std::to_string(figure.n);
    case FigureKind::zeroChance:
      return "zero-chance";
    case FigureKind::hitsToKill:
      return "hits-to-kill";
    case FigureKind::killWithin:
      return "kill-within-" + std::to_string(figure.n);
    case FigureKind::hitsFor:
      // `percent` was widened from a Single, so the cast back gives exactly the value the number
      // rule returned.
      return "hits-" + valueText(static_cast<Single>(figure.percent));
  }
  return "expected";
}

std::string figureTitle(const ChosenFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return "expected damage";
    case FigureKind::percentile:
      return ordinal(figure.n) + " percentile of damage";
    case FigureKind::zeroChance:
      return "chance of 0 damage";
    case FigureKind::hitsToKill:
      return "expected hits to kill";
    case FigureKind::killWithin:
      return "chance to kill within " + std::to_string(figure.n) +
             (figure.n == 1 ? " hit" : " hits");
    case FigureKind::hitsFor:
      return "hits for a " + valueText(static_cast<Single>(figure.percent)) + "% kill";
  }
  return "expected damage";
}

// These are the kinds that figureOf reads from the kill figures; the two lists have to agree.
bool needsEnemyHp(const ChosenFigure& figure) {
  return figure.kind == FigureKind::hitsToKill || figure.kind == FigureKind::killWithin ||
         figure.kind == FigureKind::hitsFor;
}

// Better::none is never returned, so a chosen figure always has a direction to be ranked by.
Better betterOf(const ChosenFigure& figure) {
  const bool fewer = figure.kind == FigureKind::zeroChance ||
                     figure.kind == FigureKind::hitsToKill || figure.kind == FigureKind::hitsFor;
  return fewer ? Better::lower : Better::higher;
}

bool isChance(const ChosenFigure& figure) {
  return figure.kind == FigureKind::zeroChance || figure.kind == FigureKind::killWithin;
}

// Sets one field and leaves the others alone, so different kinds can share a request. Two of the
// same kind cannot: after p5 and then p25 only 25 is left.
void askFor(const ChosenFigure& figure, FigureRequest& request) {
  if (figure.kind == FigureKind::percentile) request.percentile = figure.n;
  if (figure.kind == FigureKind::killWithin) request.killWithin = figure.n;
  if (figure.kind == FigureKind::hitsFor) request.hitsPercent = figure.percent;
}

// Comparing doubles exactly is sound here, as 50, 90 and 99 are held without rounding. Any other
// percentage returns hitsAsked without a check of which one it was worked out for, so the request
// must have carried the same `percent`.
std::optional<double> hitsReaching(const KillFigures& kill, double percent) {
  if (percent == 50) return kill.hits50;
  if (percent == 90) return kill.hits90;
  if (percent == 99) return kill.hits99;
  return kill.hitsAsked;
}

std::optional<double> figureOf(const HitFigures& figures, const ChosenFigure& figure) {
  switch (figure.kind) {
    case FigureKind::expected:
      return figures.expected;
    case FigureKind::percentile:
      // The percentile is not checked against figure.n; it is the one the request named, which is
      // why askFor must have been given this same figure.
      if (figures.percentile) return *figures.percentile;
      return std::nullopt;
    case FigureKind::zeroChance:
      return figures.zeroChance;
    case FigureKind::hitsToKill:
      if (figures.kill) return figures.kill->hitsToKill;
      return std::nullopt;
    case FigureKind::killWithin:
      if (figures.kill) return figures.kill->withinHits;
      return std::nullopt;
    case FigureKind::hitsFor:
      if (figures.kill) return hitsReaching(*figures.kill, figure.percent);
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<RecordNumber> figureRecord(const std::optional<double>& value,
                                         const ChosenFigure& figure) {
  if (!value) return std::nullopt;
  // figureOf hands every figure on as a double; this cast is what makes a percentile a Single
  // again in the records.
  if (figure.kind == FigureKind::percentile) return static_cast<Single>(*value);
  return *value;
}
