#include "commands/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

ProgressLine::ProgressLine(int fd, bool terminal, std::string command, std::string unit,
                           std::chrono::milliseconds after)
    : fd_(fd),
      command_(std::move(command)),
      unit_(std::move(unit)),
      after_(after),
      shown_(terminal) {}

ProgressLine::~ProgressLine() {
  if (written_) write("\r" + std::string(width_, ' ') + "\r");
}

void ProgressLine::operator()(std::size_t done, std::size_t total) {
  if (!shown_ || total == 0 || std::chrono::steady_clock::now() - start_ < after_) return;
  const std::string line = "\rdamage-estimator: " + command_ + ": " +
                           std::to_string(done * 100 / total) + "% (" + std::to_string(done) +
                           " of " + std::to_string(total) + " " + unit_ + ")";
  width_ = std::max(width_, line.size() - 1);
  write(line);
  written_ = true;
}

void ProgressLine::write(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    at += static_cast<std::size_t>(n);
  }
}
