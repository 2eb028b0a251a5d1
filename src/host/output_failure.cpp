/*
 * Keeps the first write error in one atomic, where 0 means none and later errors change nothing.
 */
#include "host/output_failure.h"

#include <atomic>
#include <cerrno>
#include <cstring>

namespace output_failure {
namespace {
std::atomic<int> firstError{0};
}

void note(int error) noexcept {
  int none = 0;
  firstError.compare_exchange_strong(none, error != 0 ? error : EIO);
}

void stop(int error) {
  note(error);
  // Throws the remembered error, which may be older than the one passed in.
  throw StandardOutputFailed{first()};
}

int first() noexcept { return firstError.load(); }

std::string describe(int error) { return std::string("write error: ") + std::strerror(error); }

void reset() noexcept { firstError.store(0); }

}  // namespace output_failure
