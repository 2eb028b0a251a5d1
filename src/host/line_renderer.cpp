#include "host/line_renderer.h"

#include <algorithm>

#include "host/glyph_text.h"

namespace {
bool isBlank(std::uint8_t character) { return character == ' ' || character == 0; }
}  // namespace

std::string LineRenderer::rowText(const Screen& screen, int row) const {
  std::size_t length = screen.width;
  while (length > 0 && isBlank(screen.cell(row, static_cast<int>(length)).character)) --length;
  if (row == screen.row)
    length = std::max<std::size_t>(length, std::min<std::size_t>(screen.column - 1u, screen.width));
  std::string text;
  for (std::size_t c = 1; c <= length; ++c)
    text.push_back(static_cast<char>(screen.cell(row, static_cast<int>(c)).character));
  return text;
}

void LineRenderer::write(std::string_view bytes, std::string& out) const {
  out += glyphText(bytes, options_.utf8);
}

void LineRenderer::startLine(std::string& out) {
  if (lineUsed_) {
    // A line as wide as the terminal has already wrapped onto the next one.
    const bool wrapped = options_.autoMargins && !options_.lateWrap &&
                         shown_.size() >= static_cast<std::size_t>(options_.columns);
    if (!wrapped) out += "\r\n";
  }
  lineUsed_ = true;
  shown_.clear();
  cursorAt_ = 0;
}

void LineRenderer::moveCursorTo(std::size_t column, std::string& out) {
  column = std::min(column, shown_.size());
  if (column == cursorAt_) return;
  if (column > cursorAt_) {
    write(std::string_view(shown_).substr(cursorAt_, column - cursorAt_), out);
  } else {
    out += "\r";
    write(std::string_view(shown_).substr(0, column), out);
  }
  cursorAt_ = column;
}

void LineRenderer::show(const std::string& text, std::string& out) {
  if (shown_.starts_with(text) && shown_.find_first_not_of(' ', text.size()) == std::string::npos) {
    // Only blanks more on the line (a prompt's last blank, left behind): it
    // reads the same.
    return;
  }
  if (text.starts_with(shown_)) {
    moveCursorTo(shown_.size(), out);
    write(std::string_view(text).substr(shown_.size()), out);
  } else if (shown_.size() < static_cast<std::size_t>(options_.columns) &&
             text.size() < static_cast<std::size_t>(options_.columns)) {
    // Rewritten in place; blanks wipe what was longer.
    out += "\r";
    write(text, out);
    if (shown_.size() > text.size()) {
      out.append(shown_.size() - text.size(), ' ');
      out += "\r";
      write(text, out);
    }
  } else {
    // A line that has wrapped cannot be reached again: the row starts anew.
    startLine(out);
    write(text, out);
  }
  shown_ = text;
  cursorAt_ = text.size();
}

void LineRenderer::present(const Screen& screen, std::string& out) {
  started_ = true;
  const int target = std::clamp<int>(screen.row, 1, screen.height);
  if (target < shownRow_) {
    // The position went up (the line editor back over a wrapped line): the
    // current line is still the latest row.
    show(rowText(screen, shownRow_), out);
    return;
  }
  if (shownRow_ >= 1) show(rowText(screen, shownRow_), out);
  for (int r = std::max(shownRow_ + 1, 1); r <= target; ++r) {
    startLine(out);
    shownRow_ = r;
    show(rowText(screen, r), out);
  }
  if (screen.cursorVisible && screen.row == shownRow_) moveCursorTo(screen.column - 1u, out);
}

void LineRenderer::scroll(const Screen& screen, int top, int bottom, std::string& out) {
  present(screen, out);
  if (shownRow_ >= top && shownRow_ <= bottom) --shownRow_;
}

void LineRenderer::clear(const Screen& screen, std::string& out) {
  present(screen, out);
  // The rows that come are new; an empty current line can take the first.
  shownRow_ = 0;
  lineUsed_ = !shown_.empty();
}

std::string LineRenderer::restoreSequence() const {
  if (!started_ || shown_.empty()) return "";
  return "\r\n";
}
