#include "compare/versus_request.h"

#include <array>

#include "console/text_columns.h"
#include "figures/figures_cost.h"

namespace {

constexpr std::array<VersusFigure, 11> figures = {{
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
}};

// Every item priced, in order, until one is refused; `refusal` says why.
FiguresCost priceOf(const VersusRequest& request, std::optional<std::string>& refusal) {
  FiguresCost cost;
  for (const VersusEnemy& e : request.enemies) {
    const FigureRequest figures = versusFigureRequest(request, e.enemy);
    for (const NamedSetUp& s : request.setUps) {
      if (auto why = cost.add(againstEnemy(s.setUp, e.enemy), figures)) {
        refusal = "set-up '" + shownText(s.name, true, 64) + "' against '" +
                  shownText(e.name, true, 64) + "': " + *why;
        return cost;
      }
    }
  }
  refusal = cost.refusal("set-ups and enemies");
  return cost;
}

}  // namespace

std::span<const VersusFigure> versusFigures() { return figures; }

const VersusFigure* versusFigureNamed(std::string_view key) {
  for (const VersusFigure& f : figures) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

std::string versusFigureList() {
  std::string list;
  for (const VersusFigure& f : figures) {
    if (!list.empty()) list += ", ";
    list += f.key;
  }
  return list;
}

FigureRequest versusFigureRequest(const VersusRequest& request, const Enemy& enemy) {
  const std::size_t items = request.setUps.size() * request.enemies.size();
  FigureRequest figures;
  if (request.everyFigure || request.figure->kill) figures.enemyHp = enemy.hitPoints;
  figures.killAllowance = killAllowance(items);
  figures.killMemory = killMemory(items);
  return figures;
}

std::optional<std::string> versusRefusal(const VersusRequest& request) {
  std::optional<std::string> refusal;
  priceOf(request, refusal);
  return refusal;
}

unsigned versusThreads(const VersusRequest& request) {
  std::optional<std::string> refusal;
  return priceOf(request, refusal).threads();
}
