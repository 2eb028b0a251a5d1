/*
 * Turns cells and lines of text into Markdown. Text is escaped first and measured afterwards, so
 * the padding counts the added backslashes and bold marks and the source lines up.
 * markdownParagraph builds on the same escaping and then guards the line's start.
 */
#include "figures/markdown_table.h"

#include <algorithm>

#include "console/display_width.h"
#include "console/text_columns.h"

namespace {

constexpr std::string_view markup = "\\`*_[]<>|~&!";

std::string cellText(const MarkdownCell& cell) {
  // An empty strong cell must stay empty: wrapping it would leave four bare asterisks.
  if (cell.text.empty()) return {};
  const std::string text = markdownText(cell.text);
  return cell.strong ? "**" + text + "**" : text;
}

}  // namespace

std::string markdownText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (markup.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

std::string markdownTable(const MarkdownTable& table) {
  const std::size_t columns = table.header.size();
  std::vector<std::vector<std::string>> lines;
  lines.emplace_back();
  for (const std::string& title : table.header) lines.back().push_back(markdownText(title));
  for (const std::vector<MarkdownCell>& row : table.rows) {
    lines.emplace_back();
    for (std::size_t c = 0; c < columns; ++c) {
      // The header sets the column count: cells beyond it are dropped, and short rows are filled
      // up so that lines can be indexed by column below.
      lines.back().push_back(c < row.size() ? cellText(row[c]) : std::string());
    }
  }
  // The alignment line takes at least three columns: ":--" or "--:".
  std::vector<int> widths(columns, 3);
  for (const auto& line : lines) {
    for (std::size_t c = 0; c < columns; ++c) {
      widths[c] = std::max(widths[c], displayWidth(line[c]));
    }
  }
  const auto alignOf = [&](std::size_t c) {
    return c < table.align.size() ? table.align[c] : ColumnAlign::left;
  };
  std::string out;
  const auto addLine = [&](const std::vector<std::string>& cells) {
    out += '|';
    for (std::size_t c = 0; c < columns; ++c) {
      out += ' ';
      out += alignOf(c) == ColumnAlign::right ? padLeft(cells[c], widths[c])
                                              : padRight(cells[c], widths[c]);
      out += " |";
    }
    out += '\n';
  };
  addLine(lines.front());
  out += '|';
  for (std::size_t c = 0; c < columns; ++c) {
    // The colon takes the remaining place: a width of 5 gives four dashes and a colon. The minimum
    // width of 3 keeps at least two dashes.
    const std::string dashes(static_cast<std::size_t>(widths[c]) - 1, '-');
    out += alignOf(c) == ColumnAlign::right ? " " + dashes + ": |" : " :" + dashes + " |";
  }
  out += '\n';
  for (std::size_t i = 1; i < lines.size(); ++i) addLine(lines[i]);
  return out;
}

std::string markdownParagraph(std::string_view text) {
  std::string out = markdownText(text);
  // What starts a block rather than a paragraph: a heading (#), a quote (>,
  // escaped already), a list item or a rule (- + *, 1. or 1)), a setext
  // underline (=).
  if (!out.empty() && std::string_view("#-+=").find(out.front()) != std::string_view::npos) {
    out.insert(0, "\\");
  }
  // A number alone starts no list, so only digits followed by '.' or ')' matter: "12. May" becomes
  // "12\. May". A backslash put in front above makes this position 0, so nothing is escaped twice.
  const std::size_t digits = out.find_first_not_of("0123456789");
  if (digits > 0 && digits != std::string::npos && (out[digits] == '.' || out[digits] == ')')) {
    out.insert(digits, "\\");
  }
  return out + "\n";
}
