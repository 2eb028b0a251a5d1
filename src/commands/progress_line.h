// How far a long piece of work has come, on a terminal's line of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

// "\rdamage-estimator: sweep: 45% (365 of 808 points)" on `fd`, only when
// `terminal` says it is one and only once the work has taken `after`; the line is wiped
// (blanks, then a carriage return) when the ProgressLine goes, so that what
// follows starts at the left margin of a clean line. Write errors are ignored:
// progress is not worth failing for.
class ProgressLine {
 public:
  ProgressLine(int fd, bool terminal, std::string command, std::string unit,
               std::chrono::milliseconds after = std::chrono::milliseconds(500));
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void operator()(std::size_t done, std::size_t total);

 private:
  void write(const std::string& text);

  int fd_;
  std::string command_;
  std::string unit_;
  std::chrono::milliseconds after_;
  bool shown_;
  bool written_ = false;
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
