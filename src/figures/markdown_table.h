// Figures as Markdown, for a player to paste into a forum post or a wiki
// page: tables in the pipe form of GitHub's Markdown (which most forums and
// wikis read), with the program's text and the outside text (labels, saved
// names) escaped so that a reader's page shows exactly that text and
// nothing of it becomes markup or HTML.
//
// Every command's markdown printer writes its tables with markdownTable and
// its other lines with markdownParagraph, so that all of them escape alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct MarkdownCell {
  std::string text;     // as it is to read, unescaped (UTF-8, no line ends)
  bool strong = false;  // bold: the best of a row
};

enum class ColumnAlign : std::uint8_t { left, right };

struct MarkdownTable {
  std::vector<std::string> header;              // one per column, unescaped
  std::vector<ColumnAlign> align;               // one per column; left where missing
  std::vector<std::vector<MarkdownCell>> rows;  // as many cells as the header, else padded empty
};

// `text` escaped for a run of inline Markdown: every character that could
// start markup (\ ` * _ [ ] < > | ~ & !) after a backslash.
std::string markdownText(std::string_view text);

// The table, a line per row after the header and the alignment line, each
// cell padded to its column's width (by the columns its characters take,
// console/text_columns.h) so that the text reads as a table too; lines end
// with "\n". Blocks (tables, paragraphs) need a blank line between them.
std::string markdownTable(const MarkdownTable& table);

// `text` as a paragraph of its own: escaped as markdownText, and a start
// that would begin a heading, a quote, a list or a rule escaped too; one
// line, ended with "\n".
std::string markdownParagraph(std::string_view text);
