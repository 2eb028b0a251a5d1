#include "host/terminal_display.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

#include "host/output_failure.h"
#include "host/signals.h"
#include "host/standard_streams.h"

namespace {
// The terminal's size; one that cannot be asked (or says 0) is taken as the
// screen's own size.
void terminalSize(int fd, int& rows, int& columns) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    columns = ws.ws_col;
  } else {
    rows = screenHeight;
    columns = screenWidth;
  }
}

void failedWrite(bool ending) {
  const int error = errno;
  if (ending) {
    output_failure::note(error);
  } else {
    output_failure::stop(error);
  }
}
}  // namespace

TerminalDisplay::TerminalDisplay(int fd, const DisplayOptions& options, RawMode* rawMode,
                                 RawMode* keysRawMode)
    : fd_(fd),
      rawMode_(rawMode),
      keysRawMode_(keysRawMode),
      bell_(options.bell),
      renderer_(options.renderer, screenHeight, screenWidth) {
  if (options.plainLines) {
    LineRenderer::Options lineOptions;
    lineOptions.utf8 = options.renderer.utf8;
    lineOptions.autoMargins = options.autoMargins;
    lineOptions.lateWrap = options.lateWrap;
    lines_.emplace(lineOptions);
  }
  querySize();
}

void TerminalDisplay::querySize() {
  int rows = screenHeight, columns = screenWidth;
  terminalSize(fd_, rows, columns);
  rows_ = rows;
  if (lines_)
    lines_->resize(columns);
  else
    renderer_.resize(rows, columns);
}

void TerminalDisplay::send() {
  // The terminal is where the dialogue is seen: a write it refuses means
  // what output_failure.h says (a stop during the dialogue, a note once the
  // terminal is being given back).
  if (!frame_.empty() && !writeAll(fd_, frame_)) {
    frame_.clear();
    failedWrite(finished_);
  }
  frame_.clear();
}

std::string TerminalDisplay::restoreSequence(const Screen& screen) const {
  return lines_ ? lines_->restoreSequence() : renderer_.restoreSequence(screen);
}

// The signal handlers write this sequence if the program ends or stops before
// the next frame, so it must always match the frame just sent.
void TerminalDisplay::noteResetSequence() {
  if (last_ != nullptr) host_signals::setResetSequence(restoreSequence(*last_));
}

void TerminalDisplay::serviceSignals() {
  host_signals::Pending pending = host_signals::takePending();
  if (!pending.continued && !pending.resized) return;
  if (pending.continued && !finished_) {
    if (rawMode_ != nullptr) rawMode_->reenter();
    if (keysRawMode_ != nullptr) keysRawMode_->reenter();
  }
  querySize();  // the size may also have changed while stopped
  if (pending.continued) renderer_.invalidate();
  if (last_ != nullptr && !finished_) {
    if (lines_)
      lines_->present(*last_, frame_);
    else
      renderer_.present(*last_, frame_);
    send();
    noteResetSequence();
  }
}

void TerminalDisplay::present(const Screen& screen) {
  serviceSignals();
  last_ = &screen;
  finished_ = false;
  if (lines_)
    lines_->present(screen, frame_);
  else
    renderer_.present(screen, frame_);
  send();
  noteResetSequence();
}

void TerminalDisplay::beforeScroll(const Screen& screen, int top, int bottom) {
  serviceSignals();
  last_ = &screen;
  finished_ = false;
  if (lines_)
    lines_->scroll(screen, top, bottom, frame_);
  else
    renderer_.scroll(screen, top, bottom, frame_);
  send();
  noteResetSequence();
}

void TerminalDisplay::beforeClear(const Screen& screen) {
  serviceSignals();
  last_ = &screen;
  finished_ = false;
  if (lines_)
    lines_->clear(screen, frame_);
  else
    renderer_.clearing(screen, frame_);
  send();
  noteResetSequence();
}

void TerminalDisplay::bell() {
  if (bell_ && !writeAll(fd_, "\a")) failedWrite(false);
}

int TerminalDisplay::visibleRows() const {
  // Plain lines never show row 25, the row below the print window.
  return lines_ ? std::min(rows_, screenHeight - 1) : renderer_.visibleRows();
}

void TerminalDisplay::finish() {
  if (finished_ || last_ == nullptr) return;
  frame_ = restoreSequence(*last_);
  finished_ = true;
  send();
  renderer_.invalidate();
  host_signals::setResetSequence("");
}
