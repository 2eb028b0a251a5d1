// The one pool of worker threads of every command that works out figures
// (compare's set-ups, sweep's points, and whatever comes after them), with
// the one counter a command's progress line watches.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>

// Runs work(i) for i in 0..count-1 on up to `threads` threads (0: the
// machine's), each with the float settings in force, taking items one at a
// time so that a slow item does not hold up a thread's whole share; returns
// when all are done. `done`, if given, counts the finished items as they
// finish, from any thread.
//
// A thread the system will not start (a memory or process limit) leaves its
// share to the others, or to the calling thread when none starts. An item
// that throws (out of memory, an end of the program) stops the others
// taking more; the first exception is rethrown here after every worker has
// stopped, so the command reports it as one line, never an abort.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& work,
                 std::atomic<std::size_t>* done = nullptr, unsigned threads = 0);
