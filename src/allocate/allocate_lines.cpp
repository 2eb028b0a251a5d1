/*
 * Turns the result of an allocate into table cells and sentences for its printers. figureColumns
 * decides which figures a request shows; splitCells prints them and shownFront merges rows by
 * them, so both follow the same choice. The sentences about buying rest on respend, levels and
 * buyingOrder. Functions that read best.front() or index levels need a result whose evaluation ran
 * to its end.
 */
#include "allocate/allocate_lines.h"

#include "allocate/split_text.h"
#include "figures/figure_text.h"

namespace {

// The shown rows of a long trade-off; CSV and JSON list every one.
constexpr std::size_t frontRows = 20;

// A plain function pointer, so a cell can depend only on the request and the split handed to it.
struct Column {
  std::string title;
  std::string (*text)(const AllocateRequest&, const ScoredSplit&);
};

std::string expectedText(const AllocateRequest&, const ScoredSplit& s) {
  return formatted("%.2f", s.score.expected);
}
std::string zeroText(const AllocateRequest&, const ScoredSplit& s) {
  return percentText(s.score.zeroChance);
}
std::string hits90Text(const AllocateRequest&, const ScoredSplit& s) {
  return s.score.hits90 ? formatted("%.0f", *s.score.hits90) : "not reached";
}
std::string goalCell(const AllocateRequest& request, const ScoredSplit& s) {
  return goalText(request, s.score.goal);
}

// Keeps the hits for a 90% kill from appearing twice, as the goal and as a standard column.
bool goalIsHits90(const AllocateRequest& request) {
  return request.goal.kind == FigureKind::hitsFor && request.goal.percent == 90;
}

// The goal's figure leads, and its standard column is then left out. Expected damage is always
// shown, so as a goal it needs no extra column: it already comes first.
std::vector<Column> figureColumns(const AllocateRequest& request) {
  std::vector<Column> columns;
  if (request.goal.kind != FigureKind::expected) {
    columns.push_back({figureName(request.goal), &goalCell});
  }
  columns.push_back({"expected", &expectedText});
  if (request.goal.kind != FigureKind::zeroChance) columns.push_back({"chance of 0", &zeroText});
  if (request.enemy.hitPoints && !goalIsHits90(request))
    columns.push_back({"hits-90", &hits90Text});
  return columns;
}

std::string pointsWords(std::int64_t n) {
  return std::to_string(n) + (n == 1 ? " point" : " points");
}

// "str x3, agi, str x2".
std::string orderWords(const std::vector<SetUpField>& order) {
  std::string text;
  // Only neighbours are merged, since the order matters: for str, str, str, agi, str, str the
  // index moves by 3, 1 and 2, and str is named twice.
  for (std::size_t i = 0; i < order.size();) {
    std::size_t run = 1;
    while (i + run < order.size() && order[i + run] == order[i]) ++run;
    if (!text.empty()) text += ", ";
    text += std::string(fieldName(order[i]));
    if (run > 1) text += " x" + std::to_string(run);
    i += run;
  }
  return text;
}

}  // namespace

// With a leadTitle, lead needs an entry for each row; with an empty one, lead is never read.
SplitCells splitCells(const AllocateRequest& request, const std::vector<ScoredSplit>& rows,
                      const std::string& leadTitle, const std::vector<std::string>& lead) {
  SplitCells cells;
  if (!leadTitle.empty()) cells.titles.push_back(leadTitle);
  for (SetUpField f : request.fields) cells.titles.emplace_back(fieldName(f));
  const std::vector<Column> columns = figureColumns(request);
  for (const Column& c : columns) cells.titles.push_back(c.title);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> line;
    if (!leadTitle.empty()) line.push_back(lead[r]);
    for (std::int64_t points : rows[r].split) line.push_back(std::to_string(points));
    for (const Column& c : columns) line.push_back(c.text(request, rows[r]));
    cells.rows.push_back(std::move(line));
  }
  return cells;
}

