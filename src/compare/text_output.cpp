#include "compare/text_output.h"

#include <algorithm>

#include "compare/compare_cells.h"
#include "console/display_width.h"
#include "console/text_columns.h"
#include "console/visible_text.h"

namespace {

// The labels' column: at least this wide, and a label never wider than the
// longest (a "vs NAME" whose name is long is cut).
constexpr int leastLead = 18;
constexpr int longestLabel = 30;
// A name is cut beyond this many columns even where there is room.
constexpr int longestName = 40;
constexpr int leastCell = 8;
constexpr int nameKeptWhole = 12;

// One line of the table: its label (indented in its group) and its cells.
struct Line {
  std::string label;
  std::vector<std::string> cells;  // one per set-up
  std::vector<bool> best;          // empty: nothing marked
  std::string title;               // a group's title on a line of its own before it
};

std::vector<Line> linesOf(const CompareTable& table) {
  std::vector<Line> lines;
  const std::size_t count = table.names.size();
  for (std::size_t f = 0; const SetUpField field : fieldsShown(table)) {
    Line line{
        "  " + std::string(fieldName(field)), {}, {}, f++ == 0 ? std::string(inputsTitle) : ""};
    for (std::size_t i = 0; i < count; ++i) line.cells.push_back(inputText(table, i, field));
    lines.push_back(std::move(line));
  }
  std::optional<FigureGroup> group;
  for (const CompareRow& row : table.rows) {
    Line line;
    const bool titled = row.group != FigureGroup::vsBaseline;
    if (row.group != group) {
      group = row.group;
      line.title = titled ? groupTitle(table, row.group) : " ";
    }
    line.label = (titled ? "  " : "") + row.label;
    for (std::size_t i = 0; i < count; ++i) {
      line.cells.push_back(cellText(row, row.values[i]));
      line.best.push_back(row.isBest(i));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void finish(std::string& out, std::string line) {
  line.erase(line.find_last_not_of(' ') + 1);
  out += line + "\n";
}

}  // namespace

std::string compareText(const CompareTable& table, const TextStyle& style) {
  const std::vector<Line> lines = linesOf(table);
  const std::size_t count = table.names.size();
  std::vector<std::string> labels;
  int lead = leastLead;
  for (const Line& line : lines) {
    labels.push_back(shownText(line.label, style.utf8Names, longestLabel));
    lead = std::max(lead, displayWidth(labels.back()));
  }
  // Each set-up's column: a blank, the cell right-aligned, the mark's
  // place. The cell is as wide as the figures (at least leastCell, so that
  // short figures still read as columns) and as the name up to
  // nameKeptWhole; it grows for a longer name where the line has room.
  std::vector<int> least(count);
  std::vector<int> wanted(count);
  std::vector<int> spaced(count);
  for (std::size_t i = 0; i < count; ++i) {
    const int name = displayWidth(terminalText(table.names[i], style.utf8Names));
    int width = std::max(
        {leastCell, std::min(name, nameKeptWhole), displayWidth(modeName(table.setUps[i].mode))});
    for (const Line& line : lines) width = std::max(width, displayWidth(line.cells[i]));
    least[i] = width;
    wanted[i] = std::clamp(name, width, longestName);
    spaced[i] = 1 + width + 1;
  }

  auto cell = [&](const std::string& text, int width, bool best) {
    return markedCell(text, width, best, style);
  };

  std::string out = enemyLines(table.enemy, style.utf8Names);
  for (const auto& [from, to] : columnBlocks(spaced, lead, style.width)) {
    if (from > 0) out += "\n";
    int room = style.width - lead;
    for (std::size_t i = from; i < to; ++i) room -= spaced[i];
    const std::vector<int> widths =
        grownWidths(std::span<const int>(least.data() + from, to - from),
                    std::span<const int>(wanted.data() + from, to - from), room);
    std::string names(static_cast<std::size_t>(lead), ' ');
    std::string modes(static_cast<std::size_t>(lead), ' ');
    for (std::size_t i = from; i < to; ++i) {
      const int width = widths[i - from];
      names += cell(shownText(table.names[i], style.utf8Names, width), width, false);
      modes += cell(std::string(modeName(table.setUps[i].mode)), width, false);
    }
    finish(out, names);
    finish(out, modes);
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const Line& line = lines[l];
      if (!line.title.empty()) out += "\n" + (line.title == " " ? "" : line.title + "\n");
      std::string text = padRight(labels[l], lead);
      for (std::size_t i = from; i < to; ++i) {
        text += cell(line.cells[i], widths[i - from], !line.best.empty() && line.best[i]);
      }
      finish(out, text);
    }
  }

  // The notes, then the summary: on one line where it fits, else a line
  // for each of its parts; each broken between words within the width.
  std::vector<std::string> prose = compareNotes(table);
  const std::vector<std::string> summary = compareSummary(table);
  const std::string line = summaryLine(summary);
  if (displayWidth(terminalText(line, style.utf8Names)) <= style.width) {
    if (!line.empty()) prose.push_back(line);
  } else {
    prose.insert(prose.end(), summary.begin(), summary.end());
  }
  if (!prose.empty()) out += "\n";
  for (const std::string& paragraph : prose) {
    for (const std::string& part :
         wrapWords(terminalText(paragraph, style.utf8Names), style.width)) {
      out += part + "\n";
    }
  }
  return out;
}
