// A display for tests: counts what the screen asks of it, and keeps the rows
// as they stood before each scroll.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "console/screen.h"

class FakeDisplay final : public Display {
 public:
  struct Scroll {
    int top;
    int bottom;
    std::string topRowBefore;  // the text of row `top` just before the scroll
  };

  void beforeScroll(const Screen& screen, int top, int bottom) override {
    std::string row;
    for (int c = 1; c <= screen.width; ++c)
      row.push_back(static_cast<char>(screen.cell(top, c).character));
    scrolls.push_back(Scroll{top, bottom, row});
  }
  // The cursor as each present showed it.
  struct Cursor {
    int row;
    int column;
    bool visible;
    bool insert;
    friend bool operator==(const Cursor&, const Cursor&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Cursor& c) {
      return out << "row " << c.row << " column " << c.column << (c.visible ? " shown" : " hidden")
                 << (c.insert ? " insert" : "");
    }
  };

  void present(const Screen& screen) override {
    ++presents;
    cursors.push_back(Cursor{screen.row, screen.column, screen.cursorVisible, screen.insertCursor});
  }
  void bell() override { ++bells; }

  std::vector<Scroll> scrolls;
  std::vector<Cursor> cursors;
  int presents = 0;
  int bells = 0;
};
