// Preloaded into the program: every malloc of a thread other than the
// process's first fails, as when a worker runs out of memory. The first
// thread (parsing, pricing, printing) allocates as usual.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

extern "C" void* __libc_malloc(std::size_t size);

extern "C" void* malloc(std::size_t size) {
  if (gettid() != getpid()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}
