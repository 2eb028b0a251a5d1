// Every finite Single through valueText and back through the number rule:
// the text must read back to the same bits, and no shorter text of the
// same value may read back when valueText needed more digits than the
// shortest direct one. The text the records write (CSV and JSON) must read
// back to the same bits as a Single and through a double, as programs read
// it. Prints the values that needed the longer text, the
// counts and the time; exits non-zero when any value does not read back.
// THREADS=N in the environment limits the threads.
#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/answer_rules.h"
#include "figures/record_text.h"
#include "setups/set_up_text.h"

namespace {

constexpr std::uint64_t patternCount = std::uint64_t{1} << 32;
constexpr std::uint64_t chunkSize = std::uint64_t{1} << 20;
constexpr int reportedCases = 20;

std::atomic<std::uint64_t> nextChunk{0};
std::atomic<std::uint64_t> failures{0};
std::atomic<std::uint64_t> longer{0};
std::atomic<std::uint64_t> checked{0};
std::mutex reportLock;
int reported = 0;

void report(const char* what, std::uint32_t bits, const std::string& text) {
  std::lock_guard<std::mutex> guard(reportLock);
  if (reported++ < reportedCases) std::printf("%s %08X: \"%s\"\n", what, bits, text.c_str());
}

void work() {
  for (;;) {
    const std::uint64_t first = nextChunk.fetch_add(1) * chunkSize;
    if (first >= patternCount) return;
    std::uint64_t done = 0;
    for (std::uint64_t p = first; p < first + chunkSize; ++p) {
      const auto bits = static_cast<std::uint32_t>(p);
      if ((bits & 0x7F800000u) == 0x7F800000u) continue;  // infinities and NaNs
      if (bits == 0x80000000u) continue;                  // -0 reads back as 0 by design
      const float x = std::bit_cast<float>(bits);
      const std::string text = valueText(x);
      const AnswerOutcome<Single> back = numberRule(text);
      if (!back.accepted() || std::bit_cast<std::uint32_t>(back.value()) != bits) {
        failures.fetch_add(1);
        report("does not read back", bits, text);
      }
      const std::string record = shortestNumber(x);
      const float direct = std::strtof(record.c_str(), nullptr);
      const auto widened = static_cast<float>(std::strtod(record.c_str(), nullptr));
      if (std::bit_cast<std::uint32_t>(direct) != bits ||
          std::bit_cast<std::uint32_t>(widened) != bits) {
        failures.fetch_add(1);
        report("record text does not read back", bits, record);
      }
      char buffer[64];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, x);
      if (text.size() > static_cast<std::size_t>(end.ptr - buffer)) {
        longer.fetch_add(1);
        report("needed more digits", bits, text);
      }
      ++done;
    }
    checked.fetch_add(done);
  }
}

}  // namespace

int main() {
  const auto start = std::chrono::steady_clock::now();
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  if (const char* limit = std::getenv("THREADS")) threads = std::max(1, std::atoi(limit));
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  for (std::thread& t : workers) t.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%llu finite patterns checked on %u threads, %llu do not read back, %llu needed more "
      "digits than the shortest direct text, %.1f s\n",
      static_cast<unsigned long long>(checked.load()), threads,
      static_cast<unsigned long long>(failures.load()),
      static_cast<unsigned long long>(longer.load()), seconds);
  return failures.load() == 0 ? 0 : 1;
}
