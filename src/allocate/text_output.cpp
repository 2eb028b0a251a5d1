#include "allocate/text_output.h"

#include <algorithm>

#include "allocate/split_text.h"
#include "figures/figure_text.h"

namespace {

// The shown rows of a long trade-off; CSV and JSON list every one.
constexpr std::size_t frontRows = 20;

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

bool goalIsHits90(const AllocateRequest& request) {
  return request.goal.kind == FigureKind::hitsFor && request.goal.n == 90;
}

// The figures of a row: the goal first, then those of the trade-off it is
// not already.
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

// A table of splits: an optional first column, the points of each field,
// then the figures; every column right-aligned to its widest cell.
std::string splitTable(const AllocateRequest& request, const std::vector<ScoredSplit>& rows,
                       const std::string& leadTitle, const std::vector<std::string>& lead = {}) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::string> titles;
  if (!leadTitle.empty()) titles.push_back(leadTitle);
  for (SetUpField f : request.fields) titles.emplace_back(fieldName(f));
  const std::vector<Column> columns = figureColumns(request);
  for (const Column& c : columns) titles.push_back(c.title);
  cells.push_back(titles);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<std::string> line;
    if (!leadTitle.empty()) line.push_back(lead[r]);
    for (std::int64_t points : rows[r].split) line.push_back(std::to_string(points));
    for (const Column& c : columns) line.push_back(c.text(request, rows[r]));
    cells.push_back(line);
  }
  std::vector<int> widths(titles.size(), 0);
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      widths[i] = std::max(widths[i], static_cast<int>(line[i].size()));
    }
  }
  std::string out;
  for (const auto& line : cells) {
    std::string text = " ";
    for (std::size_t i = 0; i < line.size(); ++i) text += "  " + padLeft(line[i], widths[i]);
    out += text + "\n";
  }
  return out;
}

// The trade-off with the splits whose figures read the same as the one
// before folded into a count: where points in two fields are worth the
// same, every split of them is on it.
std::string frontTable(const AllocateRequest& request, const std::vector<ScoredSplit>& front) {
  const std::vector<Column> columns = figureColumns(request);
  auto figures = [&](const ScoredSplit& s) {
    std::string text;
    for (const Column& c : columns) text += c.text(request, s) + "|";
    return text;
  };
  std::vector<ScoredSplit> shown;
  std::vector<std::size_t> alike;
  for (const ScoredSplit& s : front) {
    if (!shown.empty() && figures(shown.back()) == figures(s)) {
      ++alike.back();
      continue;
    }
    shown.push_back(s);
    alike.push_back(0);
  }
  const std::size_t more = shown.size() > frontRows ? shown.size() - frontRows : 0;
  shown.resize(shown.size() - more);
  std::string table = splitTable(request, shown, "");
  std::string out;
  std::size_t row = 0;
  std::size_t start = 0;
  // The heading, then each row with its count of splits alike.
  for (std::size_t end = table.find('\n'); end != std::string::npos;
       start = end + 1, end = table.find('\n', start), ++row) {
    out += table.substr(start, end - start);
    if (row > 0 && alike[row - 1] > 0) {
      out += "  and " + std::to_string(alike[row - 1]) + " more split" +
             (alike[row - 1] == 1 ? "" : "s") + " with these figures";
    }
    out += "\n";
  }
  if (more > 0) {
    out += "  ... and " + std::to_string(more) + " more (--format csv or json lists them all)\n";
  }
  return out;
}

std::string pointsWords(std::int64_t n) {
  return std::to_string(n) + (n == 1 ? " point" : " points");
}

// "str x3, agi, str x2".
std::string orderWords(const std::vector<SetUpField>& order) {
  std::string text;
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

std::string levellingWords(const AllocateResult& result) {
  const AllocateRequest& request = result.request;
  if (request.points == 0) return "";
  if (!result.respend) {
    return "One order of buying reaches every best split, a point at a time: " +
           orderWords(buyingOrder(result)) + ".\n";
  }
  const std::int64_t b = *result.respend;
  const Split& before = result.levels[b - 1].split;
  const Split& after = result.levels[b].split;
  std::string taken;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (after[i] >= before[i]) continue;
    if (!taken.empty()) taken += " and ";
    taken +=
        pointsWords(before[i] - after[i]) + " from " + std::string(fieldName(request.fields[i]));
  }
  std::string text = "No one order of buying reaches every best split: the best split of " +
                     pointsWords(b) + " (" + splitWords(request, after) + ") takes back " + taken +
                     " of the best of " + pointsWords(b - 1) + " (" + splitWords(request, before) +
                     "): a player who bought those has to re-spend at point " + std::to_string(b) +
                     ".\n";
  if (b > 1) {
    text += "Up to " + pointsWords(b - 1) + ", buy: " + orderWords(buyingOrder(result)) + ".\n";
  }
  return text;
}

std::string methodWords(const AllocateResult& result) {
  const std::uint64_t splits = splitCount(result.request.points, result.request.fields.size());
  if (!result.bounded) {
    return "Found by trying every split (" + std::to_string(splits) + " of " +
           std::to_string(result.request.points) + " points).\n";
  }
  return "Found by a bounded search that is proven to keep what trying every split keeps (" +
         std::to_string(result.scored) + " splits and bounds scored; " + std::to_string(splits) +
         " splits of " + std::to_string(result.request.points) + " points).\n";
}

}  // namespace

std::string allocateText(const AllocateResult& result, const TextStyle& style) {
  const AllocateRequest& request = result.request;
  std::string fields;
  for (std::size_t i = 0; i < request.fields.size(); ++i) {
    fields += (i == 0 ? "" : i + 1 == request.fields.size() ? " and " : ", ");
    fields += std::string(fieldName(request.fields[i]));
  }
  std::string out = enemyLines(request.enemy, style.utf8Names) + pointsWords(request.points) +
                    " on " + fields + " of " + shownText(request.setUp.name, style.utf8Names, 64) +
                    ", for the best " + goalWords(request) + "\n\n";

  const ScoredSplit& best = result.best.front();
  out += "Best split: " + splitWords(request, best.split) + "\n";
  out += splitTable(request, {best}, "");
  out += "\n";
  if (result.best.size() > 1) {
    out += std::string(isChance(request.goal) ? "Within 1 percentage point of it:\n"
                                              : "Within 1% of it:\n");
    out += splitTable(request, {result.best.begin() + 1, result.best.end()}, "");
  } else {
    out += std::string(isChance(request.goal) ? "No other split within 1 percentage point of it.\n"
                                              : "No other split within 1% of it.\n");
  }
  out += "\n";

  out += std::string("Trade-off: no other split beats these on expected damage, chance of 0") +
         (request.enemy.hitPoints ? " and hits for a 90% kill" : "") + " together:\n";
  out += frontTable(request, result.front);
  out += "\n";

  if (request.points > 0) {
    out += "Levelling: the best split of every budget\n";
    std::vector<std::string> budgets;
    for (std::size_t b = 0; b < result.levels.size(); ++b) budgets.push_back(std::to_string(b));
    out += splitTable(request, result.levels, "points", budgets);
    out += levellingWords(result) + "\n";
  }
  out += methodWords(result);
  return out;
}
