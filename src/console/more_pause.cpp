/*
 * Pauses long output before unread lines leave the view. While it lives it stands in as the
 * console's key source and as the screen's pause. It numbers lines in position_, and reading a key
 * or clearing the screen moves firstUnseen_ forward.
 */
#include "console/more_pause.h"

#include <algorithm>
#include <array>

#include "errors/run_time_error.h"

MorePause::MorePause(Console& console) : console_(console), keys_(console.keys) {
  console_.keys = this;
  console_.screen.pause = this;
}

// Puts the earlier key source back unconditionally, so nested pauses must end in reverse order.
MorePause::~MorePause() {
  console_.keys = keys_;
  if (console_.screen.pause == this) console_.screen.pause = nullptr;
}

std::optional<Key> MorePause::readKey() {
  // Whoever is asked for a key has seen everything up to the current line.
  firstUnseen_ = position_ + 1;
  return keys_->readKey();
}

void MorePause::cleared(Screen&) {
  ++position_;
  clearedAt_ = position_;
  firstUnseen_ = position_;
}

void MorePause::waitForKey(Screen& screen, int row) {
  // The row is kept so that the prompt leaves no trace, even if input has ended.
  const std::array<ScreenCell, screenWidth> kept = screen.cells[static_cast<std::size_t>(row - 1)];
  for (std::size_t i = 0; i < prompt.size(); ++i)
    screen.cell(row, static_cast<int>(i) + 1) =
        ScreenCell{static_cast<std::uint8_t>(prompt[i]), screen.attribute};
  showOutput(console_);
  const std::optional<Key> key = keys_->readKey();
  screen.cells[static_cast<std::size_t>(row - 1)] = kept;
  if (key && key->name == KeyName::character && key->character == 3) {
    showOutput(console_);
    stopOnBreak();
  }
}

void MorePause::lineEnd(Screen& screen) {
  const int visible = screen.display != nullptr ? screen.display->visibleRows() : screen.height;
  // With the whole screen in view the prompt stands below the print window;
  // otherwise it takes the bottom row of the view, one row of the page.
  const bool belowWindow = visible >= screen.height;
  const long page =
      belowWindow ? screen.windowBottom - screen.windowTop + 1 : std::max(1, visible - 1);
  const long next = position_ + 1;
  const long topAfter = std::max(clearedAt_, next - page + 1);
  const bool due = firstUnseen_ <= position_ && topAfter > firstUnseen_;
  if (due && belowWindow) {
    waitForKey(screen, screen.height);
    firstUnseen_ = next;
  }
  newLineInCells(screen);
  position_ = next;
  if (due && !belowWindow) {
    waitForKey(screen, screen.row);
    firstUnseen_ = next;
  }
}
