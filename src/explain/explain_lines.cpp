/*
 * Turns a worked-out explain result into words and table cells: a title, the steps of the hit, the
 * worth of a point and the field to raise first. It returns strings and prints nothing. The
 * numbers come from the result, apart from the span of the damage roll, which is worked out here.
 * The worth title and the worth table both ask whether the request has hit points, so the kill
 * columns and the words about them appear together. Nothing here looks at the result's failure
 * text, so a caller has to do that first.
 */
#include "explain/explain_lines.h"

#include <cmath>

#include "figures/figure_text.h"
#include "setups/set_up_text.h"

namespace {

std::string single(Single v) { return valueText(v); }
// Negative zero compares equal to 0 and is replaced, so it can't print as "-0".
std::string number(double v) { return formatted("%.6g", v == 0 ? 0.0 : v); }
// Values that would round to zero are set to it first: -0.004 gives "0.00", not "-0.00".
std::string damage(double v) { return formatted("%.2f", std::fabs(v) < 0.005 ? 0.0 : v); }

std::string field(const SetUp& s, SetUpField f) { return single(s[f]); }

// "a whole number from 10 to 25, each 1 in 16", "always 1".
std::string rollWords(const RollRange& r, const char* what) {
  // A roll with one outcome has no range, odds or average to tell.
  if (r.count == 1) return std::string("always ") + number(r.low);
  std::string text = std::string(what) + "from " + number(r.low) + " to " + number(r.high);
  text += r.even ? ", each 1 in " + number(r.count) : ", the ends less likely";
  return text + ", on average " + number(r.mean);
}

// The sign is always written, also for a gain; raiseFirstLine relies on it being the first
// character.
std::string worthCell(double v) { return formatted("%+.4f", v == 0 ? 0.0 : v); }
std::string hitsCell(const std::optional<double>& v) {
  return v ? formatted("%+.0f", *v == 0 ? 0.0 : *v) : "-";
}

bool againstHitPoints(const ExplainResult& result) {
  return result.request.enemy.hitPoints.has_value();
}

}  // namespace

std::string explainTitle(const ExplainResult& result, const std::string& shownName) {
  return "How a hit of " + shownName + " is worked out (" + inlineText(result.request.setUp.setUp) +
         ")";
}

