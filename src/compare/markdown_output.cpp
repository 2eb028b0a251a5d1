/*
 * Lays the table out as Markdown rows, first the mode and the inputs, then the figures under a
 * title for each group, and appends the notes and the summary as paragraphs. Cell texts, titles
 * and notes come from the shared helpers, so only the arrangement and the bold marks are decided
 * here.
 */
#include "compare/markdown_output.h"

#include "compare/compare_cells.h"
#include "figures/markdown_table.h"

namespace {

// A row that names a group: its title in bold, the set-ups' cells empty.
std::vector<MarkdownCell> titleRow(std::string title) { return {{std::move(title), true}}; }

}  // namespace

std::string compareMarkdown(const CompareTable& table) {
  const std::size_t count = table.names.size();
  MarkdownTable out;
  // An empty heading stands over the column of labels, so the header and the alignments both hold
  // one entry more than there are set-ups.
  out.header.emplace_back();
  out.align.push_back(ColumnAlign::left);
  for (const std::string& name : table.names) {
    out.header.push_back(name);
    out.align.push_back(ColumnAlign::right);
  }
  std::vector<MarkdownCell> modes{{"mode"}};
  for (const SetUp& setUp : table.setUps) modes.push_back({std::string(modeName(setUp.mode))});
  out.rows.push_back(std::move(modes));
  out.rows.push_back(titleRow(std::string(inputsTitle)));
  for (const SetUpField field : fieldsShown(table)) {
    std::vector<MarkdownCell> row{{std::string(fieldName(field))}};
    for (std::size_t i = 0; i < count; ++i) row.push_back({inputText(table, i, field)});
    out.rows.push_back(std::move(row));
  }
  // Starts empty so that the first row counts as a change of group. Rows of a group must stand
  // together in the table, or its title would be repeated.
  std::optional<FigureGroup> group;
  for (const CompareRow& row : table.rows) {
    if (row.group != group) {
      group = row.group;
      // A group whose title is empty gets no title row, and its figures follow on directly.
      if (const std::string title = groupTitle(table, row.group); !title.empty()) {
        out.rows.push_back(titleRow(title));
      }
    }
    std::vector<MarkdownCell> cells{{row.label}};
    for (std::size_t i = 0; i < count; ++i) {
      cells.push_back({cellText(row, row.values[i]), row.isBest(i)});
    }
    out.rows.push_back(std::move(cells));
  }
  // Whom the figures are against, as the text says it first.
  std::string text = enemyMarkdown(table.enemy) + markdownTable(out);
  for (const std::string& note : compareNotes(table)) text += "\n" + markdownParagraph(note);
  // An empty summary adds nothing, not even the line break before it.
  if (const std::string summary = summaryLine(compareSummary(table)); !summary.empty()) {
    text += "\n" + markdownParagraph(summary);
  }
  return text;
}
