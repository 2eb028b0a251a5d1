#include "compare/compare_table.h"

#include <cmath>

namespace {

using Kind = CompareValue::Kind;

CompareValue number(double v, int decimals = 2) { return {Kind::number, v, decimals}; }
CompareValue single(Single v) { return {Kind::single, static_cast<double>(v), 0}; }
CompareValue whole(double v) { return {Kind::whole, v, 0}; }
CompareValue none() { return {}; }
CompareValue overflow() { return {Kind::overflow, 0, 0}; }

template <class T>
CompareValue optionalSingle(const std::optional<T>& v) {
  return v ? single(*v) : none();
}

template <class T>
CompareValue optionalWhole(const std::optional<T>& v) {
  return v ? whole(static_cast<double>(*v)) : none();
}

}  // namespace

std::optional<double> CompareValue::ranked() const {
  if (known()) return number;
  if (kind == Kind::overflow) return HUGE_VAL;
  return std::nullopt;
}

bool CompareRow::isBest(std::size_t i) const {
  std::vector<std::optional<double>> figures;
  for (const CompareValue& v : values) figures.push_back(v.ranked());
  return i < values.size() && bestOf(figures, better)[i];
}

const CompareRow* CompareTable::row(std::string_view key) const {
  for (const CompareRow& r : rows) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

CompareTable compareTable(std::vector<std::string> names, std::vector<SetUp> setUps,
                          const std::vector<SetUpFigures>& figures, std::optional<double> enemyHp) {
  CompareTable table;
  table.names = std::move(names);
  table.setUps = std::move(setUps);
  table.enemyHp = enemyHp;
  for (const SetUpFigures& f : figures) table.spreads.push_back(f.spread);
  for (const SetUpFigures& f : figures) table.noExact.push_back(f.exact ? "" : f.why);
  auto add = [&](std::string key, std::string label, FigureGroup group, ValueStyle style,
                 Better better, auto valueOf) {
    CompareRow row{std::move(key), std::move(label), group, style, better, {}};
    for (const SetUpFigures& f : figures) row.values.push_back(valueOf(f));
    table.rows.push_back(std::move(row));
  };

  using G = FigureGroup;
  using S = ValueStyle;
  using B = Better;
  auto game = [](const SetUpFigures& f) -> const GameEstimate* {
    return f.game ? &*f.game : nullptr;
  };
  add("game-average", "Game average", G::game, S::dialogueNumber, B::higher,
      [&](const SetUpFigures& f) {
        const GameEstimate* g = game(f);
        if (g == nullptr) return none();
        return g->outcome == GameOutcome::played ? whole(g->average) : overflow();
      });
  add("game-spread", "  90% of runs", G::game, S::range, B::none, [&](const SetUpFigures& f) {
    if (!f.spread) return none();
    const auto end = [](const RunAverage& a) { return a ? static_cast<double>(*a) : HUGE_VAL; };
    return CompareValue{Kind::range, end(f.spread->low), 0, end(f.spread->high)};
  });
  add("game-largest", "Game largest", G::game, S::dialogueNumber, B::higher,
      [&](const SetUpFigures& f) {
        const GameEstimate* g = game(f);
        if (g == nullptr) return none();
        return g->outcome == GameOutcome::overflowAtHit ? overflow() : optionalSingle(g->largest);
      });
  add("game-smallest", "Game smallest", G::game, S::dialogueNumber, B::higher,
      [&](const SetUpFigures& f) {
        const GameEstimate* g = game(f);
        if (g == nullptr) return none();
        return g->outcome == GameOutcome::overflowAtHit ? overflow() : optionalSingle(g->smallest);
      });

  auto exact = [](const SetUpFigures& f) -> const HitFigures* {
    return f.exact ? &*f.exact : nullptr;
  };
  auto exactSingle = [&](Single HitFigures::*member) {
    return [&, member](const SetUpFigures& f) {
      const HitFigures* e = exact(f);
      return e == nullptr ? none() : single(e->*member);
    };
  };
  add("expected", "Expected damage", G::exact, S::decimals, B::higher, [&](const SetUpFigures& f) {
    const HitFigures* e = exact(f);
    return e == nullptr ? none() : number(e->expected, e->expectedDecimals);
  });
  add("sd", "Std deviation", G::exact, S::decimals, B::none, [&](const SetUpFigures& f) {
    const HitFigures* e = exact(f);
    return e == nullptr ? none() : number(e->sd);
  });
  add("smallest", "Smallest", G::exact, S::dialogueNumber, B::higher,
      exactSingle(&HitFigures::smallest));
  add("largest", "Largest", G::exact, S::dialogueNumber, B::higher,
      exactSingle(&HitFigures::largest));
  add("p5", "5th percentile", G::exact, S::dialogueNumber, B::higher, exactSingle(&HitFigures::p5));
  add("p50", "Median", G::exact, S::dialogueNumber, B::higher, exactSingle(&HitFigures::p50));
  add("p95", "95th percentile", G::exact, S::dialogueNumber, B::higher,
      exactSingle(&HitFigures::p95));
  add("zero-chance", "Chance of 0", G::exact, S::percent, B::lower, [&](const SetUpFigures& f) {
    const HitFigures* e = exact(f);
    return e == nullptr ? none() : number(e->zeroChance);
  });

  if (enemyHp) {
    auto kill = [&](const SetUpFigures& f) -> const KillFigures* {
      const HitFigures* e = exact(f);
      return e != nullptr && e->kill ? &*e->kill : nullptr;
    };
    add("hits-to-kill", "Hits to kill", G::kill, S::decimals, B::lower, [&](const SetUpFigures& f) {
      const KillFigures* k = kill(f);
      return k == nullptr || !k->hitsToKill ? none() : number(*k->hitsToKill);
    });
    auto hits = [&](std::optional<double> KillFigures::*member) {
      return [&, member](const SetUpFigures& f) {
        const KillFigures* k = kill(f);
        return k == nullptr ? none() : optionalWhole(k->*member);
      };
    };
    add("hits-50", "Hits for 50%", G::kill, S::count, B::lower, hits(&KillFigures::hits50));
    add("hits-90", "Hits for 90%", G::kill, S::count, B::lower, hits(&KillFigures::hits90));
    add("hits-99", "Hits for 99%", G::kill, S::count, B::lower, hits(&KillFigures::hits99));
    add("kill-bound", "Chances within", G::kill, S::bound, B::none, [&](const SetUpFigures& f) {
      const KillFigures* k = kill(f);
      return k == nullptr ? none() : number(k->bound);
    });
  }

  // Percent difference of the expected damage from the first set-up's.
  const CompareRow* expected = table.row("expected");
  const CompareValue first = expected->values.empty() ? none() : expected->values.front();
  CompareRow vsFirst{"vs-first", "vs first", G::vsFirst, S::signedPercent, B::higher, {}};
  for (const CompareValue& v : expected->values) {
    if (!first.known() || first.number == 0 || !v.known()) {
      vsFirst.values.push_back(none());
    } else {
      vsFirst.values.push_back(number((v.number - first.number) / first.number * 100, 1));
    }
  }
  table.rows.push_back(std::move(vsFirst));
  return table;
}
