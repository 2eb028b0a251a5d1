// Keys from the user's terminal: bytes read in raw mode, decoded into PC keys.
//
// Keys typed ahead (and pasted blocks) stay queued until a question reads
// them. A lone ESC is the Esc key once the terminal has been quiet for 50 ms.
// While waiting, the reader also wakes for the signal self-pipe, so that a
// resize or a continue after a stop redraws the screen at once.
#pragma once

#include <deque>
#include <vector>

#include "console/key_source.h"
#include "console/screen.h"
#include "host/key_decoder.h"

class TerminalDisplay;

class TerminalKeys final : public KeySource {
 public:
  // `display` (may be null) is told about signals while waiting;
  // `flushFirst` (may be null) is flushed before every wait.
  TerminalKeys(int fd, KeyDecoderOptions options, TerminalDisplay* display, ByteSink* flushFirst);

  // nullopt once the terminal is gone (end of file or a read error).
  std::optional<Key> readKey() override;
  bool keyWaiting() override;
  // Empties the queue and the terminal's input buffer (tcflush).
  void discardTypeAhead() override;

  static constexpr int escapeTimeoutMs = 50;

 private:
  // Reads what is there without waiting; false if nothing was read.
  bool readAvailable();
  void decode(bool noMoreBytes);

  int fd_;
  KeyDecoderOptions options_;
  TerminalDisplay* display_;
  ByteSink* flushFirst_;
  std::deque<Key> keys_;
  std::vector<unsigned char> bytes_;
  bool ended_ = false;
};
