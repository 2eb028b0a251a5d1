// Every finite Single through formatSingle, compared with the exact
// reference. Prints the first mismatches, the count and the time taken;
// exits non-zero when any pattern disagrees.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../support/exact_decimal.h"
#include "console/number_format.h"

namespace {

// 2^32 does not fit in 32 bits, so the counts and the loop variable are 64 bits wide. Chunks of
// 2^20 divide the range exactly into 4096 pieces.
constexpr std::uint64_t patternCount = std::uint64_t{1} << 32;
constexpr std::uint64_t chunkSize = std::uint64_t{1} << 20;
constexpr int reportedMismatches = 20;

std::atomic<std::uint64_t> nextChunk{0};
std::atomic<std::uint64_t> mismatches{0};
std::atomic<std::uint64_t> checked{0};
// Guards the count of reported mismatches and keeps lines from different threads whole.
std::mutex reportLock;
int reported = 0;

void report(std::uint32_t bits, const std::string& got, const std::string& want) {
  std::lock_guard<std::mutex> guard(reportLock);
  if (reported++ < reportedMismatches) {
    std::printf("mismatch %08X: got \"%s\", want \"%s\"\n", bits, got.c_str(), want.c_str());
  }
}

void work() {
  for (;;) {
    // The atomic add hands each chunk to one worker, so no pattern is checked twice. A worker
    // stops once its chunk starts past the end.
    const std::uint64_t chunk = nextChunk.fetch_add(1);
    const std::uint64_t first = chunk * chunkSize;
    if (first >= patternCount) return;
    // Counting locally means the shared counter is touched once per chunk, not once per pattern.
    std::uint64_t done = 0;
    for (std::uint64_t p = first; p < first + chunkSize; ++p) {
      const auto bits = static_cast<std::uint32_t>(p);
      if ((bits & 0x7F800000u) == 0x7F800000u) continue;  // infinities and NaNs
      const float x = std::bit_cast<float>(bits);
      const std::string got = formatSingle(x);
      std::string want;
      // An exception leaving a thread would end the program, so the reference's error text becomes
      // the wanted text and shows up as a mismatch.
      try {
        want = exact_decimal::referenceFormatSingle(x);
      } catch (const std::exception& e) {
        want = e.what();
      }
      if (got != want) {
        mismatches.fetch_add(1);
        report(bits, got, want);
      }
      ++done;
    }
    checked.fetch_add(done);
  }
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  // hardware_concurrency may return 0 when the number is unknown, and at least one worker is
  // needed.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  // All workers must finish before the time and the totals are read.
  for (std::thread& t : workers) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%llu finite patterns checked on %u threads, %llu mismatches, %.1f s\n",
              static_cast<unsigned long long>(checked.load()), threads,
              static_cast<unsigned long long>(mismatches.load()), seconds);
  return mismatches.load() == 0 ? 0 : 1;
}
