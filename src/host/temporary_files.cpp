#include "host/temporary_files.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>

namespace temporary_files {
namespace {

enum SlotState : int { Free = 0, Filling = 1, Held = 2 };

struct Slot {
  std::atomic<int> state{Free};
  char path[PATH_MAX]{};
};

// Static storage, so that nothing is allocated when a file is held and the
// handler only reads memory that exists for the whole run. Every member has
// a constant initial value, so the table is zero memory from the start: no
// code runs over its 128 KB (32 pages) before main.
constinit Slot slots[capacity];

}  // namespace

int hold(std::string_view path) {
  if (path.empty() || path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < capacity; ++i) {
    int expected = Free;
    if (!slots[i].state.compare_exchange_strong(expected, Filling, std::memory_order_acquire)) {
      continue;
    }
    std::memcpy(slots[i].path, path.data(), path.size());
    slots[i].path[path.size()] = '\0';
    // Only a whole path is ever seen by the handler.
    slots[i].state.store(Held, std::memory_order_release);
    return i;
  }
  return -1;
}

void release(int slot) {
  if (slot < 0 || slot >= capacity) return;
  slots[slot].state.store(Free, std::memory_order_release);
}

void removeAll() noexcept {
  for (Slot& slot : slots) {
    int expected = Held;
    if (slot.state.compare_exchange_strong(expected, Filling, std::memory_order_acquire)) {
      ::unlink(slot.path);
      slot.state.store(Free, std::memory_order_release);
    }
  }
}

}  // namespace temporary_files
