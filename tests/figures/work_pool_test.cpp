#include "figures/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

TEST(WorkPool, EveryItemOnceAndCounted) {
  for (unsigned threads : {1u, 4u, 200u}) {
    SCOPED_TRACE(threads);
    std::vector<std::atomic<int>> seen(100);
    std::atomic<std::size_t> done{0};
    parallelFor(
        seen.size(), [&](std::size_t i) { ++seen[i]; }, &done, threads);
    for (const auto& s : seen) EXPECT_EQ(s, 1);
    EXPECT_EQ(done.load(), seen.size());
  }
  parallelFor(0, [](std::size_t) { FAIL(); });
}

// A worker's failure (out of memory, say) comes back to the caller as the
// exception it was, and the other workers take no more items.
TEST(WorkPool, AWorkerThatThrowsStopsThePool) {
  std::atomic<int> started{0};
  const auto work = [&](std::size_t i) {
    ++started;
    if (i == 3) throw std::bad_alloc();
  };
  EXPECT_THROW(parallelFor(1000, work, nullptr, 1), std::bad_alloc);
  EXPECT_EQ(started.load(), 4) << "one thread stops at the item that threw";
  started = 0;
  EXPECT_THROW(parallelFor(100000, work, nullptr, 4), std::bad_alloc);
  EXPECT_LT(started.load(), 100000);
  struct NotAnException {};
  EXPECT_THROW(parallelFor(
                   8, [](std::size_t i) { i == 5 ? throw NotAnException{} : void(); }, nullptr, 3),
               NotAnException);
}

// Workers carry Extended intermediates with the full 64-bit significand.
TEST(WorkPool, WorkersHaveTheFloatSettings) {
  std::vector<long double> tiny(4);
  parallelFor(tiny.size(), [&](std::size_t i) {
    volatile long double one = 1;
    volatile long double step = std::ldexp(1.0L, -62);
    tiny[i] = (one + step) - one;
  });
  for (long double t : tiny) EXPECT_EQ(t, std::ldexp(1.0L, -62));
}

}  // namespace
