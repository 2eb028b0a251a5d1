/*
 * Turns the worked-out figures of each set-up into rows of tagged values, so that a printer need
 * not know where a figure came from. compareTable makes a row by running one small function over
 * every set-up's figures in order, which is why position i means the same set-up in the names, the
 * spreads and each row. A figure that has no number keeps the reason as its kind: record() drops
 * it for the files, ranked() weighs it when isBest picks the cells to mark. The exact rows must be
 * in place before the last row, which reads the expected damage back out of the table.
 */
#include "compare/compare_table.h"

#include <cmath>

#include "setups/set_up_text.h"

namespace {

using Kind = CompareValue::Kind;

CompareValue number(double v, int decimals = 2) { return {Kind::number, v, decimals}; }
CompareValue single(Single v) { return {Kind::single, static_cast<double>(v), 0}; }
CompareValue whole(double v) { return {Kind::whole, v, 0}; }
CompareValue none() { return {}; }
CompareValue never() { return {Kind::never, 0, 0}; }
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

std::optional<RecordNumber> CompareValue::record() const {
  if (!known()) return std::nullopt;
  // The cast undoes the widening done by single() without loss, and hands the writer a Single
  // again; written as a double, the Single nearest 0.1 would show the extra digits of its widened
  // form.
  if (kind == Kind::single) return static_cast<Single>(number);
  return number;
}

std::optional<double> CompareValue::ranked() const {
  if (known()) return number;
  // Infinity lets an overflow win a row where higher is better: 120, an overflow and an unknown
  // figure rank as 120, infinity and nothing.
  if (kind == Kind::overflow) return HUGE_VAL;
  return std::nullopt;
}

bool CompareRow::isBest(std::size_t i) const {
  std::vector<std::optional<double>> figures;
  for (const CompareValue& v : values) figures.push_back(v.ranked());
  // The index is tested first, so a position past the row's end gives false and never reaches the
  // subscript. The whole row is ranked again on each call, as one value cannot tell whether it is
  // the best.
  return i < values.size() && bestOf(figures, better)[i];
}

// The pointer leads into `rows`, so adding a row afterwards may leave it dangling. Null where no
// row has the key, as for the kill rows when the enemy has no hit points.
const CompareRow* CompareTable::row(std::string_view key) const {
  for (const CompareRow& r : rows) {
    if (r.key == key) return &r;
  }
  return nullptr;
}

CompareTable compareTable(std::vector<std::string> names, std::vector<SetUp> setUps,
                          const std::vector<SetUpFigures>& figures, const FigureEnemy& enemy,
                          std::size_t baseline) {
  CompareTable table;
  table.names = std::move(names);
  table.setUps = std::move(setUps);
  table.enemy = enemy;
  for (const SetUpFigures& f : figures) table.spreads.push_back(f.spread);
  table.baseline = baseline;
  for (const SetUpFigures& f : figures) table.noExact.push_back(f.exact ? "" : f.why);
  // Calls `valueOf` once per set-up, in the order of `figures`. It runs before add returns, so the
  // functions passed in may refer to locals of compareTable.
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
        // An average exists only for a run that was played to its end; every other outcome shows
        // as an overflow here, while the largest and smallest hit below are lost only when a hit
        // itself overflowed. The CSV and JSON printers tell the two cases apart by that
        // difference.
        return g->outcome == GameOutcome::played ? whole(g->average) : overflow();
      });
  add("game-spread", "90% of runs", G::game, S::range, B::none, [&](const SetUpFigures& f) {
    if (!f.spread) return none();
    // An end of the spread that has no number becomes infinity, so a low of 7 with an overflowed
    // high is held as 7 to infinity.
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
    // `member` is captured by value because it is a parameter of the outer lambda and is gone by
    // the time add calls the inner one; `exact` outlives both and can stay a reference.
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

  if (enemy.hitPoints) {
    auto kill = [&](const SetUpFigures& f) -> const KillFigures* {
      const HitFigures* e = exact(f);
      return e != nullptr && e->kill ? &*e->kill : nullptr;
    };
    // Without a figure among the kill figures: no hit ever does damage.
    add("hits-to-kill", "Hits to kill", G::kill, S::decimals, B::lower, [&](const SetUpFigures& f) {
      const KillFigures* k = kill(f);
      // No kill figures at all means not known, whereas kill figures lacking this number mean that
      // the enemy is never killed. The rows below keep the same distinction.
      if (k == nullptr) return none();
      return k->hitsToKill ? number(*k->hitsToKill) : never();
    });
    auto hits = [&](std::optional<double> KillFigures::*member) {
      return [&, member](const SetUpFigures& f) {
        const KillFigures* k = kill(f);
        if (k == nullptr) return none();
        return k->*member ? optionalWhole(k->*member) : never();
      };
    };
    add("hits-50", "Hits for 50%", G::kill, S::count, B::lower, hits(&KillFigures::hits50));
    add("hits-90", "Hits for 90%", G::kill, S::count, B::lower, hits(&KillFigures::hits90));
    add("hits-99", "Hits for 99%", G::kill, S::count, B::lower, hits(&KillFigures::hits99));
    // And the share asked for beyond those (compare --vs --figure hits-95).
    for (const SetUpFigures& f : figures) {
      const KillFigures* k = kill(f);
      // The first set-up with a share asked for names the row, and the break keeps it to one row;
      // add still fills in every set-up's value. A share of 95 gives the key "hits-95" and the
      // label "Hits for 95%".
      if (k == nullptr || k->askedPercent == 0) continue;
      const std::string percent = valueText(static_cast<Single>(k->askedPercent));
      add("hits-" + percent, "Hits for " + percent + "%", G::kill, S::count, B::lower,
          hits(&KillFigures::hitsAsked));
      break;
    }
    add("kill-bound", "Chances within", G::kill, S::bound, B::none, [&](const SetUpFigures& f) {
      const KillFigures* k = kill(f);
      return k == nullptr ? none() : number(k->bound);
    });
  }

  // Percent difference of the expected damage from the baseline's.
  const CompareRow* expected = table.row("expected");
  // Copied out of the row, with a baseline past the end treated as not known, which leaves the
  // whole last row not known.
  const CompareValue base =
      baseline < expected->values.size() ? expected->values[baseline] : none();
  CompareRow vs{"vs-baseline", "vs first", G::vsBaseline, S::signedPercent, B::higher, {}};
  // Reads the names from the table, since the parameter was moved from at the start.
  if (baseline > 0 && baseline < table.names.size()) vs.label = "vs " + table.names[baseline];
  for (const CompareValue& v : expected->values) {
    if (!base.known() || !v.known()) {
      vs.values.push_back(none());
    } else if (base.number == 0) {
      // A baseline of 0 would be divided by below, so even a set-up that also expects 0 gets this
      // kind instead of a percentage.
      vs.values.push_back({Kind::incomparable, 0, 0});
    } else {
      // With a baseline of 40, an expected damage of 50 gives (50 - 40) / 40 * 100 = 25, shown to
      // one decimal.
      vs.values.push_back(number((v.number - base.number) / base.number * 100, 1));
    }
  }
  // Pushed only now that `expected` is no longer needed, because growing `rows` may move the row
  // it points to.
  table.rows.push_back(std::move(vs));
  return table;
}

std::vector<SetUpField> fieldsShown(const CompareTable& table) {
  std::vector<SetUpField> fields;
  // Going by field on the outside gives the forms' order whatever the order of the set-ups, and
  // the break lists a field once even when several modes have it. This needs the enumerators to
  // run from 0 to setUpFieldCount - 1 without gaps.
  for (int f = 0; f < setUpFieldCount; ++f) {
    const auto field = static_cast<SetUpField>(f);
    for (const SetUp& setUp : table.setUps) {
      if (modeHasField(setUp.mode, field)) {
        fields.push_back(field);
        break;
      }
    }
  }
  return fields;
}
