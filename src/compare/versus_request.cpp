/*
 * Holds the figures that can be chosen, turns a key into one of them, and prices a request before
 * it runs. versusRefusal and versusThreads share one pricing pass, which builds its figure
 * requests with the same function the evaluation uses, so what is priced is what is worked out.
 */
#include "compare/versus_request.h"

#include <vector>

#include "console/text_columns.h"
#include "figures/figure_choice.h"
#include "figures/figures_cost.h"
#include "setups/set_up_text.h"

namespace {

// The list is built on first use and lives until the program ends, so spans over it stay valid.
// The first entry is the default of VersusRequest::figure.
const std::vector<VersusFigure>& figures() {
  static const std::vector<VersusFigure> list = {
      {"expected", "expected damage a hit", false},
      {"smallest", "smallest damage a hit", false},
      {"largest", "largest damage a hit", false},
      {"p5", "damage at the 5th percentile", false},
      {"p50", "damage at the median", false},
      {"p95", "damage at the 95th percentile", false},
      {"zero-chance", "chance of a hit of 0", false},
      {"hits-to-kill", "hits to kill", true},
      {"hits-50", "hits for a 50% chance to kill", true},
      {"hits-90", "hits for a 90% chance to kill", true},
      {"hits-99", "hits for a 99% chance to kill", true},
  };
  return list;
}

// Every item priced, in order, until one is refused; `refusal` says why.
FiguresCost priceOf(const VersusRequest& request, std::optional<std::string>& refusal) {
  FiguresCost cost;
  for (const VersusEnemy& e : request.enemies) {
    const FigureRequest figures = versusFigureRequest(request, e.enemy);
    for (const NamedSetUp& s : request.setUps) {
      if (auto why = cost.add(againstEnemy(s.setUp, e.enemy), figures)) {
        // The early return leaves a cost that covers just the pairs priced so far.
        refusal = "set-up '" + shownText(s.name, true, 64) + "' against '" +
                  shownText(e.name, true, 64) + "': " + *why;
        return cost;
      }
    }
  }
  // Pairs that each pass can still be too much together, so the total is judged last.
  refusal = cost.refusal("set-ups and enemies");
  return cost;
}

}  // namespace

std::span<const VersusFigure> versusFigures() { return figures(); }

std::optional<VersusFigure> versusFigureNamed(std::string_view key, std::string& error) {
  for (const VersusFigure& f : figures()) {
    if (f.key == key) return f;
  }
  // An unknown key leaves `error` untouched; a bad N after this prefix sets it. The caller can
  // tell the two apart by that.
  if (!key.starts_with("hits-")) return std::nullopt;
  std::string why;
  const std::optional<ChosenFigure> chosen = parseFigure(key, why);
  if (!chosen || chosen->kind != FigureKind::hitsFor) {
    error = why;
    return std::nullopt;
  }
  // Narrowed for the phrase alone; the figure keeps the percent as parsed.
  const std::string percent = valueText(static_cast<Single>(chosen->percent));
  return VersusFigure{figureName(*chosen), "hits for a " + percent + "% chance to kill", true,
                      chosen->percent};
}

std::string versusFigureList() {
  std::string list;
  for (const VersusFigure& f : figures()) {
    if (!list.empty()) list += ", ";
    list += f.key;
  }
  return list + ", hits-N";
}

FigureRequest versusFigureRequest(const VersusRequest& request, const Enemy& enemy) {
  // The kill limits are set by the number of pairs in the whole table: 3 set-ups against 4 enemies
  // make 12 items.
  const std::size_t items = request.setUps.size() * request.enemies.size();
  FigureRequest figures;
  // Without hit points in the request no kill figures are asked for, which spares their work when
  // the chosen figure needs none.
  if (request.everyFigure || request.figure.kill) figures.enemyHp = enemy.hitPoints;
  figures.hitsPercent = request.figure.hitsPercent;
  figures.killAllowance = killAllowance(items);
  figures.killMemory = killMemory(items);
  return figures;
}

std::optional<std::string> versusRefusal(const VersusRequest& request) {
  std::optional<std::string> refusal;
  priceOf(request, refusal);
  return refusal;
}

// The refusal is dropped here, so the answer covers the full request only if versusRefusal found
// nothing.
unsigned versusThreads(const VersusRequest& request) {
  std::optional<std::string> refusal;
  return priceOf(request, refusal).threads();
}
