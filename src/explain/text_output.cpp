#include "explain/text_output.h"

#include <cmath>

#include "figures/figure_text.h"
#include "setups/set_up_text.h"

namespace {

std::string single(Single v) { return valueText(v); }
std::string number(double v) { return formatted("%.6g", v == 0 ? 0.0 : v); }
std::string damage(double v) { return formatted("%.2f", std::fabs(v) < 0.005 ? 0.0 : v); }

std::string field(const SetUp& s, SetUpField f) { return single(s[f]); }

// "a whole number from 10 to 25, each 1 in 16", "always 1".
std::string rollWords(const RollRange& r, const char* what) {
  if (r.count == 1) return std::string("always ") + number(r.low);
  std::string text = std::string(what) + "from " + number(r.low) + " to " + number(r.high);
  text += r.even ? ", each 1 in " + number(r.count) : ", the ends less likely";
  return text + ", on average " + number(r.mean);
}

// Lines of at most 79 columns, broken at blanks, each after the first
// starting with `indent`.
std::string wrapped(const std::string& text, const std::string& indent) {
  constexpr std::size_t width = 79;
  std::string out;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start + 1);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (line.size() + word.size() > width && line.size() > indent.size()) {
      out += line + "\n";
      line = indent + word.substr(word.front() == ' ' ? 1 : 0);
    } else {
      line += word;
    }
    start = end;
  }
  return out + line + "\n";
}

std::string worthCell(double v) { return formatted("%+.4f", v == 0 ? 0.0 : v); }
std::string hitsCell(const std::optional<double>& v) {
  return v ? formatted("%+.0f", *v == 0 ? 0.0 : *v) : "-";
}

void steps(std::string& out, const ExplainResult& result) {
  const HitSteps& h = result.steps;
  const SetUp& s = h.setUp;
  const bool bow = s.mode == Mode::bow;
  const std::string divisor = bow ? "10" : "5";
  int n = 0;
  auto step = [&](const std::string& text) {
    const std::string number = std::to_string(++n) + ". ";
    out += wrapped(number + text, std::string(number.size(), ' '));
  };
  auto more = [&](const std::string& text) { out += wrapped("   " + text, "   "); };

  step("Strength bonus = (str - req-str) / " + divisor + " = (" + field(s, SetUpField::str) +
       " - " + field(s, SetUpField::reqStr) + ") / " + divisor + " = " +
       single(h.inputs.strengthBonus));
  if (bow) {
    step("Agility bonus = (agi - req-agi) / 10 = (" + field(s, SetUpField::agi) + " - " +
         field(s, SetUpField::reqAgi) + ") / 10 = " + single(h.inputs.agilityBonus));
  }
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
  step("Chance of 0 = " + percentText(zero) +
       ": a hit does 0 where base + base x blow roll / 100 is at most the effective AC");
  if (zero == 0) {
    more("no rolls do: the smallest hit is " + single(h.figures.smallest));
  } else if (h.largestZeroBase && h.lowestZeroAc) {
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
    auto hits = [](const std::optional<double>& v) {
      return v ? formatted("%.0f", *v) : std::string("never");
    };
    step("Against " + hitPointsText(*hitPoints) + " hit points: expected hits " +
         (k.hitsToKill ? damage(*k.hitsToKill) : std::string("never")) + "; hits for 50% " +
         hits(k.hits50) + ", 90% " + hits(k.hits90) + ", 99% " + hits(k.hits99));
  }
}

void worth(std::string& out, const ExplainResult& result) {
  const bool enemy = result.request.enemy.hitPoints.has_value();
  out += "\nThe worth of a point: expected damage";
  out += enemy ? " and hits for a 90% kill" : "";
  out += " with one more and one less\n";
  out += enemy ? "  field    +1 expected  -1 expected  +1 hits-90  -1 hits-90\n"
               : "  field    +1 expected  -1 expected\n";
  for (const FieldWorth& w : result.worth) {
    std::string line = "  " + std::string(fieldName(w.field));
    line.resize(9, ' ');
    line += formatted("%12s %12s", worthCell(w.moreExpected).c_str(),
                      worthCell(w.lessExpected).c_str());
    if (enemy) {
      line +=
          formatted(" %11s %11s", hitsCell(w.moreHits90).c_str(), hitsCell(w.lessHits90).c_str());
    }
    out += line + "\n";
  }
  const std::optional<FieldWorth> first = raiseFirst(result.worth);
  if (!first) {
    out += "No field gains from a point more.\n";
    return;
  }
  std::string line = "Raise " + std::string(fieldName(first->field)) + " first: a point more ";
  if (first->moreHits90 && *first->moreHits90 < 0) {
    const double off = -*first->moreHits90;
    line += "takes " + number(off) + (off == 1 ? " hit" : " hits") + " off a 90% kill and ";
  }
  line += "adds " + worthCell(first->moreExpected).substr(1) + " to the expected damage.\n";
  out += line;
}

}  // namespace

std::string explainText(const ExplainResult& result, const TextStyle& style) {
  const NamedSetUp& named = result.request.setUp;
  std::string out = enemyLines(result.request.enemy, style.utf8Names) + "How a hit of " +
                    shownText(named.name, style.utf8Names, 64) + " is worked out (" +
                    inlineText(named.setUp) + ")\n\n";
  steps(out, result);
  worth(out, result);
  return out;
}
