// The user's terminal as the display of the cells: the renderer's frames are
// written to the terminal, one write per frame. A terminal whose entry
// addresses the cursor as the VT100 does is drawn cell by cell
// (TerminalRenderer); any other gets plain lines (LineRenderer).
#pragma once

#include <optional>
#include <string>

#include "console/screen.h"
#include "host/line_renderer.h"
#include "host/raw_mode.h"
#include "host/terminal_renderer.h"

struct DisplayOptions {
  RendererOptions renderer;
  bool plainLines = false;  // no cursor addressing to draw cells with
  bool lateWrap = false;    // plain lines: the terminal's xenl
  bool autoMargins = true;  // plain lines: the terminal's am
  bool bell = true;         // the terminal has BEL
};

class TerminalDisplay final : public Display {
 public:
  // `fd` is the terminal. `rawMode` (may be null) holds the display's
  // terminal; `keysRawMode`, if any, the keyboard's when that is another
  // terminal. Both go raw again after the process was stopped and continued.
  TerminalDisplay(int fd, const DisplayOptions& options, RawMode* rawMode,
                  RawMode* keysRawMode = nullptr);

  void beforeScroll(const Screen& screen, int top, int bottom) override;
  void beforeClear(const Screen& screen) override;
  void present(const Screen& screen) override;
  void bell() override;
  int visibleRows() const override;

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
  std::string restoreSequence(const Screen& screen) const;

  int fd_;
  RawMode* rawMode_;
  RawMode* keysRawMode_;
  bool bell_;
  int rows_ = screenHeight;  // the terminal's
  TerminalRenderer renderer_;
  std::optional<LineRenderer> lines_;  // instead of renderer_, for plain lines
  const Screen* last_ = nullptr;       // the one Screen of the run, for redraws
  std::string frame_;
  bool finished_ = false;
};
