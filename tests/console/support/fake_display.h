// A display for tests: counts what the screen asks of it, and keeps the rows
// as they stood before each scroll.
#pragma once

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
    for (int c = 1; c <= screen.width; ++c) row.push_back(static_cast<char>(screen.cell(top, c).character));
    scrolls.push_back(Scroll{top, bottom, row});
  }
  void present(const Screen&) override { ++presents; }
  void bell() override { ++bells; }

  std::vector<Scroll> scrolls;
  int presents = 0;
  int bells = 0;
};
