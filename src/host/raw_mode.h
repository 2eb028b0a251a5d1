// Raw mode for a terminal: every key byte reaches the program unchanged and
// every byte written has exactly its own effect on the screen.
#pragma once

#include <termios.h>

// The settings for raw mode derived from `original`:
//   ICANON off       bytes arrive one at a time, no line buffering
//   ECHO, ECHONL off the program draws everything itself
//   ISIG off         Ctrl-C, Ctrl-Z, Ctrl-\ are keys, not signals
//   IEXTEN off       Ctrl-V and Ctrl-O reach the program
//   IXON off         Ctrl-S and Ctrl-Q reach the program; output never freezes
//   ICRNL, INLCR, IGNCR off  Enter stays 13 and Ctrl-J 10
//   ISTRIP off, CS8  bit 7 kept (UTF-8 input)
//   BRKINT, IGNBRK, PARMRK off, PARENB off
//   OPOST off        a line feed only moves down; the renderer writes CR itself
//   VMIN 1, VTIME 0  reads wait for one byte; timing is done with poll()
// A terminal that only shows the screen (standard input redirected) keeps
// ISIG: no prompt will ever read a Ctrl-C typed there, so it stays the
// terminal's own interrupt, or nothing could stop a run fed by a slow pipe.
termios rawSettings(const termios& original, bool keysRead = true);

// Holds one terminal in raw mode and gives it back. The settings found are
// saved once; restore() puts them back after pending output is written
// (TCSADRAIN). Raw mode is set with TCSANOW so keys typed ahead are kept.
class RawMode {
 public:
  RawMode() = default;
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;
  ~RawMode() { restore(); }

  // False when `fd` is not a terminal or its settings cannot be read.
  // `found`, when given, is what the terminal held before the program touched
  // it (read earlier, before another descriptor of it may have been made raw).
  bool enter(int fd, const termios* found = nullptr, bool keysRead = true);
  // Raw mode again after the terminal was given back (after a stop).
  void reenter();
  void restore();

  bool active() const { return active_; }
  int fd() const { return fd_; }
  const termios& saved() const { return saved_; }

 private:
  int fd_ = -1;
  termios saved_{};
  bool known_ = false;
  bool keysRead_ = true;
  bool active_ = false;
};
