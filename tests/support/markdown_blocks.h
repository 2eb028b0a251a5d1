// Markdown read back as a reader's page shows it, by GitHub's own parser
// (cmark-gfm with its table extension): the tables cell by cell and the
// paragraphs as their plain text, so that a test can say what a player's
// post would show without trusting the printer's own idea of Markdown.
#pragma once

#include <string>
#include <vector>

struct ParsedCell {
  std::string text;     // the text the cell shows
  bool strong = false;  // all of it bold
  friend bool operator==(const ParsedCell&, const ParsedCell&) = default;
};

struct ParsedTable {
  std::vector<std::vector<ParsedCell>> rows;  // the header first
  std::vector<std::string> align;             // "left", "right", "center" or "" per column
};

struct ParsedMarkdown {
  std::vector<ParsedTable> tables;
  std::vector<std::string> paragraphs;  // plain text of each paragraph
  std::vector<std::string> others;      // the type of every other block ("heading", "list", ...)
};

ParsedMarkdown parseMarkdown(const std::string& text);

// The texts of a table's rows, header included, without the bold.
std::vector<std::vector<std::string>> cellTexts(const ParsedTable& table);
