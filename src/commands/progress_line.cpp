#include "commands/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace {

constexpr auto interval = std::chrono::milliseconds(100);

}  // namespace

ProgressLine::ProgressLine(int fd, std::string prefix, std::string what,
                           const std::atomic<std::size_t>& done, std::size_t total,
                           std::chrono::milliseconds delay)
    : fd_(fd),
      prefix_(std::move(prefix)),
      what_(std::move(what)),
      done_(done),
      total_(total),
      delay_(delay) {
  if (::isatty(fd_) != 1) return;
  // Without a thread to draw it (a memory or process limit) there is no line:
  // the work goes on all the same.
  try {
    watcher_ = std::thread([this] { watch(); });
  } catch (const std::system_error&) {
  }
}

ProgressLine::~ProgressLine() {
  if (!watcher_.joinable()) return;
  {
    const std::lock_guard guard(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  watcher_.join();
}

void ProgressLine::write(const std::string& text) const {
  // A terminal that refuses a progress line loses nothing the user needs.
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}

void ProgressLine::watch() {
  std::unique_lock guard(lock_);
  // With no delay the line is drawn at least once, however soon the work ends.
  if (delay_ > std::chrono::milliseconds(0) &&
      wake_.wait_for(guard, delay_, [this] { return stop_; })) {
    return;
  }
  std::size_t shown = total_ + 1;
  while (true) {
    const std::size_t done = done_.load();
    if (done != shown) {
      shown = done;
      const std::string line = prefix_ + std::to_string(done) + " of " + std::to_string(total_) +
                               " " + what_ + " worked out";
      // Only a carriage return and blanks: nothing a terminal could lack.
      const std::string blanks(shownWidth_ > line.size() ? shownWidth_ - line.size() : 0, ' ');
      write("\r" + line + blanks);
      shownWidth_ = std::max(shownWidth_, line.size());
    }
    if (wake_.wait_for(guard, interval, [this] { return stop_; })) break;
  }
  write("\r" + std::string(shownWidth_, ' ') + "\r");
}
