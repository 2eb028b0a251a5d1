// A line on a terminal's standard error while a long computation runs, so
// that a wait is never silent: shown only when the descriptor is a terminal
// and the work has taken longer than `delay`, rewritten in place as the
// count moves, and blanked out when the work ends.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class ProgressLine {
 public:
  // `done` counts finished items of `total`; `what` names them ("set-ups").
  ProgressLine(int fd, std::string prefix, std::string what, const std::atomic<std::size_t>& done,
               std::size_t total, std::chrono::milliseconds delay = std::chrono::milliseconds(500));
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

 private:
  void watch();
  void write(const std::string& text) const;

  int fd_;
  std::string prefix_;
  std::string what_;
  const std::atomic<std::size_t>& done_;
  std::size_t total_;
  std::chrono::milliseconds delay_;
  std::size_t shownWidth_ = 0;
  bool stop_ = false;
  std::mutex lock_;
  std::condition_variable wake_;
  std::thread watcher_;
};

// work(&done) with a progress line over `done` of `total` `what` on `fd`:
// the one way every command works out its figures in its user's view, the
// counter handed to the work pool (figures/work_pool.h).
template <class Work>
auto withProgressLine(int fd, std::string prefix, std::string what, std::size_t total,
                      std::chrono::milliseconds delay, Work&& work) {
  std::atomic<std::size_t> done{0};
  const ProgressLine line(fd, std::move(prefix), std::move(what), done, total, delay);
  return work(&done);
}
