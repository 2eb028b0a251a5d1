/*
 * Parses Markdown with cmark-gfm and sorts the document's top-level blocks into tables, paragraphs
 * and the type names of the rest. Each table is read row by row and cell by cell, and both cells
 * and paragraphs are reduced to their shown text by one tree walk. Texts are copied out of the
 * tree, so the result stays valid after the parser and the document are freed.
 */
#include "support/markdown_blocks.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <memory>
#include <string_view>

namespace {

using Node = cmark_node*;

std::string_view typeOf(Node node) { return cmark_node_get_type_string(node); }

// The text a node shows: its text, code and line breaks, markup left out.
std::string plainText(Node node) {
  std::string text;
  cmark_iter* iterator = cmark_iter_new(node);
  for (cmark_event_type event; (event = cmark_iter_next(iterator)) != CMARK_EVENT_DONE;) {
    // Nodes with children come up twice, on entering and on leaving, so only the entry is looked
    // at.
    if (event != CMARK_EVENT_ENTER) continue;
    const Node n = cmark_iter_get_node(iterator);
    const std::string_view type = typeOf(n);
    if (type == "text" || type == "code") {
      text += cmark_node_get_literal(n);
    } else if (type == "softbreak" || type == "linebreak") {
      text += '\n';
    }
  }
  cmark_iter_free(iterator);
  return text;
}

ParsedCell cellOf(Node cell) {
  const Node only = cmark_node_first_child(cell);
  // Strong means the whole cell is bold: "**a**" has one child and counts, "**a** b" has two and
  // does not, and an empty cell has none.
  const bool strong =
      only != nullptr && cmark_node_next(only) == nullptr && typeOf(only) == "strong";
  return {plainText(cell), strong};
}

ParsedTable tableOf(Node table) {
  ParsedTable parsed;
  const std::uint16_t columns = cmark_gfm_extensions_get_table_columns(table);
  const std::uint8_t* alignments = cmark_gfm_extensions_get_table_alignments(table);
  for (std::uint16_t c = 0; c < columns; ++c) {
    switch (alignments[c]) {
      case 'l':
        parsed.align.emplace_back("left");
        break;
      case 'r':
        parsed.align.emplace_back("right");
        break;
      case 'c':
        parsed.align.emplace_back("center");
        break;
      // A column whose delimiter row has no colon has no alignment, kept as an empty string so
      // that align still has one entry per column.
      default:
        parsed.align.emplace_back("");
    }
  }
  // The header is the table's first row node, so it ends up in rows[0] with the body after it.
  for (Node row = cmark_node_first_child(table); row != nullptr; row = cmark_node_next(row)) {
    parsed.rows.emplace_back();
    for (Node cell = cmark_node_first_child(row); cell != nullptr; cell = cmark_node_next(cell)) {
      parsed.rows.back().push_back(cellOf(cell));
    }
  }
  return parsed;
}

}  // namespace

ParsedMarkdown parseMarkdown(const std::string& text) {
  // Must come before the lookups by name below, which find only registered extensions.
  cmark_gfm_core_extensions_ensure_registered();
  const std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(
      cmark_parser_new(CMARK_OPT_DEFAULT), &cmark_parser_free);
  // Extensions have to be attached before any text is fed; without "table", a table would come out
  // as a paragraph.
  for (const char* name : {"table", "strikethrough", "autolink", "tagfilter"}) {
    cmark_parser_attach_syntax_extension(parser.get(), cmark_find_syntax_extension(name));
  }
  cmark_parser_feed(parser.get(), text.data(), text.size());
  // The finished tree belongs to the caller, and freeing its root frees the nodes below it, so the
  // loop may use plain pointers while document lives.
  const std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(
      cmark_parser_finish(parser.get()), &cmark_node_free);
  ParsedMarkdown parsed;
  for (Node block = cmark_node_first_child(document.get()); block != nullptr;
       block = cmark_node_next(block)) {
    const std::string_view type = typeOf(block);
    if (type == "table") {
      parsed.tables.push_back(tableOf(block));
    } else if (type == "paragraph") {
      parsed.paragraphs.push_back(plainText(block));
    } else {
      // Nested blocks are not listed: a list adds one "list", whatever its items hold.
      parsed.others.emplace_back(type);
    }
  }
  return parsed;
}

std::vector<std::vector<std::string>> cellTexts(const ParsedTable& table) {
  std::vector<std::vector<std::string>> texts;
  for (const auto& row : table.rows) {
    texts.emplace_back();
    for (const ParsedCell& cell : row) texts.back().push_back(cell.text);
  }
  return texts;
}
