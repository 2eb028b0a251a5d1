/*
 * Runs work for the indices below count on several threads, which draw them one by one from a
 * shared counter, so slow items don't hold up the rest. After a failure no further index is
 * started once a worker sees the flag; the first exception kept reaches the caller.
 */
#include "figures/work_pool.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "numerics/float_settings.h"

void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 std::atomic<std::size_t>* done, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(threads, count);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto worker = [&] {
    // The settings are a thread's own: a new thread does not inherit them.
    establishFloatSettings();
    while (!failed.load()) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count) break;
      try {
        work(i);
      } catch (...) {
        const std::lock_guard lock(failureLock);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
      // An item that threw is counted too.
      if (done != nullptr) done->fetch_add(1);
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(workers);
  try {
    for (std::size_t t = 0; t < workers; ++t) pool.emplace_back(worker);
  } catch (const std::system_error&) {
  }
  // Fewer threads than asked for still finish the work; with none, the caller does it.
  if (pool.empty() && workers > 0) worker();
  // The workers use this function's locals, so they must end before it throws or returns.
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
}
