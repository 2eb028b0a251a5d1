#include "host/raw_mode.h"

#include <unistd.h>

#include <cerrno>

termios rawSettings(const termios& original, bool keysRead) {
  termios t = original;
  t.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  if (keysRead) t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

namespace {
// A signal (a resize, a continue) may interrupt tcsetattr: try again, or the
// terminal would stay as it was.
int setAttributes(int fd, int when, const termios& t) {
  int r;
  do r = ::tcsetattr(fd, when, &t);
  while (r < 0 && errno == EINTR);
  return r;
}
}  // namespace

// The settings are saved only the first time: after a stop the terminal
// holds the user's settings again, and those are what restore() gives back.
bool RawMode::enter(int fd, const termios* found, bool keysRead) {
  if (!known_) {
    keysRead_ = keysRead;
    if (found != nullptr) {
      saved_ = *found;
    } else if (::tcgetattr(fd, &saved_) != 0) {
      return false;
    }
    fd_ = fd;
    known_ = true;
  }
  reenter();
  return active_;
}

void RawMode::reenter() {
  if (!known_) return;
  termios raw = rawSettings(saved_, keysRead_);
  active_ = setAttributes(fd_, TCSANOW, raw) == 0;
}

// TCSADRAIN: the last frame (the cursor given back) reaches the screen
// under the raw settings it was written for.
void RawMode::restore() {
  if (!active_) return;
  setAttributes(fd_, TCSADRAIN, saved_);
  active_ = false;
}
