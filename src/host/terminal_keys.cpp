#include "host/terminal_keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "host/signals.h"
#include "host/terminal_display.h"

TerminalKeys::TerminalKeys(int fd, KeyDecoderOptions options, TerminalDisplay* display,
                           ByteSink* flushFirst)
    : fd_(fd), options_(std::move(options)), display_(display), flushFirst_(flushFirst) {}

// Turns the bytes read so far into keys. A sequence cut short stays in
// bytes_ for the next read, unless `noMoreBytes` (the Esc timeout passed).
void TerminalKeys::decode(bool noMoreBytes) {
  std::size_t used = 0;
  while (used < bytes_.size()) {
    std::span<const unsigned char> rest(bytes_.data() + used, bytes_.size() - used);
    KeyDecode d = decodeKey(rest, options_, noMoreBytes);
    if (d.status == KeyDecode::Status::needMore) {
      if (!noMoreBytes) break;
      d.length = 1;  // cannot happen when nothing more may come; never loop on it
    }
    if (d.status == KeyDecode::Status::complete) keys_.push_back(d.key);
    used += d.length == 0 ? 1 : d.length;
  }
  bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(used));
}

// Never blocks: a paste or a burst of typed-ahead keys is taken in whole,
// block by block, before anything is decoded.
bool TerminalKeys::readAvailable() {
  if (ended_) return false;
  pollfd p{fd_, POLLIN, 0};
  int r = ::poll(&p, 1, 0);
  if (r <= 0) return false;
  unsigned char block[4096];
  ssize_t n;
  do n = ::read(fd_, block, sizeof block);
  while (n < 0 && errno == EINTR);
  if (n <= 0) {
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) ended_ = true;
    return false;
  }
  bytes_.insert(bytes_.end(), block, block + n);
  return true;
}

std::optional<Key> TerminalKeys::readKey() {
  for (;;) {
    if (!keys_.empty()) {
      Key k = keys_.front();
      keys_.pop_front();
      return k;
    }
    while (readAvailable()) {
    }
    decode(false);
    if (!keys_.empty()) continue;
    if (ended_) {
      decode(true);
      if (!keys_.empty()) continue;
      return std::nullopt;
    }
    // The prompt must be out before the wait; the self-pipe wakes the wait
    // for a resize or a continue, so the screen is redrawn at once.
    if (flushFirst_ != nullptr) flushFirst_->flush();
    pollfd p[2] = {{fd_, POLLIN, 0}, {host_signals::wakeupFd(), POLLIN, 0}};
    const int count = p[1].fd >= 0 ? 2 : 1;
    const int timeout = bytes_.empty() ? -1 : escapeTimeoutMs;
    int r = ::poll(p, static_cast<nfds_t>(count), timeout);
    if (r < 0 && errno != EINTR) {
      ended_ = true;
      continue;
    }
    if (display_ != nullptr) display_->serviceSignals();
    if (r == 0) decode(true);  // the terminal stayed quiet: take the bytes as they are
  }
}

bool TerminalKeys::keyWaiting() {
  while (readAvailable()) {
  }
  decode(false);
  return !keys_.empty() || !bytes_.empty();
}

// Both the keys decoded and the bytes still in the kernel's buffer: typed
// ahead means typed before now, wherever the bytes are.
void TerminalKeys::discardTypeAhead() {
  keys_.clear();
  bytes_.clear();
  ::tcflush(fd_, TCIFLUSH);
}
