// The user's terminal as the display of the cells: a TerminalRenderer whose
// frames are written to the terminal, one write per frame.
#pragma once

#include <string>

#include "console/screen.h"
#include "host/raw_mode.h"
#include "host/terminal_renderer.h"

class TerminalDisplay final : public Display {
 public:
  // `fd` is the terminal; `rawMode` (may be null) is entered again after the
  // process was stopped and continued.
  // `rawMode` holds the display's terminal; `keysRawMode`, if any, the
  // keyboard's when that is another terminal. Both go raw again after a stop.
  TerminalDisplay(int fd, RendererOptions options, RawMode* rawMode,
                  RawMode* keysRawMode = nullptr);

  void beforeScroll(const Screen& screen, int top, int bottom) override;
  void present(const Screen& screen) override;
  void bell() override;

  // Handles what the signal handlers noted: after a stop, raw mode again and
  // a full redraw; after a resize, the new size and a full redraw.
  void serviceSignals();

  // Writes the sequence that gives the terminal back (nothing if nothing was
  // drawn). Later frames start over with a full redraw.
  void finish();

 private:
  void send();
  void querySize();
  void noteResetSequence();

  int fd_;
  RawMode* rawMode_;
  RawMode* keysRawMode_;
  TerminalRenderer renderer_;
  const Screen* last_ = nullptr;  // the one Screen of the run, for redraws
  std::string frame_;
  bool finished_ = false;
};