std::vector<ExplainStep> explainSteps(const ExplainResult& result) {
  const HitSteps& h = result.steps;
  const SetUp& s = h.setUp;
  const bool bow = s.mode == Mode::bow;
  const std::string divisor = bow ? "10" : "5";
  std::vector<ExplainStep> steps;
  // step opens a new entry and more adds a line to the latest one, so more needs a step before it.
  auto step = [&](std::string text) { steps.push_back({std::move(text), {}}); };
  auto more = [&](std::string text) { steps.back().more.push_back(std::move(text)); };

  // The formula is only text here, while the bonus comes ready from the inputs. If the rule for
  // the bonus changes, the divisor shown must change with it.
  step("Strength bonus = (str - req-str) / " + divisor + " = (" + field(s, SetUpField::str) +
       " - " + field(s, SetUpField::reqStr) + ") / " + divisor + " = " +
       single(h.inputs.strengthBonus));
  if (bow) {
    step("Agility bonus = (agi - req-agi) / 10 = (" + field(s, SetUpField::agi) + " - " +
         field(s, SetUpField::reqAgi) + ") / 10 = " + single(h.inputs.agilityBonus));
  }
  // Both ends count, hence the 1: min 10 and max 25 give 16, and a roll from 0 to just under 1
  // then gives 10 to 25. The operands are widened first so that the subtraction is done in
  // Extended.
  const Extended span = static_cast<Extended>(s[SetUpField::max]) -
                        static_cast<Extended>(s[SetUpField::min]) + Extended{1};
  step("Rolled damage = floor((max - min + 1) x roll + min) = floor(" + formatted("%.10Lg", span) +
       " x roll + " + field(s, SetUpField::min) + "):");
  more(rollWords(h.rolled, "a whole number "));
  step(std::string("Base damage = rolled damage + strength bonus") +
       (bow ? " + agility bonus" : "") + ": from " + single(h.lowestBase) + " to " +
       single(h.highestBase));
  step("Blow roll = floor(roll x blow) + 1 = floor(roll x " + field(s, SetUpField::blow) +
       ") + 1:");
  more(rollWords(h.blow, "") + ": the blow adds that many percent of the base damage");
  step("Piercing roll = floor(roll x pierce) + 1 = floor(roll x " + field(s, SetUpField::pierce) +
       ") + 1:");
  more(rollWords(h.pierce, ""));
  step("Effective AC = ac - piercing roll, at least 0 = " + field(s, SetUpField::ac) +
       " - piercing roll:");
  more("from " + single(h.lowestAc) + " to " + single(h.highestAc) + ", on average " +
       number(h.meanAc) + "; all of the AC pierced: " + percentText(h.acGoneChance));
  step("Damage = (base x blow roll) / 100 - effective AC + base, at least 0:");
  more("from " + single(h.figures.smallest) + " to " + single(h.figures.largest));
  const double zero = h.figures.zeroChance;
  // This is the damage formula solved for 0: a base of 20 with a blow roll of 10 makes 22, so an
  // effective AC of 22 or more leaves nothing.
  step("Chance of 0 = " + percentText(zero) +
       ": a hit does 0 where base + base x blow roll / 100 is at most the effective AC");
  if (zero == 0) {
    more("no rolls do: the smallest hit is " + single(h.figures.smallest));
  } else if (h.largestZeroBase && h.lowestZeroAc) {
    // Shown only when both limits are known; with a chance above 0 but a limit absent, the step
    // stands without a further line.
    more("the largest base damage that can do 0 is " + single(*h.largestZeroBase) +
         "; the lowest base damage (" + single(h.lowestBase) +
         ") can do 0 from an effective AC of " + single(*h.lowestZeroAc) + " up");
  }
  step("Expected damage = " + damage(h.figures.expected) + ", standard deviation " +
       damage(h.figures.sd) + "; 5th percentile " + single(h.figures.p5) + ", median " +
       single(h.figures.p50) + ", 95th percentile " + single(h.figures.p95));
  const std::optional<double>& hitPoints = result.request.enemy.hitPoints;
  if (hitPoints && h.figures.kill) {
    const KillFigures& k = *h.figures.kill;
    // An absent count means the chance is not reached, and reads "never".
    auto hits = [](const std::optional<double>& v) {
      return v ? formatted("%.0f", *v) : std::string("never");
    };
    step("Against " + hitPointsText(*hitPoints) + " hit points: expected hits " +
         (k.hitsToKill ? damage(*k.hitsToKill) : std::string("never")) + "; hits for 50% " +
         hits(k.hits50) + ", 90% " + hits(k.hits90) + ", 99% " + hits(k.hits99));
  }
  return steps;
}

std::string worthTitle(const ExplainResult& result) {
  return std::string("The worth of a point: expected damage") +
         (againstHitPoints(result) ? " and hits for a 90% kill" : "") +
         " with one more and one less";
}

WorthCells worthCells(const ExplainResult& result) {
  const bool enemy = againstHitPoints(result);
  WorthCells cells;
  cells.titles = {"field", "+1 expected", "-1 expected"};
  // The same condition adds the two cells to each row below, which keeps rows and titles equally
  // long.
  if (enemy) cells.titles.insert(cells.titles.end(), {"+1 hits-90", "-1 hits-90"});
  for (const FieldWorth& w : result.worth) {
    std::vector<std::string> row = {std::string(fieldName(w.field)), worthCell(w.moreExpected),
                                    worthCell(w.lessExpected)};
    if (enemy) row.insert(row.end(), {hitsCell(w.moreHits90), hitsCell(w.lessHits90)});
    cells.rows.push_back(std::move(row));
  }
  return cells;
}

std::string raiseFirstLine(const ExplainResult& result) {
  const std::optional<FieldWorth> first = raiseFirst(result.worth);
  if (!first) return "No field gains from a point more.";
  std::string line = "Raise " + std::string(fieldName(first->field)) + " first: a point more ";
  // A negative change means fewer hits: -2 reads "takes 2 hits off a 90% kill". With no change, or
  // no count, only the expected damage is told.
  if (first->moreHits90 && *first->moreHits90 < 0) {
    const double off = -*first->moreHits90;
    line += "takes " + number(off) + (off == 1 ? " hit" : " hits") + " off a 90% kill and ";
  }
  // Dropping the first character removes the plus sign, so "+0.5275" reads "adds 0.5275".
  return line + "adds " + worthCell(first->moreExpected).substr(1) + " to the expected damage.";
}