// Compares the printed figures, not the exact scores, so splits that differ only past the shown
// digits become one row. Only neighbours in front are merged, and the first split of a run stands
// for it, with alike counting the others.
ShownFront shownFront(const AllocateRequest& request, const std::vector<ScoredSplit>& front) {
  const std::vector<Column> columns = figureColumns(request);
  auto figures = [&](const ScoredSplit& s) {
    std::string text;
    for (const Column& c : columns) text += c.text(request, s) + "|";
    return text;
  };
  ShownFront shown;
  for (const ScoredSplit& s : front) {
    if (!shown.rows.empty() && figures(shown.rows.back()) == figures(s)) {
      ++shown.alike.back();
      continue;
    }
    shown.rows.push_back(s);
    shown.alike.push_back(0);
  }
  // Counts rows after merging: 23 distinct rows give more = 3 and leave 20. The splits merged into
  // the cut rows are not in that number.
  shown.more = shown.rows.size() > frontRows ? shown.rows.size() - frontRows : 0;
  shown.rows.resize(shown.rows.size() - shown.more);
  // Keeps alike in step with rows, so that an index means the same row in both.
  shown.alike.resize(shown.rows.size());
  return shown;
}

std::string alikeWords(std::size_t alike) {
  if (alike == 0) return "";
  return "and " + std::to_string(alike) + " more split" + (alike == 1 ? "" : "s") +
         " with these figures";
}

std::string moreFrontWords(std::size_t more) {
  return "... and " + std::to_string(more) + " more (--format csv or json lists them all)";
}

std::string allocateHeadline(const AllocateRequest& request, const std::string& shownName) {
  std::string fields;
  for (std::size_t i = 0; i < request.fields.size(); ++i) {
    // The first field is tested before the last, so a single field gets no separator; three fields
    // read "a, b and c".
    fields += (i == 0 ? "" : i + 1 == request.fields.size() ? " and " : ", ");
    fields += std::string(fieldName(request.fields[i]));
  }
  return pointsWords(request.points) + " on " + fields + " of " + shownName + ", for the best " +
         goalWords(request);
}

std::string bestSplitLine(const AllocateResult& result) {
  return "Best split: " + splitWords(result.request, result.best.front().split);
}

std::string runnersUpLine(const AllocateResult& result) {
  const std::string within = isChance(result.request.goal) ? "1 percentage point" : "1%";
  // best includes the winner itself, so a size of 1 means there are no runners-up.
  if (result.best.size() > 1) return "Within " + within + " of it:";
  return "No other split within " + within + " of it.";
}

std::string tradeOffLine(const AllocateRequest& request) {
  return std::string("Trade-off: no other split beats these on expected damage") +
         (request.enemy.hitPoints ? ", chance of 0 and hits for a 90% kill" : " and chance of 0") +
         " together:";
}

std::vector<std::string> levellingLines(const AllocateResult& result) {
  const AllocateRequest& request = result.request;
  // Without points there is nothing to buy, and the sentence below would end in an empty order.
  if (request.points == 0) return {};
  if (!result.respend) {
    return {"One order of buying reaches every best split, a point at a time: " +
            orderWords(buyingOrder(result)) + "."};
  }
  // runAllocate sets respend only for budgets above 0, so level b - 1 exists.
  const std::int64_t b = *result.respend;
  const Split& before = result.levels[b - 1].split;
  const Split& after = result.levels[b].split;
  std::string taken;
  // Gathers the fields that lose points: from {3, 0} to {1, 3} only the first counts, with "2
  // points from" its name. Since the later split does not hold the earlier one, at least one field
  // falls and taken is not empty.
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (after[i] >= before[i]) continue;
    if (!taken.empty()) taken += " and ";
    taken +=
        pointsWords(before[i] - after[i]) + " from " + std::string(fieldName(request.fields[i]));
  }
  std::vector<std::string> lines = {
      "No one order of buying reaches every best split: the best split of " + pointsWords(b) +
      " (" + splitWords(request, after) + ") takes back " + taken + " of the best of " +
      pointsWords(b - 1) + " (" + splitWords(request, before) +
      "): a player who bought those has to re-spend at point " + std::to_string(b) + "."};
  // At b = 1 the level before has no points, so there would be no purchases to list.
  if (b > 1) {
    lines.push_back("Up to " + pointsWords(b - 1) + ", buy: " + orderWords(buyingOrder(result)) +
                    ".");
  }
  return lines;
}

// A single budget searched with bounds is enough for the second sentence. There scored covers the
// whole table, filled over all the budgets, while splits counts those of the full budget alone, so
// scored is not a share of splits.
std::string methodLine(const AllocateResult& result) {
  const std::uint64_t splits = splitCount(result.request.points, result.request.fields.size());
  if (!result.bounded) {
    return "Found by trying every split (" + std::to_string(splits) + " of " +
           std::to_string(result.request.points) + " points).";
  }
  return "Found by a bounded search that is proven to keep what trying every split keeps (" +
         std::to_string(result.scored) + " splits and bounds scored; " + std::to_string(splits) +
         " splits of " + std::to_string(result.request.points) + " points).";
}
