// A small terminal for checking the renderer's output: it understands exactly
// the sequences the renderer may send and fails the test on anything else
// (an unknown sequence, a control byte from a cell, a write that would wrap).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MiniTerminal {
 public:
  struct Cell {
    std::uint32_t glyph = ' ';
    int foreground = 39;
    int background = 49;
    bool blink = false;
  };

  MiniTerminal(int rows, int columns, bool backgroundErase)
      : rows_(rows),
        columns_(columns),
        bce_(backgroundErase),
        bottom_(rows),
        cells_(static_cast<std::size_t>(rows * columns)) {}

  void feed(std::string_view bytes);

  const Cell& at(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  int row() const { return row_; }
  int column() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool autowrap() const { return autowrap_; }
  int cursorStyle() const { return cursorStyle_; }  // last DECSCUSR, -1 none
  int linuxCursor() const { return linuxCursor_; }  // last CSI ? n c, -1 none
  int bells() const { return bells_; }
  int scrolledOff() const { return scrolledOff_; }  // lines pushed off the top
  // Those lines in order, as text with trailing blanks cut: the scrollback.
  const std::vector<std::string>& history() const { return history_; }
  std::string rowText(int row) const;  // a row as text, trailing blanks cut
  // Alt sends ESC (private mode 1036): -1 as the user had it, 0 off, 1 on;
  // and how many saved settings wait to be restored.
  int altSendsEscape() const { return altSendsEscape_; }
  std::size_t altModesSaved() const { return savedAltSendsEscape_.size(); }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  Cell& cell(int row, int column) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }
  Cell blank() const;
  void lineFeed();
  void control(char c);
  void sequence(std::string_view params, char intermediate, char final);
  void put(std::uint32_t glyph);

  int rows_, columns_;
  bool bce_;
  int top_ = 1, bottom_;
  int row_ = 1, column_ = 1;
  Cell pen_{};
  bool autowrap_ = true;
  bool cursorVisible_ = true;
  int cursorStyle_ = -1;
  int linuxCursor_ = -1;
  int bells_ = 0;
  int scrolledOff_ = 0;
  std::vector<std::string> history_;
  int altSendsEscape_ = -1;
  std::vector<int> savedAltSendsEscape_;
  std::vector<Cell> cells_;
  std::string pending_;  // an unfinished escape sequence or UTF-8 character
};
