// The "-- more --" pause: long output on the console stops before it would
// push rows the user has not yet seen out of view, and goes on at any key.
//
// It watches the printed line ends of the screen (Screen::pause) and the keys
// the dialogue reads (it stands between the console and its key source): a
// key read means the user has seen everything shown so far. A pause shows
// "-- more --" on the screen's last row when the whole screen is in view
// (row 25, below the print window), else on the row the output comes to,
// then takes the next key; Ctrl-C there ends the program as at a prompt.
// The prompt's row is given back as it was before the output goes on.
//
// Only for the dialogue on a terminal (both streams the console): redirected
// output never pauses.
#pragma once

#include <optional>

#include "console/console.h"
#include "console/key_source.h"
#include "console/screen.h"

class MorePause final : public KeySource, public OutputPause {
 public:
  // Takes its place in `console`: its keys are read through the pause, and
  // its screen's line ends ask it first. `console` must outlive the pause.
  explicit MorePause(Console& console);
  ~MorePause() override;
  MorePause(const MorePause&) = delete;
  MorePause& operator=(const MorePause&) = delete;

  std::optional<Key> readKey() override;
  bool keyWaiting() override { return keys_->keyWaiting(); }
  void discardTypeAhead() override { keys_->discardTypeAhead(); }

  void lineEnd(Screen& screen) override;
  void cleared(Screen& screen) override;

  static constexpr std::string_view prompt = "-- more --";

 private:
  void waitForKey(Screen& screen, int row);

  Console& console_;
  KeySource* keys_;
  // Rows counted as the output runs on, whatever the screen scrolled: the
  // print position's, the first row after the last clear, the first row
  // not yet seen.
  long position_ = 1;
  long clearedAt_ = 1;
  long firstUnseen_ = 1;
};
