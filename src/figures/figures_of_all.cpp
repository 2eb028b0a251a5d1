#include "figures/figures_of_all.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "numerics/float_settings.h"

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(threads, count);
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto worker = [&] {
    // The settings are a thread's own: a new thread does not inherit them.
    establishFloatSettings();
    for (std::size_t i; (i = next.fetch_add(1)) < count;) {
      try {
        work(i);
      } catch (...) {
        const std::lock_guard lock(failureLock);
        if (!failure) failure = std::current_exception();
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(workers);
  // A thread the system will not start (a memory or process limit) leaves
  // its share to the others, or to this thread when none started.
  try {
    for (std::size_t t = 0; t < workers; ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
  }
  if (pool.empty()) worker();
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}

std::vector<SetUpFigures> figuresOfAll(std::span<const SetUp> setUps, const FigureRequest& request,
                                       const ClockMaker& clockMaker,
                                       std::atomic<std::size_t>* finished) {
  std::vector<SetUpFigures> out(setUps.size());
  // The exact figures and the run are independent: both are items of work.
  parallelFor(setUps.size() * 2, [&](std::size_t item) {
    const std::size_t i = item / 2;
    if (item % 2 == 0) {
      out[i].exact = hitFigures(setUps[i], request, out[i].why);
      if (finished != nullptr) ++*finished;
    } else if (clockMaker) {
      const std::unique_ptr<TimeOfDay> clock = clockMaker();
      out[i].game = gameEstimate(setUps[i], *clock);
    }
  });
  return out;
}
